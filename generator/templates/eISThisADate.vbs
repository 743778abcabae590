' The date a value stands for, or Null. ISO text (yyyy-mm-dd, optionally
' with hh:mm or hh:mm:ss) is read here, so the server's locale cannot swap
' day and month; other text is read by the engine. A number is no date.
Function DateOrNull(TheDate)
  Dim TmpStr, DatePattern, Parts, TheDay, TheTime
  DateOrNull = Null
  Select Case VarType(TheDate)
  Case 7
    DateOrNull = TheDate
  Case 8
    TmpStr = Trim(TheDate)
    Set DatePattern = New RegExp
    DatePattern.Pattern = "^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:[ T]([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?)?$"
    If DatePattern.Test(TmpStr) Then
      Set Parts = DatePattern.Execute(TmpStr)(0).SubMatches
      If CLng(Parts(0)) < 100 Or CLng(Parts(1)) < 1 Or CLng(Parts(1)) > 12 Then Exit Function
      TheDay = DateSerial(CLng(Parts(0)), CLng(Parts(1)), CLng(Parts(2)))
      If Day(TheDay) <> CLng(Parts(2)) Then Exit Function
      TheTime = 0
      If Parts(3) <> "" Then
        If CLng(Parts(3)) > 23 Or CLng(Parts(4)) > 59 Then Exit Function
        If Parts(5) <> "" Then
          If CLng(Parts(5)) > 59 Then Exit Function
          TheTime = TimeSerial(CLng(Parts(3)), CLng(Parts(4)), CLng(Parts(5)))
        Else
          TheTime = TimeSerial(CLng(Parts(3)), CLng(Parts(4)), 0)
        End If
      End If
      DateOrNull = CDate(TheDay + TheTime)
    ElseIf TmpStr <> "" And Not IsNumeric(TmpStr) Then
      If IsDate(TmpStr) Then DateOrNull = CDate(TmpStr)
    End If
  End Select
End Function

' The date a value stands for; 1 January 1980 when it is no date.
Function DateOrDefault(TheDate)
  DateOrDefault = DateOrNull(TheDate)
  If IsNull(DateOrDefault) Then DateOrDefault = DateSerial(1980, 1, 1)
End Function

' " hh:mm:ss" of the date a value stands for when its text holds a time, or
' when it is no date (the substitute carries midnight); else "".
Function TimeIfGiven(TheDate)
  Dim HasTime
  If IsNull(DateOrNull(TheDate)) Then
    HasTime = True
  ElseIf VarType(TheDate) = 7 Then
    HasTime = (TimeText(TheDate) <> "00:00:00")
  Else
    HasTime = (InStr(TheDate, ":") > 0)
  End If
  TimeIfGiven = ""
  If HasTime Then TimeIfGiven = " " & TimeText(DateOrDefault(TheDate))
End Function

' The four-digit year of a date.
Function YearText(TheDate)
  YearText = Right("000" & Year(TheDate), 4)
End Function

' hh:mm:ss of a date.
Function TimeText(TheDate)
  TimeText = LeadZero(Hour(TheDate)) & ":" & LeadZero(Minute(TheDate)) & ":" & LeadZero(Second(TheDate))
End Function

' The English month abbreviation, whatever the server's language.
Function MonthText(TheDate)
  MonthText = Mid("JanFebMarAprMayJunJulAugSepOctNovDec", 3 * Month(TheDate) - 2, 3)
End Function

Function ISThisADate(TheDate)
  ISThisADate = Not IsNull(DateOrNull(TheDate))
End Function
