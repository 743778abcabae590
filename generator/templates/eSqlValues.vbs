' A name quoted whole for the database ("Price.Net" is one column).
Function SqlName(TheName)
  SqlName = SqlNameOpen & Replace("" & TheName, SqlNameClose, SqlNameClose & SqlNameClose) & SqlNameClose
End Function

' A table name quoted: schema and table apart, at the first dot, when the
' database's tables are named with their schema ("dbo.Orders"); else whole.
Function SqlTableName(TheName)
  Dim Pos
  Pos = InStr("" & TheName, ".")
  If SqlSchemaTables And Pos > 0 Then
    SqlTableName = SqlName(Left(TheName, Pos - 1)) & "." & SqlName(Mid(TheName, Pos + 1))
  Else
    SqlTableName = SqlName(TheName)
  End If
End Function

' True, False or Null (no yes/no value): a Boolean, a whole number -1, 0 or 1,
' or the text True or False in any case.
Function YesNoOrNull(TheValue)
  YesNoOrNull = Null
  If VarType(TheValue) = 11 Then
    YesNoOrNull = TheValue
  ElseIf VarType(TheValue) = 8 And (LCase(Trim(TheValue)) = "true" Or LCase(Trim(TheValue)) = "false") Then
    YesNoOrNull = (LCase(Trim(TheValue)) = "true")
  Else
    Select Case NumberText(TheValue)
    Case "0", "-0", "+0"
      YesNoOrNull = False
    Case "1", "+1", "-1"
      YesNoOrNull = True
    End Select
  End If
End Function

' True when the value can be written as a literal of the type word.
Function IsSqlValueOk(TheValue, TypeWord)
  Select Case UCase(Trim("" & TypeWord))
  Case "NUMBER", "CURRENCY"
    IsSqlValueOk = CheckIsNumber(TheValue)
  Case "DATETIME"
    IsSqlValueOk = SqlDateChosen And ISThisADate(TheValue)
  Case "BOOLEAN"
    IsSqlValueOk = Not IsNull(YesNoOrNull(TheValue))
  Case Else
    IsSqlValueOk = Not IsArray(TheValue)
  End Select
End Function

' The SQL literal of a value that IsSqlValueOk accepted.
Function SqlLiteral(TheValue, TypeWord)
  Select Case UCase(Trim("" & TypeWord))
  Case "NUMBER", "CURRENCY"
    SqlLiteral = FixDbFieldSaveNumber(TheValue)
  Case "DATETIME"
    SqlLiteral = SqlDate(TheValue)
  Case "BOOLEAN"
    If YesNoOrNull(TheValue) Then
      SqlLiteral = SqlTrueText
    Else
      SqlLiteral = SqlFalseText
    End If
  Case Else
    If IsNull(TheValue) Then
      SqlLiteral = SqlTextLiteral("")
    Else
      SqlLiteral = SqlTextLiteral(Trim(CStr(TheValue)))
    End If
  End Select
End Function

' An exact text (Null as the empty text) as a text literal in ASCII alone
' where the database reads one, so that no code page, best-fit conversion
' or connection character set on the way to the server can turn a
' character into a quote or a backslash. Printable ASCII without a
' backslash goes between apostrophes, each one doubled. Any other text goes
' as an escape string where the database reads one (SqlUnicodeEscapes), or
' where it reads a text from the hexadecimal digits of its UTF-8 bytes
' (SqlHexClose not empty) so: either one literal, whose meaning no server
' mode changes. Elsewhere every text goes between apostrophes.
Function SqlTextLiteral(Text)
  Dim TmpStr
  TmpStr = "" & Text
  If IsPlainSqlText(TmpStr) Or (SqlHexClose = "" And Not SqlUnicodeEscapes) Then
    SqlTextLiteral = SqlTextPrefix & "'" & Replace(TmpStr, "'", "''") & "'"
  ElseIf SqlUnicodeEscapes Then
    SqlTextLiteral = SqlEscapeString(TmpStr)
  Else
    SqlTextLiteral = SqlHexText(TmpStr)
  End If
End Function

' True when the text holds printable ASCII alone, and no backslash.
Dim PlainSqlTextPattern
Function IsPlainSqlText(TheText)
  If Not IsObject(PlainSqlTextPattern) Then
    Set PlainSqlTextPattern = New RegExp
    PlainSqlTextPattern.Pattern = "^[\x20-\x5B\x5D-\x7E]*$"
  End If
  IsPlainSqlText = PlainSqlTextPattern.Test(TheText)
End Function

' The code point of the character at i, a surrogate pair taken whole (i
' then steps past its first half); a lone surrogate, which neither UTF-8 nor
' an escape holds, is U+FFFD.
Function CodePointAt(TheText, ByRef i)
  Dim Code, Unit
  Code = AscW(Mid(TheText, i, 1)) And &HFFFF&
  If Code >= &HD800& And Code <= &HDFFF& Then
    Unit = 0
    If Code <= &HDBFF& And i < Len(TheText) Then Unit = AscW(Mid(TheText, i + 1, 1)) And &HFFFF&
    If Unit >= &HDC00& And Unit <= &HDFFF& Then
      Code = &H10000& + (Code - &HD800&) * 1024 + (Unit - &HDC00&)
      i = i + 1
    Else
      Code = &HFFFD&
    End If
  End If
  CodePointAt = Code
End Function

' The text as PostgreSQL's escape string: E'...' with each apostrophe
' doubled, a backslash as \\, printable ASCII as it stands and every other
' character as \uXXXX, or \UXXXXXXXX beyond U+FFFF. Its escapes are read
' whatever standard_conforming_strings says, and the literal stays untyped,
' so json, enum and character(n) columns take it.
Function SqlEscapeString(TheText)
  Dim i, Code, Out, Part
  Out = ""
  Part = ""
  i = 1
  Do While i <= Len(TheText)
    Code = CodePointAt(TheText, i)
    If Code = 39 Then
      Part = Part & "''"
    ElseIf Code = 92 Then
      Part = Part & "\\"
    ElseIf Code >= 32 And Code <= 126 Then
      Part = Part & Chr(Code)
    ElseIf Code > &HFFFF& Then
      Part = Part & "\U" & Right("0000000" & Hex(Code), 8)
    Else
      Part = Part & "\u" & Right("000" & Hex(Code), 4)
    End If
    JoinPart Out, Part
    i = i + 1
  Loop
  SqlEscapeString = "E'" & Out & Part & "'"
End Function

' The text's UTF-8 bytes as hexadecimal digits between SqlHexOpen (or
' SqlWideHexOpen when a character lies beyond U+FFFF) and SqlHexClose.
Function SqlHexText(TheText)
  Dim i, Code, Out, Part, Wide
  Out = ""
  Part = ""
  Wide = False
  i = 1
  Do While i <= Len(TheText)
    Code = CodePointAt(TheText, i)
    If Code > &HFFFF& Then Wide = True
    Part = Part & Utf8Hex(Code)
    JoinPart Out, Part
    i = i + 1
  Loop
  If Wide Then
    SqlHexText = SqlWideHexOpen & Out & Part & SqlHexClose
  Else
    SqlHexText = SqlHexOpen & Out & Part & SqlHexClose
  End If
End Function

' The UTF-8 bytes of a code point as hexadecimal digits, two a byte.
Function Utf8Hex(Code)
  If Code < &H80& Then
    Utf8Hex = HexByte(Code)
  ElseIf Code < &H800& Then
    Utf8Hex = HexByte(&HC0& Or (Code \ &H40&)) & HexByte(&H80& Or (Code And &H3F&))
  ElseIf Code < &H10000& Then
    Utf8Hex = HexByte(&HE0& Or (Code \ &H1000&)) & HexByte(&H80& Or ((Code \ &H40&) And &H3F&)) & HexByte(&H80& Or (Code And &H3F&))
  Else
    Utf8Hex = HexByte(&HF0& Or (Code \ &H40000&)) & HexByte(&H80& Or ((Code \ &H1000&) And &H3F&)) & HexByte(&H80& Or ((Code \ &H40&) And &H3F&)) & HexByte(&H80& Or (Code And &H3F&))
  End If
End Function

Function HexByte(Value)
  HexByte = Right("0" & Hex(Value), 2)
End Function

' The pattern of a LIKE condition as a text literal. Where LIKE reads a
' backslash as its escape, the pattern names another escape character and
' doubles it where it stands, so that a backslash matches itself; "%" and
' "_" stay wildcards.
Function SqlLikePattern(Pattern)
  If SqlLikeEscape = "" Then
    SqlLikePattern = SqlLiteral(Pattern, "TEXT")
  Else
    SqlLikePattern = SqlLiteral(Replace(Pattern, SqlLikeEscape, SqlLikeEscape & SqlLikeEscape), "TEXT") & " ESCAPE '" & SqlLikeEscape & "'"
  End If
End Function

' The column of a search's LIKE condition on PostgreSQL, whose enum, json
' and other types that are no string type have no LIKE: such a column is
' compared as its text. A column of a string type (text, character(n),
' citext, a domain over one) keeps its own LIKE, so a search on it finds
' what it found (citext's ignores case, character(n)'s sees the padding).
' A yes/no column (or a domain over one) is compared as the 1 or 0 that the
' pages show of it, not as its text true or false. The server names the
' column's type; a column it cannot name stands as it is, and the search
' then says what the server says of it.
Function SqlLikeColumn(Conn, TableSql, ColumnSql)
  Dim rsKind, Kind
  On Error Resume Next
  SqlLikeColumn = ColumnSql
  Set rsKind = Nothing
  Set rsKind = Conn.Execute("SELECT CASE typcategory WHEN 'S' THEN 0 WHEN 'B' THEN 2 ELSE 1 END AS OtherKind FROM pg_type WHERE oid = pg_typeof((SELECT " & ColumnSql & " FROM " & TableSql & " LIMIT 1))")
  If rsKind Is Nothing Then
    Err.Clear
    Exit Function
  End If
  Kind = 0
  If Not rsKind.EOF Then Kind = CLng(rsKind("OtherKind"))
  ' An answer that cannot be read leaves Kind as it was: a failed
  ' expression would take the first branch of a Select Case.
  Select Case Kind
  Case 1
    SqlLikeColumn = "CAST(" & ColumnSql & " AS text)"
  Case 2
    SqlLikeColumn = "CAST(CAST(" & ColumnSql & " AS integer) AS text)"
  End Select
  rsKind.Close
End Function

' A whole number from low to high, else DefaultValue.
Function WholeNumber(TheValue, Low, High, DefaultValue)
  Dim TmpStr, WholePattern
  WholeNumber = DefaultValue
  Set WholePattern = New RegExp
  WholePattern.Pattern = "^[+-]?[0-9]{1,9}$"
  Select Case VarType(TheValue)
  Case 2, 3, 4, 5, 6, 14, 17
    If TheValue <> Fix(TheValue) Or TheValue < Low Or TheValue > High Then Exit Function
    WholeNumber = CLng(TheValue)
  Case 8
    TmpStr = Trim(TheValue)
    If Not WholePattern.Test(TmpStr) Then Exit Function
    If CLng(TmpStr) < Low Or CLng(TmpStr) > High Then Exit Function
    WholeNumber = CLng(TmpStr)
  End Select
End Function

' True when the value holds no control character but tab, line feed and
' carriage return. A NUL in a statement's text makes some drivers end the
' whole server process; no text typed into a form holds the others.
Function IsControlFree(TheValue)
  Dim TmpStr, Code
  IsControlFree = False
  If IsArray(TheValue) Or IsObject(TheValue) Then Exit Function
  TmpStr = "" & TheValue
  For Code = 0 To 31
    If Code <> 9 And Code <> 10 And Code <> 13 Then
      If InStr(TmpStr, Chr(Code)) > 0 Then Exit Function
    End If
  Next
  If InStr(TmpStr, Chr(127)) > 0 Then Exit Function
  IsControlFree = True
End Function
