' 'yyyy-mm-dd hh:mm:ss'
Function SqlDate(DateToConvert)
  Dim TheDate
  TheDate = DateOrDefault(DateToConvert)
  SqlDate = "'" & Right("000" & Year(TheDate), 4) & "-" & LeadZero(Month(TheDate)) & "-" & LeadZero(Day(TheDate)) & " " & TimeText(TheDate) & "'"
End Function
