' A value for a numeric place in SQL: its number text, "0" for Null, empty,
' zero and anything that is not a number.
Function FixDbFieldSaveNumber(FieldToCheck)
  Dim TmpStr, ZeroPattern
  TmpStr = NumberText(FieldToCheck)
  Set ZeroPattern = New RegExp
  ZeroPattern.Pattern = "^[+-]?0+(\.0+)?$"
  If TmpStr = "" Or ZeroPattern.Test(TmpStr) Then TmpStr = "0"
  FixDbFieldSaveNumber = TmpStr
End Function
