' The inside of an SQL text literal between apostrophes: the apostrophe is
' doubled and, where the server reads backslash escapes, the backslash too.
Function FixDbFieldSave(FieldToCheck)
  Dim TmpStr
  FixDbFieldSave = ""
  If IsNull(FieldToCheck) Then Exit Function
  TmpStr = Trim(CStr(FieldToCheck))
  If SqlEscapesBackslash Then TmpStr = Replace(TmpStr, "\", "\\")
  FixDbFieldSave = Replace(TmpStr, "'", "''")
End Function
