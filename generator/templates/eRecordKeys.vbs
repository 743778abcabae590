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

' True when two key texts of KeyMatchText (of the key type TypeWord) name
' the same record. A number that only a number value writes with an
' exponent is compared by value; a text key only by its text ("1E2" and
' "10E1" are two records). Leaves no error behind for the caller.
Function SameKey(a, b, TypeWord)
  On Error Resume Next
  SameKey = False
  If a = "" Or b = "" Then Exit Function
  If a = b Then
    SameKey = True
  ElseIf InStr(a, "E") > 0 Or InStr(b, "E") > 0 Then
    Select Case UCase(Trim("" & TypeWord))
    Case "NUMBER", "CURRENCY"
      SameKey = (CDbl(Replace(a, ".", Mid(CStr(1.5), 2, 1))) = CDbl(Replace(b, ".", Mid(CStr(1.5), 2, 1))))
    End Select
  End If
  Err.Clear
End Function

' True while the record set stands on a record whose key is not the one
' Wanted names (KeyMatchText of the key asked for); the key column is not
' read once the records are exhausted.
Function KeyDiffers(rs, KeyName, Wanted, TypeWord)
  On Error Resume Next
  KeyDiffers = False
  If rs.EOF Then Exit Function
  KeyDiffers = True
  KeyDiffers = (SameKey(KeyMatchText(rs(KeyName), TypeWord), Wanted, TypeWord) <> True)
End Function

' True when a key can name a record: neither empty nor absent (that names no
' record, or every record without a key), of its type, and without a
' control character (see IsControlFree). A key of blanks is a key.
Function IsKeyValid(TheKey, TypeWord)
  On Error Resume Next
  IsKeyValid = False
  If IsNull(TheKey) Or IsEmpty(TheKey) Or IsArray(TheKey) Or IsObject(TheKey) Then Exit Function
  If CStr(TheKey) = "" Then Exit Function
  If IsSqlValueOk(TheKey, TypeWord) <> True Then Exit Function
  IsKeyValid = (IsControlFree(TheKey) = True)
End Function

' What the database finds for a key asked for (LookUpKey). Outcome is
' "found" (one record), "several" (Count records), "none", "invalid" (no
' key of its type: looked for by no statement) or "refused" (the server
' refused the look-up, or lost the connection: ErrorNumber and Message are
' its own). StoredKey is the key, as the database stores it, of the record
' found; of several, the one stored exactly as asked, else the first; Null
' for none. StoredValue is that record's value of the column asked for too.
Class KeyLookUp
  Public Outcome
  Public StoredKey
  Public StoredValue
  Public Count
  Public ErrorNumber
  Public Message
  Private Sub Class_Initialize()
    Outcome = "none"
    StoredKey = Null
    StoredValue = Null
    Count = 0
    ErrorNumber = 0
    Message = ""
  End Sub
End Class

' The records the database finds for the key asked for (TheKey, of the type
' TypeWord) by its own comparison: a case-insensitive or blank-padding column
' finds "abc" for "ABC" or "abc ", and a fixed-width one hands its key back
' padded. One statement, whatever the table's size; none for an invalid key.
Function LookUpKey(Conn, QuotedTable, QuotedKey, TheKey, TypeWord)
  Set LookUpKey = LookUpKeyWith(Conn, QuotedTable, QuotedKey, TheKey, TypeWord, "")
End Function

' LookUpKey, with the value of one more column (quoted; "" for none) of the
' record found. Every look-up of a record by its key is this one: its
' failure is an outcome, never an error left for the page.
Function LookUpKeyWith(Conn, QuotedTable, QuotedKey, TheKey, TypeWord, QuotedColumn)
  Dim Look, Rs, Wanted, Sql, AtEnd, Stored, Exact
  Set Look = New KeyLookUp
  Set LookUpKeyWith = Look
  If IsKeyValid(TheKey, TypeWord) <> True Then
    Look.Outcome = "invalid"
    Exit Function
  End If
  On Error Resume Next
  Err.Clear
  Wanted = KeyMatchText(TheKey, TypeWord)
  Sql = "SELECT " & QuotedKey & " AS StoredKey"
  If QuotedColumn <> "" Then Sql = Sql & ", " & QuotedColumn & " AS StoredValue"
  Sql = Sql & " FROM " & QuotedTable & " WHERE " & QuotedKey & " = " & SqlKeyLiteral(TheKey, TypeWord)
  Set Rs = Conn.Execute(Sql)
  Exact = False
  AtEnd = True
  If Err.Number = 0 Then AtEnd = Rs.EOF
  ' (An error in a loop's condition would enter the loop: the test is a
  ' value set before.)
  Do While Err.Number = 0 And AtEnd = False
    Stored = Rs.Fields(0).Value
    If Err.Number = 0 Then
      Look.Count = Look.Count + 1
      If Look.Count = 1 Or (Exact = False And SameKey(KeyMatchText(Stored, TypeWord), Wanted, TypeWord) = True) Then
        Exact = (SameKey(KeyMatchText(Stored, TypeWord), Wanted, TypeWord) = True)
        Look.StoredKey = Stored
        If QuotedColumn <> "" Then Look.StoredValue = Rs.Fields(1).Value
      End If
      Rs.MoveNext
      AtEnd = True
      AtEnd = Rs.EOF
    End If
  Loop
  If Err.Number <> 0 Then
    KeepLookUpRefusal Look
  ElseIf Look.Count = 1 Then
    Look.Outcome = "found"
  ElseIf Look.Count > 1 Then
    Look.Outcome = "several"
  End If
  Rs.Close
  Err.Clear
End Function

' The pending error as the refusal of a look-up, which then found nothing.
Sub KeepLookUpRefusal(Look)
  Look.Outcome = "refused"
  Look.ErrorNumber = Err.Number
  Look.Message = Err.Description
  Look.StoredKey = Null
  Look.StoredValue = Null
  Err.Clear
End Sub

' True when the table (quoted) has a row whose key column (quoted) holds
' the key literal.
Function RecordThere(Conn, QuotedTable, QuotedKey, KeyLiteralText)
  Dim Rs
  RecordThere = True
  Set Rs = Conn.Execute("SELECT Count(*) AS RecordsThere FROM " & QuotedTable & " WHERE " & QuotedKey & " = " & KeyLiteralText)
  RecordThere = (CLng(Rs("RecordsThere")) > 0)
  Rs.Close
End Function

' What a write to the record of a key did (WriteKeyRecord). Outcome is
' "done"; "none" (the record is not there: deleted meanwhile, or the key
' names none); "several" (it reached Rows records, not one; Undone tells
' whether the database undid it); "kept" (a write the database skipped:
' the record is still there); or "refused" (ErrorNumber and Message are
' the server's).
Class KeyWrite
  Public Outcome
  Public Rows
  Public Undone
  Public ErrorNumber
  Public Message
  Private Sub Class_Initialize()
    Outcome = "done"
    Rows = -1
    Undone = False
    ErrorNumber = 0
    Message = ""
  End Sub
End Class

' Runs a statement that changes the one record a look-up found for a key
' (KeyLiteralText, the key's literal), in a transaction: a statement that
' reaches more than one record (one that got the key since the look-up) is
' rolled back where the database can. A statement that changes no row may
' have found its record as it was (a database that counts only rows whose
' values changed), so the record is looked for; where the statement changes
' its record whatever it holds (Changes: a delete, a new name), a record
' still there was kept by the database (a rule or a trigger of its own).
' Whatever the server refuses is an outcome, never an error left for the
' page.
Function WriteKeyRecord(Conn, Sql, QuotedTable, QuotedKey, KeyLiteralText, Changes)
  Dim Written, InTransaction, Affected, There
  Set Written = New KeyWrite
  Set WriteKeyRecord = Written
  On Error Resume Next
  Err.Clear
  Conn.BeginTrans
  ' A database without transactions writes at once.
  InTransaction = (Err.Number = 0)
  Err.Clear
  Affected = -1
  Conn.Execute Sql, Affected
  If Err.Number <> 0 Then
    KeepWriteRefusal Written
    If InTransaction Then Conn.RollbackTrans
    Err.Clear
    Exit Function
  End If
  Written.Rows = Affected
  If Affected > 1 Then
    Written.Outcome = "several"
    If InTransaction Then
      Conn.RollbackTrans
      Written.Undone = (Err.Number = 0)
      Err.Clear
      If Written.Undone Then Written.Undone = (TransactionsKept(Conn, QuotedTable) = True)
    End If
    Err.Clear
    Exit Function
  End If
  If InTransaction Then
    Conn.CommitTrans
    If Err.Number <> 0 Then
      KeepWriteRefusal Written
      Conn.RollbackTrans
      Err.Clear
      Exit Function
    End If
  End If
  If Affected <> 0 Then Exit Function
  There = True
  There = RecordThere(Conn, QuotedTable, QuotedKey, KeyLiteralText)
  If Err.Number <> 0 Then
    KeepWriteRefusal Written
  ElseIf There = False Then
    Written.Outcome = "none"
  ElseIf Changes = True Then
    Written.Outcome = "kept"
  End If
  Err.Clear
End Function

' The pending error as the refusal of a write.
Sub KeepWriteRefusal(Written)
  Written.Outcome = "refused"
  Written.ErrorNumber = Err.Number
  Written.Message = Err.Description
End Sub

' False when the database says that the table keeps no transactions (a
' MySQL table of MyISAM, whose rollback leaves a change as it is), or does
' not say: a check it refuses proves no undo.
Function TransactionsKept(Conn, QuotedTable)
  Dim Rs
  TransactionsKept = True
  If SqlTransactionsCheck = "" Then Exit Function
  On Error Resume Next
  TransactionsKept = False
  Set Rs = Conn.Execute(SqlTransactionsCheck & SqlTextLiteral(SqlBareName(QuotedTable)))
  If Err.Number = 0 Then
    If Not Rs.EOF Then TransactionsKept = (UCase(Trim("" & Rs.Fields(0).Value)) = "YES")
    Rs.Close
  End If
  Err.Clear
End Function

' A name as SqlName quoted it, unquoted again.
Function SqlBareName(QuotedName)
  Dim TmpStr
  TmpStr = "" & QuotedName
  If Left(TmpStr, Len(SqlNameOpen)) = SqlNameOpen And Right(TmpStr, Len(SqlNameClose)) = SqlNameClose And Len(TmpStr) >= Len(SqlNameOpen) + Len(SqlNameClose) Then
    TmpStr = Mid(TmpStr, Len(SqlNameOpen) + 1, Len(TmpStr) - Len(SqlNameOpen) - Len(SqlNameClose))
    If SqlNameClose <> "" Then TmpStr = Replace(TmpStr, SqlNameClose & SqlNameClose, SqlNameClose)
  End If
  SqlBareName = TmpStr
End Function

' True when the database found the key asked for under another spelling of
' the stored key ("abc" for "ABC", "x" for "x " where blanks pad).
Function KeyFoundOtherwise(StoredKey, TheKey, TypeWord)
  KeyFoundOtherwise = False
  If IsNull(StoredKey) Then Exit Function
  KeyFoundOtherwise = (SameKey(KeyMatchText(StoredKey, TypeWord), KeyMatchText(TheKey, TypeWord), TypeWord) <> True)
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

' The text that refuses a command whose key names several records.
Function SeveralRecordsText(KeyName, TheKey, Count)
  SeveralRecordsText = "Nothing was changed: " & Count & " records share the " & KeyName & " " & KeyShownText(TheKey) & ". The key must be unique to name one record."
End Function

' The text in place of a record whose look-up the database did not answer.
Function LookUpRefusedText(KeyName, TheKey)
  LookUpRefusedText = "The record with the " & KeyName & " " & KeyShownText(TheKey) & " could not be looked up."
End Function

' The words for a record whose walk after a command the server refused:
' what the command did stands (Saved: it saved the record).
Function NotLookedUpAgainText(KeyName, TheKey, Saved, Message)
  NotLookedUpAgainText = "The record with the " & KeyName & " " & KeyShownText(TheKey)
  If Saved Then NotLookedUpAgainText = NotLookedUpAgainText & " was saved, but"
  NotLookedUpAgainText = NotLookedUpAgainText & " could not be looked up again: " & Message
End Function

' The text of a new record whose key is to be typed and was not.
Function NewKeyMissingText(KeyName)
  NewKeyMissingText = "The new record needs a key: enter a value in the field " & KeyName
End Function

' The words for a look-up that found no one record: "" when it found one.
Function KeyLookUpText(Look, KeyName, TheKey)
  KeyLookUpText = ""
  Select Case Look.Outcome
  Case "none"
    KeyLookUpText = RecordNotFoundText(KeyName, TheKey)
  Case "several"
    KeyLookUpText = SeveralRecordsText(KeyName, TheKey, Look.Count)
  Case "invalid"
    KeyLookUpText = InvalidKeyText(KeyName)
  Case "refused"
    KeyLookUpText = LookUpRefusedText(KeyName, TheKey)
  End Select
End Function

' The words for a write that did not change the one record of its key ("" when
' it did); Verb says what it does to a record ("changed", "deleted").
Function KeyWriteText(Written, KeyName, TheKey, Verb)
  KeyWriteText = ""
  Select Case Written.Outcome
  Case "none"
    KeyWriteText = RecordNotFoundText(KeyName, TheKey)
  Case "several"
    If Written.Undone Then
      KeyWriteText = "Nothing was " & Verb & ": " & Written.Rows & " records had the " & KeyName & " " & KeyShownText(TheKey) & " (another record got that key meanwhile), so the change was undone. The key must be unique to name one record."
    Else
      KeyWriteText = Written.Rows & " records with the " & KeyName & " " & KeyShownText(TheKey) & " were " & Verb & ", not one, and the database could not undo it. The key must be unique to name one record."
    End If
  Case "refused"
    KeyWriteText = "The record with the " & KeyName & " " & KeyShownText(TheKey) & " could not be " & Verb & "."
  Case "kept"
    KeyWriteText = "Nothing was " & Verb & ": the database kept the record with the " & KeyName & " " & KeyShownText(TheKey) & " as it was."
  End Select
End Function

' Leaves the outcome of a look-up that found no one record for the page's
' error block: the server's own message when it refused, else the words.
Sub KeepKeyLookUp(Look, KeyName, TheKey)
  KeepKeyOutcome Look.Outcome = "refused", Look.ErrorNumber, Look.Message, KeyLookUpText(Look, KeyName, TheKey)
End Sub

' The same for a write that did not change the one record of its key.
Sub KeepKeyWrite(Written, KeyName, TheKey, Verb)
  KeepKeyOutcome Written.Outcome = "refused", Written.ErrorNumber, Written.Message, KeyWriteText(Written, KeyName, TheKey, Verb)
End Sub

Sub KeepKeyOutcome(ServerRefused, ErrorNumber, Message, Words)
  If ServerRefused And ErrorNumber <> 0 Then
    Session(AppKey("Err")) = ErrorNumber
    Session(AppKey("Description")) = Message
  Else
    Session(AppKey("Err")) = vbObjectError + 513
    Session(AppKey("Description")) = Words
  End If
End Sub
