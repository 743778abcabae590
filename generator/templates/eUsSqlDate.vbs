' #m/d/yyyy hh:mm:ss#
Function SqlDate(DateToConvert)
  Dim TheDate
  TheDate = DateOrDefault(DateToConvert)
  SqlDate = "#" & Month(TheDate) & "/" & Day(TheDate) & "/" & Right("000" & Year(TheDate), 4) & " " & TimeText(TheDate) & "#"
End Function
