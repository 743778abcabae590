<%
If Session("accessok") <> True Or IsNull(Session("accessok")) Then
 Response.redirect "default.asp"
 Response.End
End if
Response.Buffer = True
Response.ExpiresAbsolute = Now() - 10
Response.Expires = 0
Response.AddHeader "pragma", "no-cache"
Response.AddHeader "cache-control", "private"
Dim CR, LF, CrLf, QU, Qs
CR = Chr(13)
LF = Chr(10)
CrLf = Chr(13) & Chr(10)
QU = Chr(34)
Qs = Chr(39)

Const SqlNameOpen = "["
Const SqlNameClose = "]"
Const SqlEscapesBackslash = False
Const SqlTrueText = "True"
Const SqlFalseText = "False"
Const SqlDateChosen = True

Function FillFromDb(Tablename, Fieldname)
 Dim connFillFromDb, rsFillFromDb, Sqlstr, TmpStr
 Set connFillFromDb = server.CreateObject("adodb.Connection")
 connFillFromDb.Open  "DSN=Shop"
 Sqlstr = "SELECT " & SqlName(Fieldname) & " FROM " & SqlName(Tablename)
 Set rsFillFromDb = connFillFromDb.Execute(Sqlstr)
 TmpStr = ""
 Do While Not rsFillFromDb.EOF
  If Not IsNull(rsFillFromDb.Fields(0).Value) Then
   TmpStr = TmpStr & Trim(CStr(rsFillFromDb.Fields(0).Value)) & ";"
  End If
  rsFillFromDb.MoveNext
 Loop
 If TmpStr <> "" Then TmpStr = Left(TmpStr, Len(TmpStr) - 1)
 FillFromDb = TmpStr
 rsFillFromDb.Close
 connFillFromDb.Close
End Function

Function CreateSelectWithKey(Tablename, Fieldname, Keyname, vornfieldname, curvalue, defaultvalue, sizeofbox, style)
 Dim connFillFromDb, rsFillFromDb, Sqlstr, TmpStr
 Set connFillFromDb = server.CreateObject("adodb.Connection")
 connFillFromDb.Open  "DSN=Shop"
 Sqlstr = "SELECT " & SqlName(Fieldname) & "," & SqlName(Keyname) & " From " & SqlName(Tablename)
 Set rsFillFromDb = connFillFromDb.Execute(Sqlstr)
 TmpStr = ""
 Dim CurStr, KeyStr, LabelStr
 TmpStr = "<select " & style & " size=" & qu & HtmlText(sizeofbox) & qu & " name=" & qu & HtmlText(vornfieldname) & qu & ">" & Crlf
 CurStr = Trim("" & curvalue)
 If CurStr = "" Then CurStr = Trim("" & defaultvalue)
 Do While Not rsFillFromDb.EOF
  If Not IsNull(rsFillFromDb.Fields(1).Value) Then
   KeyStr = Trim(CStr(rsFillFromDb.Fields(1).Value))
   LabelStr = ""
   If Not IsNull(rsFillFromDb.Fields(0).Value) Then LabelStr = Trim(CStr(rsFillFromDb.Fields(0).Value))
   If KeyStr = CurStr Then
    TmpStr = TmpStr & "<option selected value=" & qu & HtmlText(KeyStr) & qu & ">" & HtmlText(LabelStr) & "</option>" & Crlf
   Else
    TmpStr = TmpStr & "<option value=" & qu & HtmlText(KeyStr) & qu & ">" & HtmlText(LabelStr) & "</option>" & Crlf
   End If
  End If
  rsFillFromDb.MoveNext
 Loop
 CreateSelectWithKey = TmpStr & "</select>" & Crlf
 rsFillFromDb.Close
 connFillFromDb.Close
End Function

' Text of a record value for HTML: nothing for Null, empty and "&nbsp;".
Function FillEmpty(FieldToCheck)
  Dim TmpStr
  FillEmpty = ""
  If IsNull(FieldToCheck) Then Exit Function
  TmpStr = CStr(FieldToCheck)
  If TmpStr = "" Or TmpStr = "&nbsp;" Then Exit Function
  FillEmpty = HtmlText(Trim(TmpStr))
End Function

' Text of a numeric record value: "0" for Null, empty and blank.
Function FillEmptyNumber(FieldToCheck)
  Dim TmpStr
  FillEmptyNumber = "0"
  If IsNull(FieldToCheck) Then Exit Function
  TmpStr = Trim(CStr(FieldToCheck))
  If TmpStr = "" Then Exit Function
  FillEmptyNumber = TmpStr
End Function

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

' A number as SQL text: sign, digits, optional point and digits, written
' with "." whatever the server's locale; "" when the value is no number.
' Text is taken strictly ("1,000", "&H1F", "1e3" and "(5)" are not numbers);
' a value that already is a number keeps its exponent, if it has one.
Function NumberText(NumberToCheck)
  Dim TmpStr, NumberPattern
  NumberText = ""
  Set NumberPattern = New RegExp
  Select Case VarType(NumberToCheck)
  Case 2, 3, 4, 5, 6, 14, 17
    TmpStr = Replace(CStr(NumberToCheck), Mid(CStr(1.5), 2, 1), ".")
    NumberPattern.Pattern = "^[+-]?[0-9]+(\.[0-9]+)?(E[+-][0-9]+)?$"
  Case 8
    TmpStr = Trim(NumberToCheck)
    NumberPattern.Pattern = "^[+-]?[0-9]+(\.[0-9]+)?$"
  Case Else
    Exit Function
  End Select
  If NumberPattern.Test(TmpStr) Then NumberText = TmpStr
End Function

Function CheckIsNumber(NumberToCheck)
  CheckIsNumber = (NumberText(NumberToCheck) <> "")
End Function

' The date a value stands for, or Null. ISO text (yyyy-mm-dd, optionally
' with hh:mm or hh:mm:ss) is read here, so the server's locale cannot swap
' day and month; other text is read by the engine. A number is no date.
Function DateOrNull(TheDate)
  Dim TmpStr, DatePattern, Parts, TheDay, TheTime
  DateOrNull = Null
  Select Case VarType(TheDate)
  Case 7
    DateOrNull = TheDate
  Case 8
    TmpStr = Trim(TheDate)
    Set DatePattern = New RegExp
    DatePattern.Pattern = "^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:[ T]([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?)?$"
    If DatePattern.Test(TmpStr) Then
      Set Parts = DatePattern.Execute(TmpStr)(0).SubMatches
      If CLng(Parts(0)) < 100 Or CLng(Parts(1)) < 1 Or CLng(Parts(1)) > 12 Then Exit Function
      TheDay = DateSerial(CLng(Parts(0)), CLng(Parts(1)), CLng(Parts(2)))
      If Day(TheDay) <> CLng(Parts(2)) Then Exit Function
      TheTime = 0
      If Parts(3) <> "" Then
        If CLng(Parts(3)) > 23 Or CLng(Parts(4)) > 59 Then Exit Function
        If Parts(5) <> "" Then
          If CLng(Parts(5)) > 59 Then Exit Function
          TheTime = TimeSerial(CLng(Parts(3)), CLng(Parts(4)), CLng(Parts(5)))
        Else
          TheTime = TimeSerial(CLng(Parts(3)), CLng(Parts(4)), 0)
        End If
      End If
      DateOrNull = CDate(TheDay + TheTime)
    ElseIf TmpStr <> "" And Not IsNumeric(TmpStr) Then
      If IsDate(TmpStr) Then DateOrNull = CDate(TmpStr)
    End If
  End Select
End Function

' The date a value stands for; 1 January 1980 when it is no date.
Function DateOrDefault(TheDate)
  DateOrDefault = DateOrNull(TheDate)
  If IsNull(DateOrDefault) Then DateOrDefault = DateSerial(1980, 1, 1)
End Function

' " hh:mm:ss" of the date a value stands for when its text holds a time, or
' when it is no date (the substitute carries midnight); else "".
Function TimeIfGiven(TheDate)
  Dim HasTime
  If IsNull(DateOrNull(TheDate)) Then
    HasTime = True
  ElseIf VarType(TheDate) = 7 Then
    HasTime = (TimeText(TheDate) <> "00:00:00")
  Else
    HasTime = (InStr(TheDate, ":") > 0)
  End If
  TimeIfGiven = ""
  If HasTime Then TimeIfGiven = " " & TimeText(DateOrDefault(TheDate))
End Function

' The four-digit year of a date.
Function YearText(TheDate)
  YearText = Right("000" & Year(TheDate), 4)
End Function

' hh:mm:ss of a date.
Function TimeText(TheDate)
  TimeText = LeadZero(Hour(TheDate)) & ":" & LeadZero(Minute(TheDate)) & ":" & LeadZero(Second(TheDate))
End Function

' The English month abbreviation, whatever the server's language.
Function MonthText(TheDate)
  MonthText = Mid("JanFebMarAprMayJunJulAugSepOctNovDec", 3 * Month(TheDate) - 2, 3)
End Function

Function ISThisADate(TheDate)
  ISThisADate = Not IsNull(DateOrNull(TheDate))
End Function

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

' The inside of an SQL text literal between apostrophes: the apostrophe is
' doubled and, where the server reads backslash escapes, the backslash too.
Function FixDbFieldSave(FieldToCheck)
  Dim TmpStr
  FixDbFieldSave = ""
  If IsNull(FieldToCheck) Then Exit Function
  TmpStr = Trim(CStr(FieldToCheck))
  If SqlEscapesBackslash Then TmpStr = Replace(TmpStr, "\", "\\")
  FixDbFieldSave = Replace(TmpStr, "'", "''")
End Function

' A value for a numeric place in SQL: its number text, "0" for Null, empty,
' zero and anything that is not a number.
Function FixDbFieldSaveNumber(FieldToCheck)
  Dim TmpStr, ZeroPattern
  TmpStr = NumberText(FieldToCheck)
  Set ZeroPattern = New RegExp
  ZeroPattern.Pattern = "^[+-]?0+(\.0+)?$"
  If TmpStr = "" Or ZeroPattern.Test(TmpStr) Then TmpStr = "0"
  FixDbFieldSaveNumber = TmpStr
End Function

' A table or field name quoted for the database; a dotted name part by part.
Function SqlName(TheName)
  Dim Rest, Pos, Quoted
  Rest = "" & TheName
  Quoted = ""
  Pos = InStr(Rest, ".")
  Do While Pos > 0
    Quoted = Quoted & SqlNamePart(Left(Rest, Pos - 1)) & "."
    Rest = Mid(Rest, Pos + 1)
    Pos = InStr(Rest, ".")
  Loop
  SqlName = Quoted & SqlNamePart(Rest)
End Function

Function SqlNamePart(ThePart)
  SqlNamePart = SqlNameOpen & Replace(ThePart, SqlNameClose, SqlNameClose & SqlNameClose) & SqlNameClose
End Function

' True, False or Null (no yes/no value): a Boolean, a whole number -1, 0 or 1,
' or the text True or False in any case.
Function YesNoOrNull(TheValue)
  YesNoOrNull = Null
  If VarType(TheValue) = 11 Then
    YesNoOrNull = TheValue
  ElseIf VarType(TheValue) = 8 And (LCase(Trim(TheValue)) = "true" Or LCase(Trim(TheValue)) = "false") Then
    YesNoOrNull = (LCase(Trim(TheValue)) = "true")
  Else
    Select Case NumberText(TheValue)
    Case "0", "-0", "+0"
      YesNoOrNull = False
    Case "1", "+1", "-1"
      YesNoOrNull = True
    End Select
  End If
End Function

' True when the value can be written as a literal of the type word.
Function IsSqlValueOk(TheValue, TypeWord)
  Select Case UCase(Trim("" & TypeWord))
  Case "NUMBER", "CURRENCY"
    IsSqlValueOk = CheckIsNumber(TheValue)
  Case "DATETIME"
    IsSqlValueOk = SqlDateChosen And ISThisADate(TheValue)
  Case "BOOLEAN"
    IsSqlValueOk = Not IsNull(YesNoOrNull(TheValue))
  Case Else
    IsSqlValueOk = Not IsArray(TheValue)
  End Select
End Function

' The SQL literal of a value that IsSqlValueOk accepted.
Function SqlLiteral(TheValue, TypeWord)
  Select Case UCase(Trim("" & TypeWord))
  Case "NUMBER", "CURRENCY"
    SqlLiteral = FixDbFieldSaveNumber(TheValue)
  Case "DATETIME"
    SqlLiteral = SqlDate(TheValue)
  Case "BOOLEAN"
    If YesNoOrNull(TheValue) Then
      SqlLiteral = SqlTrueText
    Else
      SqlLiteral = SqlFalseText
    End If
  Case Else
    SqlLiteral = "'" & FixDbFieldSave(TheValue) & "'"
  End Select
End Function

' A whole number from low to high, else DefaultValue.
Function WholeNumber(TheValue, Low, High, DefaultValue)
  Dim TmpStr, WholePattern
  WholeNumber = DefaultValue
  Set WholePattern = New RegExp
  WholePattern.Pattern = "^[+-]?[0-9]{1,9}$"
  Select Case VarType(TheValue)
  Case 2, 3, 4, 5, 6, 14, 17
    If TheValue <> Fix(TheValue) Or TheValue < Low Or TheValue > High Then Exit Function
    WholeNumber = CLng(TheValue)
  Case 8
    TmpStr = Trim(TheValue)
    If Not WholePattern.Test(TmpStr) Then Exit Function
    If CLng(TmpStr) < Low Or CLng(TmpStr) > High Then Exit Function
    WholeNumber = CLng(TmpStr)
  End Select
End Function

' Text for HTML content or a quoted attribute.
Function HtmlText(TheValue)
  Dim TmpStr
  HtmlText = ""
  If IsNull(TheValue) Then Exit Function
  TmpStr = Replace(CStr(TheValue), "&", "&amp;")
  TmpStr = Replace(TmpStr, "<", "&lt;")
  TmpStr = Replace(TmpStr, ">", "&gt;")
  TmpStr = Replace(TmpStr, Chr(34), "&quot;")
  HtmlText = Replace(TmpStr, "'", "&#39;")
End Function

' Text for inside a JavaScript string literal in either quote, also within
' an HTML script block or attribute.
Function JsText(TheValue)
  Dim TmpStr
  JsText = ""
  If IsNull(TheValue) Then Exit Function
  TmpStr = Replace(CStr(TheValue), "\", "\\")
  TmpStr = Replace(TmpStr, "'", "\x27")
  TmpStr = Replace(TmpStr, Chr(34), "\x22")
  TmpStr = Replace(TmpStr, Chr(13), "\r")
  TmpStr = Replace(TmpStr, Chr(10), "\n")
  TmpStr = Replace(TmpStr, "<", "\x3C")
  TmpStr = Replace(TmpStr, ">", "\x3E")
  JsText = Replace(TmpStr, "&", "\x26")
End Function

' A query-string value.
Function UrlText(TheValue)
  UrlText = ""
  If IsNull(TheValue) Then Exit Function
  UrlText = Server.URLEncode(CStr(TheValue))
End Function

' #m/d/yyyy hh:mm:ss#
Function SqlDate(DateToConvert)
  Dim TheDate
  TheDate = DateOrDefault(DateToConvert)
  SqlDate = "#" & Month(TheDate) & "/" & Day(TheDate) & "/" & YearText(TheDate) & " " & TimeText(TheDate) & "#"
End Function

%>
