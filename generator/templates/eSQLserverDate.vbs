' 'Mon d yyyy' or 'Mon d yyyy hh:mm:ss'
Function SQLDate(DateToConvert)
  Dim TheDate
  TheDate = DateOrDefault(DateToConvert)
  SQLDate = "'" & MonthText(TheDate) & " " & Day(TheDate) & " " & YearText(TheDate) & TimeIfGiven(DateToConvert) & "'"
End Function
