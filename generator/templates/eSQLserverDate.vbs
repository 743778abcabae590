' 'Mon d yyyy' or 'Mon d yyyy hh:mm:ss'
Function SQLDate(DateToConvert)
  Dim TheDate
  TheDate = DateOrDefault(DateToConvert)
  SQLDate = "'" & MonthText(TheDate) & " " & Day(TheDate) & " " & Right("000" & Year(TheDate), 4)
  If DateHasTime(DateToConvert) Then SQLDate = SQLDate & " " & TimeText(TheDate)
  SQLDate = SQLDate & "'"
End Function
