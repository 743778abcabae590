' One part of a posted date as digits: a part not sent takes DefaultText, a
' part sent empty takes EmptyText (a time part its default, a date part "?"),
' a part that is not Digits digits long spoils the date ("?").
Function DateResponsePart(FieldName, Suffix, Digits, DefaultText, EmptyText)
  Dim TmpStr, DigitPattern
  TmpStr = RequestValue(FieldName & Suffix)
  If IsEmpty(TmpStr) Then
    DateResponsePart = DefaultText
    Exit Function
  End If
  TmpStr = Trim("" & TmpStr)
  If TmpStr = "" Then
    DateResponsePart = EmptyText
    Exit Function
  End If
  Set DigitPattern = New RegExp
  DigitPattern.Pattern = "^[0-9]{1," & Digits & "}$"
  If DigitPattern.Test(TmpStr) Then
    DateResponsePart = PaddedNumber(TmpStr, Digits)
  Else
    DateResponsePart = "?"
  End If
End Function

' What a date box of FieldName sent. Its own part inputs decide: when none
' was sent, the field's text input is the answer as typed; when all that were
' sent are empty, the date is empty; otherwise the date as
' yyyy-mm-dd hh:mm:ss, which the library reads the same in every locale.
Function GetDateTimeResponse(FieldName)
  Dim Suffixes, i, Sent, Filled, TmpStr
  Suffixes = Array("_YEAR", "_MONTH", "_DAY", "_HOUR", "_MIN", "_SEC")
  Sent = False
  Filled = False
  For i = 0 To UBound(Suffixes)
    TmpStr = RequestValue(FieldName & Suffixes(i))
    If Not IsEmpty(TmpStr) Then
      Sent = True
      If Trim("" & TmpStr) <> "" Then Filled = True
    End If
  Next
  If Not Sent Then
    GetDateTimeResponse = "" & RequestValue(FieldName)
  ElseIf Not Filled Then
    GetDateTimeResponse = ""
  Else
    ' A new record's time boxes start empty: its date alone is a date at 00:00:00.
    GetDateTimeResponse = DateResponsePart(FieldName, "_YEAR", 4, "1980", "?") & "-" & DateResponsePart(FieldName, "_MONTH", 2, "01", "?") & "-" & DateResponsePart(FieldName, "_DAY", 2, "01", "?") & " " & DateResponsePart(FieldName, "_HOUR", 2, "00", "00") & ":" & DateResponsePart(FieldName, "_MIN", 2, "00", "00") & ":" & DateResponsePart(FieldName, "_SEC", 2, "00", "00")
  End If
End Function
