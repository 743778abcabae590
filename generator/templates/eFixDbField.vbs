' Text of a record value for HTML display: "&nbsp;" for Null.
Function FixDbField(FieldToCheck)
  Dim TmpStr
  If IsNull(FieldToCheck) Then
    FixDbField = "&nbsp;"
    Exit Function
  End If
  TmpStr = CStr(FieldToCheck)
  If TmpStr = "&nbsp;" Then
    FixDbField = ""
  Else
    FixDbField = HtmlText(Trim(TmpStr))
  End If
End Function
