' Two-character text of a one- or two-digit number; "" when longer.
Function LeadZero(TmpNumber)
  Dim TmpStr
  TmpStr = "" & TmpNumber
  Select Case Len(TmpStr)
  Case 0
    LeadZero = "00"
  Case 1
    LeadZero = "0" & TmpStr
  Case 2
    LeadZero = TmpStr
  Case Else
    LeadZero = ""
  End Select
End Function
