' 'yyyy-mm-dd hh:mm:ss'
Function SqlDate(DateToConvert)
  Dim TheDate
  TheDate = DateOrDefault(DateToConvert)
  SqlDate = "'" & YearText(TheDate) & "-" & LeadZero(Month(TheDate)) & "-" & LeadZero(Day(TheDate)) & " " & TimeText(TheDate) & "'"
End Function
