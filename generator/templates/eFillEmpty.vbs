' Text of a record value for HTML: nothing for Null, empty and "&nbsp;".
Function FillEmpty(FieldToCheck)
  Dim TmpStr
  FillEmpty = ""
  If IsNull(FieldToCheck) Then Exit Function
  TmpStr = CStr(FieldToCheck)
  If TmpStr = "" Or TmpStr = "&nbsp;" Then Exit Function
  FillEmpty = HtmlText(Trim(TmpStr))
End Function
