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
    SqlLiteral = SqlTextPrefix & "'" & FixDbFieldSave(TheValue) & "'"
    ' A backslash the server reads one way or another by a setting stands
    ' outside the quotes, the pieces joined.
    If SqlBackslash <> "" And InStr(SqlLiteral, "\") > 0 Then
      SqlLiteral = "CONCAT(" & Replace(SqlLiteral, "\", "', " & SqlBackslash & ", '") & ")"
    End If
  End Select
End Function

' A text exactly as it stands (no blanks trimmed) as a text literal.
Function SqlTextLiteral(Text)
  Dim TmpStr
  TmpStr = ""
  If Not IsNull(Text) Then TmpStr = CStr(Text)
  If SqlEscapesBackslash Then TmpStr = Replace(TmpStr, "\", "\\")
  SqlTextLiteral = SqlTextPrefix & "'" & Replace(TmpStr, "'", "''") & "'"
  If SqlBackslash <> "" And InStr(SqlTextLiteral, "\") > 0 Then
    SqlTextLiteral = "CONCAT(" & Replace(SqlTextLiteral, "\", "', " & SqlBackslash & ", '") & ")"
  End If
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
