' The inside of an SQL text literal between apostrophes: the apostrophe is
' doubled and, where the literal reads backslash escapes, the backslash too.
' Where that hangs on a server setting, SqlLiteral keeps backslashes out of
' the quotes.
Function FixDbFieldSave(FieldToCheck)
  Dim TmpStr
  FixDbFieldSave = ""
  If IsNull(FieldToCheck) Then Exit Function
  TmpStr = Trim(CStr(FieldToCheck))
  If SqlEscapesBackslash Then TmpStr = Replace(TmpStr, "\", "\\")
  FixDbFieldSave = Replace(TmpStr, "'", "''")
End Function
