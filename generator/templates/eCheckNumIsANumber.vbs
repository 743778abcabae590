' A number as SQL text: sign, digits, optional point and digits, written
' with "." whatever the server's locale; "" when the value is no number.
' Text is taken strictly ("1,000", "&H1F", "1e3" and "(5)" are not numbers);
' a value that already is a number keeps its exponent, if it has one.
Function NumberText(NumberToCheck)
  Dim TmpStr, NumberPattern
  NumberText = ""
  Set NumberPattern = New RegExp
  Select Case VarType(NumberToCheck)
  Case 2, 3, 4, 5, 6, 14, 17
    TmpStr = Replace(CStr(NumberToCheck), Mid(CStr(1.5), 2, 1), ".")
    NumberPattern.Pattern = "^[+-]?[0-9]+(\.[0-9]+)?(E[+-][0-9]+)?$"
  Case 8
    TmpStr = Trim(NumberToCheck)
    NumberPattern.Pattern = "^[+-]?[0-9]+(\.[0-9]+)?$"
  Case Else
    Exit Function
  End Select
  If NumberPattern.Test(TmpStr) Then NumberText = TmpStr
End Function

Function CheckIsNumber(NumberToCheck)
  CheckIsNumber = (NumberText(NumberToCheck) <> "")
End Function
