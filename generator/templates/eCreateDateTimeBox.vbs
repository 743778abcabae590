' One drop-down of a date box: the part the two letters name, with an empty
' first option that is selected when there is no date. Letters that name no
' part give nothing.
Function DateTimePartBox(PartLetters, TheDate, FieldName, style)
  Dim Suffix, Tip, First, Last, Digits, Current, Lead, i, TmpStr
  Lead = ""
  Digits = 2
  First = 0
  Last = 59
  Current = Null
  Select Case UCase(PartLetters)
  Case "DD"
    Suffix = "_DAY"
    Tip = "Enter date here"
    Digits = 1
    First = 1
    Last = 31
    If Not IsNull(TheDate) Then Current = Day(TheDate)
  Case "MM"
    Suffix = "_MONTH"
    Tip = "Enter month here"
    Digits = 1
    First = 1
    Last = 12
    If Not IsNull(TheDate) Then Current = Month(TheDate)
  Case "YY"
    ' The years around today, widened to the year shown, four digits each.
    Suffix = "_YEAR"
    Tip = "Enter year here"
    Digits = 4
    First = Year(Now) - 100
    Last = Year(Now) + 20
    If Not IsNull(TheDate) Then
      Current = Year(TheDate)
      If Current < First Then First = Current
      If Current > Last Then Last = Current
    End If
  Case "HH"
    Suffix = "_HOUR"
    Tip = "Enter hour here"
    Lead = "        "
    Last = 23
    If Not IsNull(TheDate) Then Current = Hour(TheDate)
  Case "MI"
    Suffix = "_MIN"
    Tip = "Enter minutes here"
    If Not IsNull(TheDate) Then Current = Minute(TheDate)
  Case "SS"
    Suffix = "_SEC"
    Tip = "Enter seconds here"
    If Not IsNull(TheDate) Then Current = Second(TheDate)
  Case Else
    DateTimePartBox = ""
    Exit Function
  End Select
  TmpStr = Lead & "<select size=" & QU & "1" & QU & " " & style & " name=" & QU & HtmlText(FieldName & Suffix) & QU & " aria-label=" & QU & HtmlText(Tip) & QU & " " & ShowTextOnPic(Tip) & ">" & CrLf
  If IsNull(Current) Then TmpStr = TmpStr & ListOption("", "", True)
  For i = First To Last
    TmpStr = TmpStr & ListOption(PaddedNumber(i, Digits), PaddedNumber(i, Digits), i = Current)
  Next
  DateTimePartBox = TmpStr & "</select> "
End Function

' A whole number with leading zeros up to Digits digits.
Function PaddedNumber(TheNumber, Digits)
  PaddedNumber = CStr(TheNumber)
  If Len(PaddedNumber) < Digits Then PaddedNumber = String(Digits - Len(PaddedNumber), "0") & PaddedNumber
End Function

' yyyy-mm-dd, with hh:mm:ss when the time is not midnight.
Function DateBoxText(TheDate)
  DateBoxText = YearText(TheDate) & "-" & LeadZero(Month(TheDate)) & "-" & LeadZero(Day(TheDate))
  If TimeText(TheDate) <> "00:00:00" Then DateBoxText = DateBoxText & " " & TimeText(TheDate)
End Function

Function CreateDateTimeBox(DateToShow, FieldName, DateFormat, style)
  Dim TheDate, Rest, Box, TmpStr
  ' An empty value, or one that is no date, shows as no date: saving the
  ' form then leaves the record's value as it is.
  TheDate = DateOrNull(DateToShow)
  If LCase(Trim("" & DateFormat)) = "as normal textfield" Then
    If IsNull(TheDate) Then
      TmpStr = "" & DateToShow
    Else
      TmpStr = DateBoxText(TheDate)
    End If
    CreateDateTimeBox = "<input type=" & QU & "text" & QU & " name=" & QU & HtmlText(FieldName) & QU & " size=" & QU & "20" & QU & " value=" & QU & HtmlText(TmpStr) & QU & ">" & "<input type=" & QU & "hidden" & QU & " name=" & QU & "datecmd" & QU & " value=" & QU & "textbox" & QU & ">"
    Exit Function
  End If
  TmpStr = ""
  Rest = "" & DateFormat & " "
  Do While Len(Rest) >= 2
    Box = DateTimePartBox(Left(Rest, 2), TheDate, FieldName, style)
    If Box <> "" Then TmpStr = TmpStr & Box & Mid(Rest, 3, 1)
    Rest = Mid(Rest, 4)
  Loop
  CreateDateTimeBox = TmpStr & "<font " & style & ">(" & HtmlText(DateFormat) & ")</font>"
End Function
