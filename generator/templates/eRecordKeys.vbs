' A record's key in a statement: a text key exactly as stored (a blank
' before or after it names another record), any other as its type's literal.
Function SqlKeyLiteral(TheKey, TypeWord)
  Select Case UCase(Trim("" & TypeWord))
  Case "NUMBER", "CURRENCY", "DATETIME", "BOOLEAN"
    SqlKeyLiteral = SqlLiteral(TheKey, TypeWord)
  Case Else
    SqlKeyLiteral = SqlTextLiteral(TheKey)
  End Select
End Function

' The number a key value holds as text, "" for none, whatever type the
' driver hands it over in: a BIGINT or an unsigned column comes as a type
' of its own, read by its text.
Function KeyNumberText(TheValue)
  Dim TmpStr, NumberPattern
  KeyNumberText = NumberText(TheValue)
  If KeyNumberText <> "" Or VarType(TheValue) = 8 Then Exit Function
  If IsNull(TheValue) Or IsEmpty(TheValue) Or IsArray(TheValue) Then Exit Function
  On Error Resume Next
  TmpStr = ""
  TmpStr = Replace(CStr(TheValue), Mid(CStr(1.5), 2, 1), ".")
  On Error GoTo 0
  Set NumberPattern = New RegExp
  NumberPattern.Pattern = "^[+-]?[0-9]+(\.[0-9]+)?(E[+-][0-9]+)?$"
  If NumberPattern.Test(TmpStr) Then KeyNumberText = TmpStr
End Function

' A number text of NumberText in one form per number, so that texts compare
' exactly, however long: no plus sign, no leading zeros, no trailing zeros
' after the point, no sign on zero ("+09.50" gives "9.5"). The zeros go in
' one step each: a key of many zeros costs no more than its length.
Function PlainNumber(t)
  Dim Sign, Whole, Fraction, p, Zeros
  PlainNumber = t
  If t = "" Or InStr(t, "E") > 0 Then Exit Function
  Sign = ""
  If Left(t, 1) = "-" Then Sign = "-"
  If Left(t, 1) = "-" Or Left(t, 1) = "+" Then t = Mid(t, 2)
  p = InStr(t, ".")
  If p > 0 Then
    Whole = Left(t, p - 1)
    Fraction = Mid(t, p + 1)
  Else
    Whole = t
    Fraction = ""
  End If
  Set Zeros = New RegExp
  Zeros.Pattern = "^0+"
  Whole = Zeros.Replace(Whole, "")
  If Whole = "" Then Whole = "0"
  ' The fraction's trailing zeros, as leading zeros of its reverse.
  Fraction = StrReverse(Zeros.Replace(StrReverse(Fraction), ""))
  If Fraction <> "" Then Whole = Whole & "." & Fraction
  If Whole = "0" Then Sign = ""
  PlainNumber = Sign & Whole
End Function

' What a key is compared by: a number key by its number in one form ("09",
' "+9" and "9.0" name the record 9; "" when it is no number), any other
' key by its text exactly as it stands. Worked out once for the key asked
' for, then for each record's key.
Function KeyMatchText(TheKey, TypeWord)
  KeyMatchText = ""
  If IsNull(TheKey) Or IsEmpty(TheKey) Or IsArray(TheKey) Then Exit Function
  Select Case UCase(Trim("" & TypeWord))
  Case "NUMBER", "CURRENCY"
    KeyMatchText = PlainNumber(KeyNumberText(TheKey))
  Case Else
    On Error Resume Next
    KeyMatchText = CStr(TheKey)
  End Select
End Function

' True when two key texts of KeyMatchText name the same record. A number
' that only a number value writes with an exponent is compared by value.
Function SameKey(a, b)
  On Error Resume Next
  SameKey = False
  If a = "" Or b = "" Then Exit Function
  If a = b Then
    SameKey = True
  ElseIf InStr(a, "E") > 0 Or InStr(b, "E") > 0 Then
    SameKey = (CDbl(Replace(a, ".", Mid(CStr(1.5), 2, 1))) = CDbl(Replace(b, ".", Mid(CStr(1.5), 2, 1))))
  End If
End Function

' True while the record set stands on a record whose key is not the one
' Wanted names (KeyMatchText of the key asked for); the key column is not
' read once the records are exhausted.
Function KeyDiffers(rs, KeyName, Wanted, TypeWord)
  On Error Resume Next
  KeyDiffers = False
  If rs.EOF Then Exit Function
  KeyDiffers = True
  KeyDiffers = (SameKey(KeyMatchText(rs(KeyName), TypeWord), Wanted) <> True)
End Function

' Runs a statement that changes rows: the number of rows it changed, -1
' where the driver does not tell.
Function RowsChanged(Conn, Sql)
  Dim Affected
  Affected = -1
  Conn.Execute Sql, Affected
  RowsChanged = Affected
End Function

' True when the table (quoted) has a row whose key column (quoted) holds
' the key literal.
Function RecordThere(Conn, QuotedTable, QuotedKey, KeyLiteralText)
  Dim Rs
  RecordThere = True
  Set Rs = Conn.Execute("SELECT Count(*) AS RecordsThere FROM " & QuotedTable & " WHERE " & QuotedKey & " = " & KeyLiteralText)
  RecordThere = (CLng(Rs("RecordsThere")) > 0)
  Rs.Close
End Function

' Runs a statement that changes the record of the key literal; False when it
' changed no row because there is no such record (deleted meanwhile, or the
' key names none). A database that counts only rows whose values changed
' reports none for a record left as it was, so the record is looked for.
Function RecordChanged(Conn, Sql, QuotedTable, QuotedKey, KeyLiteralText)
  RecordChanged = True
  If RowsChanged(Conn, Sql) <> 0 Then Exit Function
  RecordChanged = RecordThere(Conn, QuotedTable, QuotedKey, KeyLiteralText)
End Function

' The key, as the database stores it, of the record that the database finds
' for the key asked for (TheKey, of the type TypeWord) by its own
' comparison: a case-insensitive or blank-padding column finds "abc" for
' "ABC" or "abc ", and a fixed-width one hands its key back padded. Null when
' it finds none; a key that is no valid key of its type is looked for by no
' statement. Where the database finds several, the one stored exactly as
' asked. One statement, whatever the table's size.
Function FoundKey(Conn, QuotedTable, QuotedKey, TheKey, TypeWord)
  Dim Rs, Wanted
  FoundKey = Null
  If IsNull(TheKey) Or IsEmpty(TheKey) Or IsArray(TheKey) Or IsObject(TheKey) Then Exit Function
  If CStr(TheKey) = "" Then Exit Function
  If IsSqlValueOk(TheKey, TypeWord) <> True Or IsControlFree(TheKey) <> True Then Exit Function
  Wanted = KeyMatchText(TheKey, TypeWord)
  Set Rs = Conn.Execute("SELECT " & QuotedKey & " AS StoredKey FROM " & QuotedTable & " WHERE " & QuotedKey & " = " & SqlKeyLiteral(TheKey, TypeWord))
  Do While Not Rs.EOF
    If IsNull(FoundKey) Then FoundKey = Rs.Fields(0).Value
    If SameKey(KeyMatchText(Rs.Fields(0).Value, TypeWord), Wanted) Then
      FoundKey = Rs.Fields(0).Value
      Exit Do
    End If
    Rs.MoveNext
  Loop
  Rs.Close
End Function

' True when the database found the key asked for under another spelling of
' the stored key ("abc" for "ABC", "x" for "x " where blanks pad).
Function KeyFoundOtherwise(StoredKey, TheKey, TypeWord)
  KeyFoundOtherwise = False
  If IsNull(StoredKey) Then Exit Function
  KeyFoundOtherwise = (SameKey(KeyMatchText(StoredKey, TypeWord), KeyMatchText(TheKey, TypeWord)) <> True)
End Function

' A key as a message shows it: each control character as its visible
' symbol (U+2400 on, U+2421 for DEL), so that no message carries one raw.
Function KeyShownText(TheKey)
  Dim TmpStr, Code
  KeyShownText = ""
  If IsArray(TheKey) Or IsObject(TheKey) Then Exit Function
  TmpStr = "" & TheKey
  For Code = 0 To 31
    If InStr(TmpStr, Chr(Code)) > 0 Then TmpStr = Replace(TmpStr, Chr(Code), ChrW(&H2400 + Code))
  Next
  KeyShownText = Replace(TmpStr, Chr(127), ChrW(&H2421))
End Function

' The text that says no record has the key.
Function RecordNotFoundText(KeyName, TheKey)
  RecordNotFoundText = "Record not found: no record has the " & KeyName & " " & KeyShownText(TheKey) & ". It may have been deleted."
End Function

' The text that says the record of the stored key was deleted.
Function RecordDeletedText(KeyName, StoredKey)
  RecordDeletedText = "Record deleted: the record with the " & KeyName & " " & KeyShownText(StoredKey) & " was deleted."
End Function

' The text that refuses a key that is not one of the key's type.
Function InvalidKeyText(KeyName)
  InvalidKeyText = "The value of the field " & KeyName & " is not a valid key"
End Function
