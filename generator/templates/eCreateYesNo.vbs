' True when the current value is the option's value or text, or means the
' same yes or no as its value ("-1" and True, "0" and "False").
Function IsSameYesNo(CurValue, OptionValue, OptionText)
  Dim CurYesNo, OptionYesNo
  IsSameYesNo = (Trim("" & CurValue) = Trim("" & OptionValue)) Or (Trim("" & CurValue) = Trim("" & OptionText))
  If IsSameYesNo Then Exit Function
  CurYesNo = YesNoOrNull(CurValue)
  OptionYesNo = YesNoOrNull(OptionValue)
  If Not IsNull(CurYesNo) And Not IsNull(OptionYesNo) Then IsSameYesNo = (CurYesNo = OptionYesNo)
End Function

Function CreateYesNo(YesNoFirstChoice, YesNoSecondChoice, YesNoFirstValue, YesNoSecondValue, FieldName, CurValue, DefaultValue, style)
  Dim Shown, FirstOn, SecondOn
  Shown = CurValue
  If IsNull(Shown) Then Shown = ""
  If Trim("" & Shown) = "" Then Shown = DefaultValue
  FirstOn = IsSameYesNo(Shown, YesNoFirstValue, YesNoFirstChoice)
  SecondOn = False
  If Not FirstOn Then SecondOn = IsSameYesNo(Shown, YesNoSecondValue, YesNoSecondChoice)
  CreateYesNo = SelectTag(FieldName, "1", style) & ListOption(YesNoFirstValue, YesNoFirstChoice, FirstOn) & ListOption(YesNoSecondValue, YesNoSecondChoice, SecondOn) & "</select>" & CrLf
End Function
