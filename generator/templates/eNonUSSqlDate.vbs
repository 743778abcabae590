' #d Mon yyyy# or #d Mon yyyy hh:mm:ss#
Function SQLDate(DateToConvert)
  Dim TheDate
  TheDate = DateOrDefault(DateToConvert)
  SQLDate = "#" & Day(TheDate) & " " & MonthText(TheDate) & " " & Right("000" & Year(TheDate), 4)
  If DateHasTime(DateToConvert) Then SQLDate = SQLDate & " " & TimeText(TheDate)
  SQLDate = SQLDate & "#"
End Function
