' #m/d/yyyy hh:mm:ss#
Function SqlDate(DateToConvert)
  Dim TheDate
  TheDate = DateOrDefault(DateToConvert)
  SqlDate = "#" & Month(TheDate) & "/" & Day(TheDate) & "/" & YearText(TheDate) & " " & TimeText(TheDate) & "#"
End Function
