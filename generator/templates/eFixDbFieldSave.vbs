' The inside of an SQL text literal between apostrophes, trimmed: each
' apostrophe doubled. The pages write their literals with SqlLiteral and
' SqlTextLiteral, which also keep a backslash, and any character outside
' ASCII, out of the quotes where the server would read them otherwise.
Function FixDbFieldSave(FieldToCheck)
  FixDbFieldSave = ""
  If IsNull(FieldToCheck) Then Exit Function
  FixDbFieldSave = Replace(Trim(CStr(FieldToCheck)), "'", "''")
End Function
