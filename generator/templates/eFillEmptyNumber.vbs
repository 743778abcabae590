' Text of a numeric record value: "0" for Null, empty and blank.
Function FillEmptyNumber(FieldToCheck)
  Dim TmpStr
  FillEmptyNumber = "0"
  If IsNull(FieldToCheck) Then Exit Function
  TmpStr = Trim(CStr(FieldToCheck))
  If TmpStr = "" Then Exit Function
  FillEmptyNumber = TmpStr
End Function
