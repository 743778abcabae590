' #d Mon yyyy# or #d Mon yyyy hh:mm:ss#
Function SQLDate(DateToConvert)
  Dim TheDate
  TheDate = DateOrDefault(DateToConvert)
  SQLDate = "#" & Day(TheDate) & " " & MonthText(TheDate) & " " & YearText(TheDate) & TimeIfGiven(DateToConvert) & "#"
End Function
