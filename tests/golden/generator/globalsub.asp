<%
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

' Shown in no frame of another site: a framing page could make a visitor
' click this application's buttons unseen. Its own frame pages (same
' origin) still show it.
Response.AddHeader "X-Frame-Options", "SAMEORIGIN"
Response.AddHeader "Content-Security-Policy", "frame-ancestors 'self'"

If Session(Left(Request.ServerVariables("SCRIPT_NAME"), InStrRev(Request.ServerVariables("SCRIPT_NAME"), "/")) & ":accessok_206c2bd02c39c505") <> True Or IsNull(Session(Left(Request.ServerVariables("SCRIPT_NAME"), InStrRev(Request.ServerVariables("SCRIPT_NAME"), "/")) & ":accessok_206c2bd02c39c505")) Then
 Response.redirect "default.asp"
 Response.End
End if
Const SqlNameOpen = "["
Const SqlNameClose = "]"
Const SqlSchemaTables = False
Const SqlTrueText = "True"
Const SqlFalseText = "False"
Const SqlDateChosen = True
Const SqlTextPrefix = ""
Const SqlHexOpen = ""
Const SqlWideHexOpen = ""
Const SqlHexClose = ""
Const SqlUnicodeEscapes = False
Const SqlLikeEscape = ""
Const SqlTransactionsCheck = ""

Function FillFromDb(Tablename, Fieldname)
 Dim connFillFromDb, rsFillFromDb, Sqlstr, TmpStr
 Set connFillFromDb = server.CreateObject("adodb.Connection")
 connFillFromDb.Open  "DSN=Shop"
 Sqlstr = "SELECT " & SqlName(Fieldname) & " FROM " & SqlTableName(Tablename)
 Set rsFillFromDb = connFillFromDb.Execute(Sqlstr)
 TmpStr = ""
 Do While Not rsFillFromDb.EOF
  If Not IsNull(rsFillFromDb.Fields(0).Value) Then
   TmpStr = TmpStr & Trim(CStr(rsFillFromDb.Fields(0).Value)) & ";"
  End If
  rsFillFromDb.MoveNext
 Loop
 If TmpStr <> "" Then TmpStr = Left(TmpStr, Len(TmpStr) - 1)
 FillFromDb = UniqueItems(TmpStr)
 rsFillFromDb.Close
 connFillFromDb.Close
End Function

Function CreateSelectWithKey(Tablename, Fieldname, Keyname, vornfieldname, curvalue, defaultvalue, sizeofbox, style)
 Dim connFillFromDb, rsFillFromDb, Sqlstr, TmpStr
 Set connFillFromDb = server.CreateObject("adodb.Connection")
 connFillFromDb.Open  "DSN=Shop"
 Sqlstr = "SELECT " & SqlName(Fieldname) & "," & SqlName(Keyname) & " From " & SqlTableName(Tablename)
 Set rsFillFromDb = connFillFromDb.Execute(Sqlstr)
 TmpStr = ""
 Dim CurStr, KeyStr, LabelStr, Seen
 Set Seen = Server.CreateObject("Scripting.Dictionary")
 TmpStr = "<select " & style & " size=" & qu & HtmlText(sizeofbox) & qu & " name=" & qu & HtmlText(vornfieldname) & qu & ">" & Crlf
 CurStr = Trim("" & curvalue)
 If CurStr = "" Then CurStr = Trim("" & defaultvalue)
 Do While Not rsFillFromDb.EOF
  If Not IsNull(rsFillFromDb.Fields(1).Value) Then
   KeyStr = Trim(CStr(rsFillFromDb.Fields(1).Value))
   LabelStr = ""
   If Not IsNull(rsFillFromDb.Fields(0).Value) Then LabelStr = Trim(CStr(rsFillFromDb.Fields(0).Value))
   If Not Seen.Exists(KeyStr) Then
    Seen.Add KeyStr, True
    If KeyStr = CurStr Then
     TmpStr = TmpStr & "<option selected value=" & qu & HtmlText(KeyStr) & qu & ">" & HtmlText(LabelStr) & "</option>" & Crlf
    Else
     TmpStr = TmpStr & "<option value=" & qu & HtmlText(KeyStr) & qu & ">" & HtmlText(LabelStr) & "</option>" & Crlf
    End If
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

' The inside of an SQL text literal between apostrophes, trimmed: each
' apostrophe doubled. The pages write their literals with SqlLiteral and
' SqlTextLiteral, which also keep a backslash, and any character outside
' ASCII, out of the quotes where the server would read them otherwise.
Function FixDbFieldSave(FieldToCheck)
  FixDbFieldSave = ""
  If IsNull(FieldToCheck) Then Exit Function
  FixDbFieldSave = Replace(Trim(CStr(FieldToCheck)), "'", "''")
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

' Attribute text for a tool tip that the status bar mirrors; placed inside a tag.
Function ShowTextOnPic(TextToShow)
  ShowTextOnPic = "title=" & QU & HtmlText(TextToShow) & QU & " onMouseOver=" & QU & "self.status=this.title;" & QU & " onMouseOut=" & QU & "self.status=''" & QU & " "
End Function

' The items of a value list: "," and ";" both separate, each item is trimmed
' (blanks inside an item stay: "New York"), and two separators in a row give
' an empty item. An empty list is one empty item.
Function ListItems(ItemsInList)
  Dim TmpStr, Items, Count, Pos
  TmpStr = Replace("" & ItemsInList, ",", ";") & ";"
  ReDim Items(0)
  Count = 0
  Pos = InStr(TmpStr, ";")
  Do While Pos > 0
    ReDim Preserve Items(Count)
    Items(Count) = Trim(Left(TmpStr, Pos - 1))
    Count = Count + 1
    TmpStr = Mid(TmpStr, Pos + 1)
    Pos = InStr(TmpStr, ";")
  Loop
  ListItems = Items
End Function

' The items of a value list, each once, in the order of first appearance,
' joined by ";".
Function UniqueItems(ItemsInList)
  Dim Items, i, Seen, TmpStr
  Items = ListItems(ItemsInList)
  Set Seen = Server.CreateObject("Scripting.Dictionary")
  TmpStr = ""
  For i = 0 To UBound(Items)
    If Not Seen.Exists(Items(i)) Then
      Seen.Add Items(i), True
      If Seen.Count > 1 Then TmpStr = TmpStr & ";"
      TmpStr = TmpStr & Items(i)
    End If
  Next
  UniqueItems = TmpStr
End Function

' True when TheItem equals a whole item of the list text ("ab" is neither
' "a" nor "b"); an empty list text holds no item.
Function IsListItem(TheItem, ListText)
  Dim Items, i, ItemStr
  IsListItem = False
  If Trim("" & ListText) = "" Then Exit Function
  ItemStr = Trim("" & TheItem)
  Items = ListItems(ListText)
  For i = 0 To UBound(Items)
    If Items(i) = ItemStr Then
      IsListItem = True
      Exit Function
    End If
  Next
End Function

' One option of a select, value and text encoded.
Function ListOption(OptionValue, OptionText, IsSelected)
  ListOption = "<option"
  If IsSelected Then ListOption = ListOption & " selected"
  ListOption = ListOption & " value=" & QU & HtmlText(OptionValue) & QU & ">" & HtmlText(OptionText) & "</option>" & CrLf
End Function

' The opening tag of a select; StyleStr is attribute text from the page.
Function SelectTag(Fieldname, dropdownsize, StyleStr)
  SelectTag = "<select size=" & QU & HtmlText(dropdownsize) & QU & " name=" & QU & HtmlText(Fieldname) & QU & " " & StyleStr & ">" & CrLf
End Function

Function CreateDropDownBox(DefaultValue, ItemsInList, Fieldname, dropdownsize, StyleStr, curvalue)
  Dim Items, i, TmpStr, CurStr, DefaultStr, UseDefault
  Items = ListItems(ItemsInList)
  CurStr = Trim("" & curvalue)
  DefaultStr = Trim("" & DefaultValue)
  UseDefault = True
  TmpStr = SelectTag(Fieldname, dropdownsize, StyleStr)
  ' A current value the list does not offer is shown first, and it is the
  ' one selected.
  If CurStr <> "" And Not IsListItem(CurStr, ItemsInList) Then
    TmpStr = TmpStr & ListOption(CurStr, CurStr, True)
    UseDefault = False
  End If
  For i = 0 To UBound(Items)
    TmpStr = TmpStr & ListOption(Items(i), Items(i), UseDefault And Items(i) = DefaultStr)
    ' One choice: one option selected at most.
    If Items(i) = DefaultStr Then UseDefault = False
  Next
  CreateDropDownBox = TmpStr & "</select>" & CrLf
End Function

' One input of BoxType per list item, checked when the item is an item of
' curvalue (a browser sends several checked boxes as "a, b"). Radio buttons
' are one choice: one of them is checked at most.
Function ListBoxes(BoxType, ItemsInList, Fieldname, curvalue)
  Dim Items, i, TmpStr, Checked
  Items = ListItems(ItemsInList)
  TmpStr = ""
  Checked = False
  For i = 0 To UBound(Items)
    TmpStr = TmpStr & "<label><input type=" & QU & BoxType & QU & " name=" & QU & HtmlText(Fieldname) & QU & " value=" & QU & HtmlText(Items(i)) & QU
    If IsListItem(Items(i), curvalue) And Not (Checked And BoxType = "radio") Then
      TmpStr = TmpStr & " checked"
      Checked = True
    End If
    TmpStr = TmpStr & ">" & HtmlText(Items(i)) & "</label>  "
  Next
  ListBoxes = TmpStr
End Function

' The hidden input that goes with a group of check boxes. A group whose
' boxes are all cleared sends nothing else, so it tells "cleared" from "no
' such group in the form".
Function BoxGroupName(Fieldname)
  BoxGroupName = Fieldname & "_BOXES"
End Function

Function CreateCheckBox(ItemsInList, Fieldname, StyleStr, curvalue)
  CreateCheckBox = ListBoxes("checkbox", ItemsInList, Fieldname, curvalue) & "<input type=" & QU & "hidden" & QU & " name=" & QU & HtmlText(BoxGroupName(Fieldname)) & QU & " value=" & QU & "1" & QU & ">"
End Function

Function CreateRadioButton(ItemsInList, Fieldname, StyleStr, curvalue)
  CreateRadioButton = ListBoxes("radio", ItemsInList, Fieldname, curvalue)
End Function

' True when the current value is the option's value or text, or means the
' same yes or no as its value ("-1" and True, "0" and "False").
Function IsSameYesNo(CurValue, OptionValue, OptionText)
  Dim CurYesNo, OptionYesNo
  IsSameYesNo = (Trim("" & CurValue) = Trim("" & OptionValue)) Or (Trim("" & CurValue) = Trim("" & OptionText))
  If IsSameYesNo Then Exit Function
  CurYesNo = YesNoOrNull(CurValue)
  OptionYesNo = YesNoOrNull(OptionValue)
  If Not IsNull(CurYesNo) And Not IsNull(OptionYesNo) Then IsSameYesNo = (CurYesNo = OptionYesNo)
End Function

Function CreateYesNo(YesNoFirstChoice, YesNoSecondChoice, YesNoFirstValue, YesNoSecondValue, FieldName, CurValue, DefaultValue, style)
  Dim Shown, FirstOn, SecondOn
  Shown = CurValue
  If IsNull(Shown) Then Shown = ""
  If Trim("" & Shown) = "" Then Shown = DefaultValue
  FirstOn = IsSameYesNo(Shown, YesNoFirstValue, YesNoFirstChoice)
  SecondOn = False
  If Not FirstOn Then SecondOn = IsSameYesNo(Shown, YesNoSecondValue, YesNoSecondChoice)
  CreateYesNo = SelectTag(FieldName, "1", style) & ListOption(YesNoFirstValue, YesNoFirstChoice, FirstOn) & ListOption(YesNoSecondValue, YesNoSecondChoice, SecondOn) & "</select>" & CrLf
End Function

' One part of a posted date as digits: a part not sent takes DefaultText, a
' part sent empty takes EmptyText (a time part its default, a date part "?"),
' a part that is not Digits digits long spoils the date ("?").
Function DateResponsePart(FieldName, Suffix, Digits, DefaultText, EmptyText)
  Dim TmpStr, DigitPattern
  TmpStr = RequestValue(FieldName & Suffix)
  If IsEmpty(TmpStr) Then
    DateResponsePart = DefaultText
    Exit Function
  End If
  TmpStr = Trim("" & TmpStr)
  If TmpStr = "" Then
    DateResponsePart = EmptyText
    Exit Function
  End If
  Set DigitPattern = New RegExp
  DigitPattern.Pattern = "^[0-9]{1," & Digits & "}$"
  If DigitPattern.Test(TmpStr) Then
    DateResponsePart = PaddedNumber(TmpStr, Digits)
  Else
    DateResponsePart = "?"
  End If
End Function

' What a date box of FieldName sent. Its own part inputs decide: when none
' was sent, the field's text input is the answer as typed; when all that were
' sent are empty, the date is empty; otherwise the date as
' yyyy-mm-dd hh:mm:ss, which the library reads the same in every locale.
Function GetDateTimeResponse(FieldName)
  Dim Suffixes, i, Sent, Filled, TmpStr
  Suffixes = Array("_YEAR", "_MONTH", "_DAY", "_HOUR", "_MIN", "_SEC")
  Sent = False
  Filled = False
  For i = 0 To UBound(Suffixes)
    TmpStr = RequestValue(FieldName & Suffixes(i))
    If Not IsEmpty(TmpStr) Then
      Sent = True
      If Trim("" & TmpStr) <> "" Then Filled = True
    End If
  Next
  If Not Sent Then
    GetDateTimeResponse = "" & RequestValue(FieldName)
  ElseIf Not Filled Then
    GetDateTimeResponse = ""
  Else
    ' A new record's time boxes start empty: its date alone is a date at 00:00:00.
    GetDateTimeResponse = DateResponsePart(FieldName, "_YEAR", 4, "1980", "?") & "-" & DateResponsePart(FieldName, "_MONTH", 2, "01", "?") & "-" & DateResponsePart(FieldName, "_DAY", 2, "01", "?") & " " & DateResponsePart(FieldName, "_HOUR", 2, "00", "00") & ":" & DateResponsePart(FieldName, "_MIN", 2, "00", "00") & ":" & DateResponsePart(FieldName, "_SEC", 2, "00", "00")
  End If
End Function

' One drop-down of a date box: the part the two letters name, with an empty
' first option that is selected when there is no date. Letters that name no
' part give nothing.
Function DateTimePartBox(PartLetters, TheDate, FieldName, style)
  Dim Suffix, Tip, First, Last, Digits, Current, Lead, i, TmpStr
  Lead = ""
  Digits = 2
  First = 0
  Last = 59
  Current = Null
  Select Case UCase(PartLetters)
  Case "DD"
    Suffix = "_DAY"
    Tip = "Enter date here"
    Digits = 1
    First = 1
    Last = 31
    If Not IsNull(TheDate) Then Current = Day(TheDate)
  Case "MM"
    Suffix = "_MONTH"
    Tip = "Enter month here"
    Digits = 1
    First = 1
    Last = 12
    If Not IsNull(TheDate) Then Current = Month(TheDate)
  Case "YY"
    ' The years around today, widened to the year shown, four digits each.
    Suffix = "_YEAR"
    Tip = "Enter year here"
    Digits = 4
    First = Year(Now) - 100
    Last = Year(Now) + 20
    If Not IsNull(TheDate) Then
      Current = Year(TheDate)
      If Current < First Then First = Current
      If Current > Last Then Last = Current
    End If
  Case "HH"
    Suffix = "_HOUR"
    Tip = "Enter hour here"
    Lead = "        "
    Last = 23
    If Not IsNull(TheDate) Then Current = Hour(TheDate)
  Case "MI"
    Suffix = "_MIN"
    Tip = "Enter minutes here"
    If Not IsNull(TheDate) Then Current = Minute(TheDate)
  Case "SS"
    Suffix = "_SEC"
    Tip = "Enter seconds here"
    If Not IsNull(TheDate) Then Current = Second(TheDate)
  Case Else
    DateTimePartBox = ""
    Exit Function
  End Select
  TmpStr = Lead & "<select size=" & QU & "1" & QU & " " & style & " name=" & QU & HtmlText(FieldName & Suffix) & QU & " aria-label=" & QU & HtmlText(Tip) & QU & " " & ShowTextOnPic(Tip) & ">" & CrLf
  If IsNull(Current) Then TmpStr = TmpStr & ListOption("", "", True)
  For i = First To Last
    TmpStr = TmpStr & ListOption(PaddedNumber(i, Digits), PaddedNumber(i, Digits), i = Current)
  Next
  DateTimePartBox = TmpStr & "</select> "
End Function

' A whole number with leading zeros up to Digits digits.
Function PaddedNumber(TheNumber, Digits)
  PaddedNumber = CStr(TheNumber)
  If Len(PaddedNumber) < Digits Then PaddedNumber = String(Digits - Len(PaddedNumber), "0") & PaddedNumber
End Function

' yyyy-mm-dd, with hh:mm:ss when the time is not midnight.
Function DateBoxText(TheDate)
  DateBoxText = YearText(TheDate) & "-" & LeadZero(Month(TheDate)) & "-" & LeadZero(Day(TheDate))
  If TimeText(TheDate) <> "00:00:00" Then DateBoxText = DateBoxText & " " & TimeText(TheDate)
End Function

Function CreateDateTimeBox(DateToShow, FieldName, DateFormat, style)
  Dim TheDate, Rest, Box, TmpStr
  ' An empty value, or one that is no date, shows as no date: saving the
  ' form then leaves the record's value as it is.
  TheDate = DateOrNull(DateToShow)
  If LCase(Trim("" & DateFormat)) = "as normal textfield" Then
    If IsNull(TheDate) Then
      TmpStr = "" & DateToShow
    Else
      TmpStr = DateBoxText(TheDate)
    End If
    CreateDateTimeBox = "<input type=" & QU & "text" & QU & " name=" & QU & HtmlText(FieldName) & QU & " size=" & QU & "20" & QU & " value=" & QU & HtmlText(TmpStr) & QU & ">" & "<input type=" & QU & "hidden" & QU & " name=" & QU & "datecmd" & QU & " value=" & QU & "textbox" & QU & ">"
    Exit Function
  End If
  TmpStr = ""
  Rest = "" & DateFormat & " "
  Do While Len(Rest) >= 2
    Box = DateTimePartBox(Left(Rest, 2), TheDate, FieldName, style)
    If Box <> "" Then TmpStr = TmpStr & Box & Mid(Rest, 3, 1)
    Rest = Mid(Rest, 4)
  Loop
  CreateDateTimeBox = TmpStr & "<font " & style & ">(" & HtmlText(DateFormat) & ")</font>"
End Function

' The caller's query without the paging bar's own keys (curpage, interval,
' and the oldcurpage / olinterval of older addresses), so that an address
' keeps its length however often the bar is used.
Function PagingQuery(cmd)
  Dim Items, i, KeyStr, TmpStr
  TmpStr = ""
  Items = Split("" & cmd, "&")
  For i = 0 To UBound(Items)
    KeyStr = LCase(Items(i))
    If InStr(KeyStr, "=") > 0 Then KeyStr = Left(KeyStr, InStr(KeyStr, "=") - 1)
    Select Case KeyStr
    Case "", "curpage", "interval", "oldcurpage", "olinterval"
    Case Else
      TmpStr = TmpStr & "&" & Items(i)
    End Select
  Next
  PagingQuery = TmpStr
End Function

' Writes the paging bar of a list or search page; returns nothing.
Function IntervalBox(Curpage, Interval, Totalrecs, pagename, cmd, ftcolor, ftsize)
  Dim PageNo, PageSize, Records, Pages, Address, FontSize, StatusScripts, First, Last, i
  IntervalBox = ""
  PageSize = WholeNumber(Interval, 1, 10000, 20)
  Records = WholeNumber(Totalrecs, 0, 999999999, 0)
  Pages = Records \ PageSize
  If Records Mod PageSize > 0 Then Pages = Pages + 1
  PageNo = WholeNumber(Curpage, 1, 999999999, 1)
  If PageNo > Pages And Pages > 0 Then PageNo = Pages
  FontSize = WholeNumber(ftsize, -7, 7, 2)
  Address = pagename & "?interval=" & PageSize & PagingQuery(cmd) & "&curpage="
  StatusScripts = " onMouseOver=" & QU & "window.status=this.title;return true;" & QU & " onMouseOut=" & QU & "window.status='';return true;" & QU
  Response.Write "<font color=" & QU & HtmlText(ftcolor) & QU & " size=" & QU & FontSize & QU & ">"
  If PageNo > 1 Then
    Response.Write "<a href=" & QU & HtmlText(Address & (PageNo - 1)) & QU & " title=" & QU & "Click For Previous Records" & QU & StatusScripts & "><b><u>&lt;&lt;</u></b></a>"
  Else
    Response.Write "&lt;&lt;"
  End If
  Response.Write " Page "
  Response.Write "<select size=" & QU & "1" & QU & " aria-label=" & QU & "Page" & QU & " onChange=" & QU & "window.location.href=this.options[this.selectedIndex].value;" & QU & ">" & CrLf
  ' At most about a hundred pages around the current one, and both ends.
  First = PageNo - 50
  If First < 1 Then First = 1
  Last = PageNo + 50
  If Last > Pages Then Last = Pages
  If First > 1 Then Response.Write ListOption(Address & 1, 1, False)
  For i = First To Last
    Response.Write ListOption(Address & i, i, i = PageNo)
  Next
  If Last < Pages Then Response.Write ListOption(Address & Pages, Pages, False)
  Response.Write "</select>"
  Response.Write " of " & Pages
  If PageNo < Pages Then
    Response.Write "<a href=" & QU & HtmlText(Address & (PageNo + 1)) & QU & " title=" & QU & "Click For More Records" & QU & StatusScripts & "><b><u>&gt;&gt;</u></b></a>"
  Else
    Response.Write " &gt;&gt;"
  End If
  Response.Write "</font><br><font color=" & QU & HtmlText(ftcolor) & QU & " size=" & QU & (FontSize - 1) & QU & ">( " & Records & " record(s) in total found )</font>"
End Function

' A name quoted whole for the database ("Price.Net" is one column).
Function SqlName(TheName)
  SqlName = SqlNameOpen & Replace("" & TheName, SqlNameClose, SqlNameClose & SqlNameClose) & SqlNameClose
End Function

' A table name quoted: schema and table apart, at the first dot, when the
' database's tables are named with their schema ("dbo.Orders"); else whole.
Function SqlTableName(TheName)
  Dim Pos
  Pos = InStr("" & TheName, ".")
  If SqlSchemaTables And Pos > 0 Then
    SqlTableName = SqlName(Left(TheName, Pos - 1)) & "." & SqlName(Mid(TheName, Pos + 1))
  Else
    SqlTableName = SqlName(TheName)
  End If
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
    If IsNull(TheValue) Then
      SqlLiteral = SqlTextLiteral("")
    Else
      SqlLiteral = SqlTextLiteral(Trim(CStr(TheValue)))
    End If
  End Select
End Function

' An exact text (Null as the empty text) as a text literal in ASCII alone
' where the database reads one, so that no code page, best-fit conversion
' or connection character set on the way to the server can turn a
' character into a quote or a backslash. Printable ASCII without a
' backslash goes between apostrophes, each one doubled. Any other text goes
' as an escape string where the database reads one (SqlUnicodeEscapes), or
' where it reads a text from the hexadecimal digits of its UTF-8 bytes
' (SqlHexClose not empty) so: either one literal, whose meaning no server
' mode changes. Elsewhere every text goes between apostrophes.
Function SqlTextLiteral(Text)
  Dim TmpStr
  TmpStr = "" & Text
  If IsPlainSqlText(TmpStr) Or (SqlHexClose = "" And Not SqlUnicodeEscapes) Then
    SqlTextLiteral = SqlTextPrefix & "'" & Replace(TmpStr, "'", "''") & "'"
  ElseIf SqlUnicodeEscapes Then
    SqlTextLiteral = SqlEscapeString(TmpStr)
  Else
    SqlTextLiteral = SqlHexText(TmpStr)
  End If
End Function

' True when the text holds printable ASCII alone, and no backslash.
Dim PlainSqlTextPattern
Function IsPlainSqlText(TheText)
  If Not IsObject(PlainSqlTextPattern) Then
    Set PlainSqlTextPattern = New RegExp
    PlainSqlTextPattern.Pattern = "^[\x20-\x5B\x5D-\x7E]*$"
  End If
  IsPlainSqlText = PlainSqlTextPattern.Test(TheText)
End Function

' The code point of the character at i, a surrogate pair taken whole (i
' then steps past its first half); a lone surrogate, which neither UTF-8 nor
' an escape holds, is U+FFFD.
Function CodePointAt(TheText, ByRef i)
  Dim Code, Unit
  Code = AscW(Mid(TheText, i, 1)) And &HFFFF&
  If Code >= &HD800& And Code <= &HDFFF& Then
    Unit = 0
    If Code <= &HDBFF& And i < Len(TheText) Then Unit = AscW(Mid(TheText, i + 1, 1)) And &HFFFF&
    If Unit >= &HDC00& And Unit <= &HDFFF& Then
      Code = &H10000& + (Code - &HD800&) * 1024 + (Unit - &HDC00&)
      i = i + 1
    Else
      Code = &HFFFD&
    End If
  End If
  CodePointAt = Code
End Function

' The text as PostgreSQL's escape string: E'...' with each apostrophe
' doubled, a backslash as \\, printable ASCII as it stands and every other
' character as \uXXXX, or \UXXXXXXXX beyond U+FFFF. Its escapes are read
' whatever standard_conforming_strings says, and the literal stays untyped,
' so json, enum and character(n) columns take it.
Function SqlEscapeString(TheText)
  Dim i, Code, Out, Part
  Out = ""
  Part = ""
  i = 1
  Do While i <= Len(TheText)
    Code = CodePointAt(TheText, i)
    If Code = 39 Then
      Part = Part & "''"
    ElseIf Code = 92 Then
      Part = Part & "\\"
    ElseIf Code >= 32 And Code <= 126 Then
      Part = Part & Chr(Code)
    ElseIf Code > &HFFFF& Then
      Part = Part & "\U" & Right("0000000" & Hex(Code), 8)
    Else
      Part = Part & "\u" & Right("000" & Hex(Code), 4)
    End If
    JoinPart Out, Part
    i = i + 1
  Loop
  SqlEscapeString = "E'" & Out & Part & "'"
End Function

' The text's UTF-8 bytes as hexadecimal digits between SqlHexOpen (or
' SqlWideHexOpen when a character lies beyond U+FFFF) and SqlHexClose.
Function SqlHexText(TheText)
  Dim i, Code, Out, Part, Wide
  Out = ""
  Part = ""
  Wide = False
  i = 1
  Do While i <= Len(TheText)
    Code = CodePointAt(TheText, i)
    If Code > &HFFFF& Then Wide = True
    Part = Part & Utf8Hex(Code)
    JoinPart Out, Part
    i = i + 1
  Loop
  If Wide Then
    SqlHexText = SqlWideHexOpen & Out & Part & SqlHexClose
  Else
    SqlHexText = SqlHexOpen & Out & Part & SqlHexClose
  End If
End Function

' The UTF-8 bytes of a code point as hexadecimal digits, two a byte.
Function Utf8Hex(Code)
  If Code < &H80& Then
    Utf8Hex = HexByte(Code)
  ElseIf Code < &H800& Then
    Utf8Hex = HexByte(&HC0& Or (Code \ &H40&)) & HexByte(&H80& Or (Code And &H3F&))
  ElseIf Code < &H10000& Then
    Utf8Hex = HexByte(&HE0& Or (Code \ &H1000&)) & HexByte(&H80& Or ((Code \ &H40&) And &H3F&)) & HexByte(&H80& Or (Code And &H3F&))
  Else
    Utf8Hex = HexByte(&HF0& Or (Code \ &H40000&)) & HexByte(&H80& Or ((Code \ &H1000&) And &H3F&)) & HexByte(&H80& Or ((Code \ &H40&) And &H3F&)) & HexByte(&H80& Or (Code And &H3F&))
  End If
End Function

Function HexByte(Value)
  HexByte = Right("0" & Hex(Value), 2)
End Function

' The pattern of a LIKE condition as a text literal. Where LIKE reads a
' backslash as its escape, the pattern names another escape character and
' doubles it where it stands, so that a backslash matches itself; "%" and
' "_" stay wildcards.
Function SqlLikePattern(Pattern)
  If SqlLikeEscape = "" Then
    SqlLikePattern = SqlLiteral(Pattern, "TEXT")
  Else
    SqlLikePattern = SqlLiteral(Replace(Pattern, SqlLikeEscape, SqlLikeEscape & SqlLikeEscape), "TEXT") & " ESCAPE '" & SqlLikeEscape & "'"
  End If
End Function

' The column of a search's LIKE condition on PostgreSQL, whose enum, json
' and other types that are no string type have no LIKE: such a column is
' compared as its text. A column of a string type (text, character(n),
' citext, a domain over one) keeps its own LIKE, so a search on it finds
' what it found (citext's ignores case, character(n)'s sees the padding).
' A yes/no column (or a domain over one) is compared as the 1 or 0 that the
' pages show of it, not as its text true or false. The server names the
' column's type; a column it cannot name stands as it is, and the search
' then says what the server says of it.
Function SqlLikeColumn(Conn, TableSql, ColumnSql)
  Dim rsKind, Kind
  On Error Resume Next
  SqlLikeColumn = ColumnSql
  Set rsKind = Nothing
  Set rsKind = Conn.Execute("SELECT CASE typcategory WHEN 'S' THEN 0 WHEN 'B' THEN 2 ELSE 1 END AS OtherKind FROM pg_type WHERE oid = pg_typeof((SELECT " & ColumnSql & " FROM " & TableSql & " LIMIT 1))")
  If rsKind Is Nothing Then
    Err.Clear
    Exit Function
  End If
  Kind = 0
  If Not rsKind.EOF Then Kind = CLng(rsKind("OtherKind"))
  ' An answer that cannot be read leaves Kind as it was: a failed
  ' expression would take the first branch of a Select Case.
  Select Case Kind
  Case 1
    SqlLikeColumn = "CAST(" & ColumnSql & " AS text)"
  Case 2
    SqlLikeColumn = "CAST(CAST(" & ColumnSql & " AS integer) AS text)"
  End Select
  rsKind.Close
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

' True when the value holds no control character but tab, line feed and
' carriage return. A NUL in a statement's text makes some drivers end the
' whole server process; no text typed into a form holds the others.
Function IsControlFree(TheValue)
  Dim TmpStr, Code
  IsControlFree = False
  If IsArray(TheValue) Or IsObject(TheValue) Then Exit Function
  TmpStr = "" & TheValue
  For Code = 0 To 31
    If Code <> 9 And Code <> 10 And Code <> 13 Then
      If InStr(TmpStr, Chr(Code)) > 0 Then Exit Function
    End If
  Next
  If InStr(TmpStr, Chr(127)) > 0 Then Exit Function
  IsControlFree = True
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
  HtmlText = CodePageSafe(Replace(TmpStr, "'", "&#39;"), "html")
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
  JsText = CodePageSafe(Replace(TmpStr, "&", "\x26"), "js")
End Function

' A query-string value: the Windows-1252 bytes of the text percent-encoded,
' all but letters and digits, a blank as "+". A character the code page
' lacks goes as the reference a Windows-1252 form sends for it ("&#N;"),
' which the page reading the address turns back into the character.
Function UrlText(TheValue)
  Dim TmpStr, i, Code, Out
  UrlText = ""
  If IsNull(TheValue) Then Exit Function
  TmpStr = CodePageSafe(CStr(TheValue), "html")
  Out = ""
  For i = 1 To Len(TmpStr)
    Code = CodePageByte(AscW(Mid(TmpStr, i, 1)) And &HFFFF&)
    If (Code >= 48 And Code <= 57) Or (Code >= 65 And Code <= 90) Or (Code >= 97 And Code <= 122) Then
      Out = Out & Mid(TmpStr, i, 1)
    ElseIf Code = 32 Then
      Out = Out & "+"
    Else
      Out = Out & "%" & Right("0" & Hex(Code), 2)
    End If
  Next
  UrlText = Out
End Function

' The name under which this application keeps a value in the visitor's
' session: the application's address, a colon and the value's name, as
' "/shop/orders:CurRec". The address is this page's own less its ending
' (form.asp, list.asp, ...), so the pages of one application agree, while
' another application in the same folder, or a copy of this one in another
' folder, keeps its values apart.
Function AppKey(Name)
 Dim Address, Ending
 Address = CStr(Request.ServerVariables("SCRIPT_NAME") & "")
 For Each Ending In Split("formprint.asp form.asp list.asp search.asp sql.asp")
  If LCase(Right(Address, Len(Ending))) = Ending Then
   Address = Left(Address, Len(Address) - Len(Ending))
   Exit For
  End If
 Next
 AppKey = Address & ":" & Name
End Function

' The session name of a field's value (the record shown, what was typed):
' a name space of its own beside the page's own values, so that a column
' named CurRec, Err, Description or sqltoken neither reads nor overwrites
' the page's position, error or token. No name of the page's own holds a
' colon.
Function FieldKey(Name)
 FieldKey = AppKey("field:" & Name)
End Function

' The token that every form which changes data posts back, one per session:
' a random GUID from the server's Scriptlet.TypeLib component. Without it
' there is no strong random source: the token stays empty and no command
' that changes data is taken (TokenMissingText says why).
Const TokenMissingText = "This server has no strong random source (the component Scriptlet.TypeLib is missing), so no command that changes data is carried out."

Function SessionToken()
 Dim t
 If Len(Session(AppKey("sqltoken"))) <> 36 Then
  t = ""
  On Error Resume Next
  t = CStr(Server.CreateObject("Scriptlet.TypeLib").Guid)
  Err.Clear
  t = Mid(t, 2, 36)
  If Len(t) = 36 Then Session(AppKey("sqltoken")) = t
 End If
 SessionToken = CStr(Session(AppKey("sqltoken")) & "")
End Function

' True for a POST that sent this session's token.
Function TokenPosted(SentToken)
 TokenPosted = False
 If UCase(Request.ServerVariables("REQUEST_METHOD")) <> "POST" Then Exit Function
 If Len(SessionToken()) <> 36 Then Exit Function
 If CStr(SentToken & "") = SessionToken() Then TokenPosted = True
End Function

' True for a post of a plain form. A multipart post (the picture upload) is
' read whole by FileUpload, so its fields are never read from Request.Form.
Function IsFormPost()
 IsFormPost = False
 If UCase(Request.ServerVariables("REQUEST_METHOD")) <> "POST" Then Exit Function
 If InStr(LCase(Request.ServerVariables("CONTENT_TYPE") & ""), "multipart/") = 1 Then Exit Function
 IsFormPost = True
End Function

' True when a command that changes data came from this application's own
' form: a form post that carries the session's token.
Function CommandTokenOk()
 CommandTokenOk = False
 If IsFormPost() Then CommandTokenOk = TokenPosted(Request.Form("RequestToken"))
End Function

' Why a command that changes data was not carried out.
Function TokenRefusalText()
 If Len(SessionToken()) <> 36 Then
  TokenRefusalText = TokenMissingText
 Else
  TokenRefusalText = "This command changes data and is taken only from a form of this application; nothing was changed."
 End If
End Function

' A request value from where its form sends it: the fields of a form post,
' else (or when the post has no such field) the query string; as the
' visitor typed it (PostedText).
Function RequestValue(Name)
 RequestValue = PostedText(RequestSent(Name))
End Function

' The request value as the browser sent it.
Function RequestSent(Name)
 RequestSent = Empty
 If IsFormPost() Then RequestSent = Request.Form(Name)
 If IsEmpty(RequestSent) Then RequestSent = Request.QueryString(Name)
End Function

' True when the browser sent back a shown text as it was shown, though what
' it sends is not the text itself: a reference such as "&#321;" in the text
' reads back as the character; a one-line input (Control "line") drops every
' line break, as browsers strip them from its value; a text area (Control
' "area") drops a line break at its start and, like every other control,
' sends each line break as CR LF. Only this tells that the visitor left the
' text as it was.
Function SentAsShown(Name, ShownValue, Control)
 Dim Back
 SentAsShown = False
 If VarType(ShownValue) <> 8 Then Exit Function
 If InStr(ShownValue, "&#") = 0 And InStr(ShownValue, vbCr) = 0 And InStr(ShownValue, vbLf) = 0 Then Exit Function
 Back = Replace(Replace(SentText(ShownValue), vbCrLf, vbLf), vbCr, vbLf)
 If Control = "line" Then
  Back = Replace(Back, vbLf, "")
 Else
  If Control = "area" And Left(Back, 1) = vbLf Then Back = Mid(Back, 2)
  Back = Replace(Back, vbLf, vbCrLf)
 End If
 SentAsShown = (Trim(CStr(RequestSent(Name) & "")) = Trim(Back))
End Function

' A record's key in a statement: a text key exactly as stored (a blank
' before or after it names another record), any other as its type's literal.
Function SqlKeyLiteral(TheKey, TypeWord)
  Select Case UCase(Trim("" & TypeWord))
  Case "NUMBER", "CURRENCY", "DATETIME", "BOOLEAN"
    SqlKeyLiteral = SqlLiteral(TheKey, TypeWord)
  Case Else
    SqlKeyLiteral = SqlTextLiteral(TheKey)
  End Select
End Function

' The number a key value holds as text, "" for none, whatever type the
' driver hands it over in: a BIGINT or an unsigned column comes as a type
' of its own, read by its text.
Function KeyNumberText(TheValue)
  Dim TmpStr, NumberPattern
  KeyNumberText = NumberText(TheValue)
  If KeyNumberText <> "" Or VarType(TheValue) = 8 Then Exit Function
  If IsNull(TheValue) Or IsEmpty(TheValue) Or IsArray(TheValue) Then Exit Function
  On Error Resume Next
  TmpStr = ""
  TmpStr = Replace(CStr(TheValue), Mid(CStr(1.5), 2, 1), ".")
  On Error GoTo 0
  Set NumberPattern = New RegExp
  NumberPattern.Pattern = "^[+-]?[0-9]+(\.[0-9]+)?(E[+-][0-9]+)?$"
  If NumberPattern.Test(TmpStr) Then KeyNumberText = TmpStr
End Function

' A number text of NumberText in one form per number, so that texts compare
' exactly, however long: no plus sign, no leading zeros, no trailing zeros
' after the point, no sign on zero ("+09.50" gives "9.5"). The zeros go in
' one step each: a key of many zeros costs no more than its length.
Function PlainNumber(t)
  Dim Sign, Whole, Fraction, p, Zeros
  PlainNumber = t
  If t = "" Or InStr(t, "E") > 0 Then Exit Function
  Sign = ""
  If Left(t, 1) = "-" Then Sign = "-"
  If Left(t, 1) = "-" Or Left(t, 1) = "+" Then t = Mid(t, 2)
  p = InStr(t, ".")
  If p > 0 Then
    Whole = Left(t, p - 1)
    Fraction = Mid(t, p + 1)
  Else
    Whole = t
    Fraction = ""
  End If
  Set Zeros = New RegExp
  Zeros.Pattern = "^0+"
  Whole = Zeros.Replace(Whole, "")
  If Whole = "" Then Whole = "0"
  ' The fraction's trailing zeros, as leading zeros of its reverse.
  Fraction = StrReverse(Zeros.Replace(StrReverse(Fraction), ""))
  If Fraction <> "" Then Whole = Whole & "." & Fraction
  If Whole = "0" Then Sign = ""
  PlainNumber = Sign & Whole
End Function

' What a key is compared by: a number key by its number in one form ("09",
' "+9" and "9.0" name the record 9; "" when it is no number), any other
' key by its text exactly as it stands. Worked out once for the key asked
' for, then for each record's key.
Function KeyMatchText(TheKey, TypeWord)
  KeyMatchText = ""
  If IsNull(TheKey) Or IsEmpty(TheKey) Or IsArray(TheKey) Then Exit Function
  Select Case UCase(Trim("" & TypeWord))
  Case "NUMBER", "CURRENCY"
    KeyMatchText = PlainNumber(KeyNumberText(TheKey))
  Case Else
    On Error Resume Next
    KeyMatchText = CStr(TheKey)
  End Select
End Function

' True when two key texts of KeyMatchText (of the key type TypeWord) name
' the same record. A number that only a number value writes with an
' exponent is compared by value; a text key only by its text ("1E2" and
' "10E1" are two records). Leaves no error behind for the caller.
Function SameKey(a, b, TypeWord)
  On Error Resume Next
  SameKey = False
  If a = "" Or b = "" Then Exit Function
  If a = b Then
    SameKey = True
  ElseIf InStr(a, "E") > 0 Or InStr(b, "E") > 0 Then
    Select Case UCase(Trim("" & TypeWord))
    Case "NUMBER", "CURRENCY"
      SameKey = (CDbl(Replace(a, ".", Mid(CStr(1.5), 2, 1))) = CDbl(Replace(b, ".", Mid(CStr(1.5), 2, 1))))
    End Select
  End If
  Err.Clear
End Function

' True while the record set stands on a record whose key is not the one
' Wanted names (KeyMatchText of the key asked for); the key column is not
' read once the records are exhausted.
Function KeyDiffers(rs, KeyName, Wanted, TypeWord)
  On Error Resume Next
  KeyDiffers = False
  If rs.EOF Then Exit Function
  KeyDiffers = True
  KeyDiffers = (SameKey(KeyMatchText(rs(KeyName), TypeWord), Wanted, TypeWord) <> True)
End Function

' True when a key can name a record: neither empty nor absent (that names no
' record, or every record without a key), of its type, and without a
' control character (see IsControlFree). A key of blanks is a key.
Function IsKeyValid(TheKey, TypeWord)
  On Error Resume Next
  IsKeyValid = False
  If IsNull(TheKey) Or IsEmpty(TheKey) Or IsArray(TheKey) Or IsObject(TheKey) Then Exit Function
  If CStr(TheKey) = "" Then Exit Function
  If IsSqlValueOk(TheKey, TypeWord) <> True Then Exit Function
  IsKeyValid = (IsControlFree(TheKey) = True)
End Function

' What the database finds for a key asked for (LookUpKey). Outcome is
' "found" (one record), "several" (Count records), "none", "invalid" (no
' key of its type: looked for by no statement) or "refused" (the server
' refused the look-up, or lost the connection: ErrorNumber and Message are
' its own). StoredKey is the key, as the database stores it, of the record
' found; of several, the one stored exactly as asked, else the first; Null
' for none. StoredValue is that record's value of the column asked for too.
Class KeyLookUp
  Public Outcome
  Public StoredKey
  Public StoredValue
  Public Count
  Public ErrorNumber
  Public Message
  Private Sub Class_Initialize()
    Outcome = "none"
    StoredKey = Null
    StoredValue = Null
    Count = 0
    ErrorNumber = 0
    Message = ""
  End Sub
End Class

' The records the database finds for the key asked for (TheKey, of the type
' TypeWord) by its own comparison: a case-insensitive or blank-padding column
' finds "abc" for "ABC" or "abc ", and a fixed-width one hands its key back
' padded. One statement, whatever the table's size; none for an invalid key.
Function LookUpKey(Conn, QuotedTable, QuotedKey, TheKey, TypeWord)
  Set LookUpKey = LookUpKeyWith(Conn, QuotedTable, QuotedKey, TheKey, TypeWord, "")
End Function

' LookUpKey, with the value of one more column (quoted; "" for none) of the
' record found. Every look-up of a record by its key is this one: its
' failure is an outcome, never an error left for the page.
Function LookUpKeyWith(Conn, QuotedTable, QuotedKey, TheKey, TypeWord, QuotedColumn)
  Dim Look, Rs, Wanted, Sql, AtEnd, Stored, Exact
  Set Look = New KeyLookUp
  Set LookUpKeyWith = Look
  If IsKeyValid(TheKey, TypeWord) <> True Then
    Look.Outcome = "invalid"
    Exit Function
  End If
  On Error Resume Next
  Err.Clear
  Wanted = KeyMatchText(TheKey, TypeWord)
  Sql = "SELECT " & QuotedKey & " AS StoredKey"
  If QuotedColumn <> "" Then Sql = Sql & ", " & QuotedColumn & " AS StoredValue"
  Sql = Sql & " FROM " & QuotedTable & " WHERE " & QuotedKey & " = " & SqlKeyLiteral(TheKey, TypeWord)
  Set Rs = Conn.Execute(Sql)
  Exact = False
  AtEnd = True
  If Err.Number = 0 Then AtEnd = Rs.EOF
  ' (An error in a loop's condition would enter the loop: the test is a
  ' value set before.)
  Do While Err.Number = 0 And AtEnd = False
    Stored = Rs.Fields(0).Value
    If Err.Number = 0 Then
      Look.Count = Look.Count + 1
      If Look.Count = 1 Or (Exact = False And SameKey(KeyMatchText(Stored, TypeWord), Wanted, TypeWord) = True) Then
        Exact = (SameKey(KeyMatchText(Stored, TypeWord), Wanted, TypeWord) = True)
        Look.StoredKey = Stored
        If QuotedColumn <> "" Then Look.StoredValue = Rs.Fields(1).Value
      End If
      Rs.MoveNext
      AtEnd = True
      AtEnd = Rs.EOF
    End If
  Loop
  If Err.Number <> 0 Then
    KeepLookUpRefusal Look
  ElseIf Look.Count = 1 Then
    Look.Outcome = "found"
  ElseIf Look.Count > 1 Then
    Look.Outcome = "several"
  End If
  Rs.Close
  Err.Clear
End Function

' The pending error as the refusal of a look-up, which then found nothing.
Sub KeepLookUpRefusal(Look)
  Look.Outcome = "refused"
  Look.ErrorNumber = Err.Number
  Look.Message = Err.Description
  Look.StoredKey = Null
  Look.StoredValue = Null
  Err.Clear
End Sub

' True when the table (quoted) has a row whose key column (quoted) holds
' the key literal.
Function RecordThere(Conn, QuotedTable, QuotedKey, KeyLiteralText)
  Dim Rs
  RecordThere = True
  Set Rs = Conn.Execute("SELECT Count(*) AS RecordsThere FROM " & QuotedTable & " WHERE " & QuotedKey & " = " & KeyLiteralText)
  RecordThere = (CLng(Rs("RecordsThere")) > 0)
  Rs.Close
End Function

' What a write to the record of a key did (WriteKeyRecord). Outcome is
' "done"; "none" (the record is not there: deleted meanwhile, or the key
' names none); "several" (it reached Rows records, not one; Undone tells
' whether the database undid it); "kept" (a write the database skipped:
' the record is still there); or "refused" (ErrorNumber and Message are
' the server's).
Class KeyWrite
  Public Outcome
  Public Rows
  Public Undone
  Public ErrorNumber
  Public Message
  Private Sub Class_Initialize()
    Outcome = "done"
    Rows = -1
    Undone = False
    ErrorNumber = 0
    Message = ""
  End Sub
End Class

' Runs a statement that changes the one record a look-up found for a key
' (KeyLiteralText, the key's literal), in a transaction: a statement that
' reaches more than one record (one that got the key since the look-up) is
' rolled back where the database can. A statement that changes no row may
' have found its record as it was (a database that counts only rows whose
' values changed), so the record is looked for; where the statement changes
' its record whatever it holds (Changes: a delete, a new name), a record
' still there was kept by the database (a rule or a trigger of its own).
' Whatever the server refuses is an outcome, never an error left for the
' page.
Function WriteKeyRecord(Conn, Sql, QuotedTable, QuotedKey, KeyLiteralText, Changes)
  Dim Written, InTransaction, Affected, There
  Set Written = New KeyWrite
  Set WriteKeyRecord = Written
  On Error Resume Next
  Err.Clear
  Conn.BeginTrans
  ' A database without transactions writes at once.
  InTransaction = (Err.Number = 0)
  Err.Clear
  Affected = -1
  Conn.Execute Sql, Affected
  If Err.Number <> 0 Then
    KeepWriteRefusal Written
    If InTransaction Then Conn.RollbackTrans
    Err.Clear
    Exit Function
  End If
  Written.Rows = Affected
  If Affected > 1 Then
    Written.Outcome = "several"
    If InTransaction Then
      Conn.RollbackTrans
      Written.Undone = (Err.Number = 0)
      Err.Clear
      If Written.Undone Then Written.Undone = (TransactionsKept(Conn, QuotedTable) = True)
    End If
    Err.Clear
    Exit Function
  End If
  If InTransaction Then
    Conn.CommitTrans
    If Err.Number <> 0 Then
      KeepWriteRefusal Written
      Conn.RollbackTrans
      Err.Clear
      Exit Function
    End If
  End If
  If Affected <> 0 Then Exit Function
  There = True
  There = RecordThere(Conn, QuotedTable, QuotedKey, KeyLiteralText)
  If Err.Number <> 0 Then
    KeepWriteRefusal Written
  ElseIf There = False Then
    Written.Outcome = "none"
  ElseIf Changes = True Then
    Written.Outcome = "kept"
  End If
  Err.Clear
End Function

' The pending error as the refusal of a write.
Sub KeepWriteRefusal(Written)
  Written.Outcome = "refused"
  Written.ErrorNumber = Err.Number
  Written.Message = Err.Description
End Sub

' False when the database says that the table keeps no transactions (a
' MySQL table of MyISAM, whose rollback leaves a change as it is), or does
' not say: a check it refuses proves no undo.
Function TransactionsKept(Conn, QuotedTable)
  Dim Rs
  TransactionsKept = True
  If SqlTransactionsCheck = "" Then Exit Function
  On Error Resume Next
  TransactionsKept = False
  Set Rs = Conn.Execute(SqlTransactionsCheck & SqlTextLiteral(SqlBareName(QuotedTable)))
  If Err.Number = 0 Then
    If Not Rs.EOF Then TransactionsKept = (UCase(Trim("" & Rs.Fields(0).Value)) = "YES")
    Rs.Close
  End If
  Err.Clear
End Function

' A name as SqlName quoted it, unquoted again.
Function SqlBareName(QuotedName)
  Dim TmpStr
  TmpStr = "" & QuotedName
  If Left(TmpStr, Len(SqlNameOpen)) = SqlNameOpen And Right(TmpStr, Len(SqlNameClose)) = SqlNameClose And Len(TmpStr) >= Len(SqlNameOpen) + Len(SqlNameClose) Then
    TmpStr = Mid(TmpStr, Len(SqlNameOpen) + 1, Len(TmpStr) - Len(SqlNameOpen) - Len(SqlNameClose))
    If SqlNameClose <> "" Then TmpStr = Replace(TmpStr, SqlNameClose & SqlNameClose, SqlNameClose)
  End If
  SqlBareName = TmpStr
End Function

' True when the database found the key asked for under another spelling of
' the stored key ("abc" for "ABC", "x" for "x " where blanks pad).
Function KeyFoundOtherwise(StoredKey, TheKey, TypeWord)
  KeyFoundOtherwise = False
  If IsNull(StoredKey) Then Exit Function
  KeyFoundOtherwise = (SameKey(KeyMatchText(StoredKey, TypeWord), KeyMatchText(TheKey, TypeWord), TypeWord) <> True)
End Function

' A key as a message shows it: each control character as its visible
' symbol (U+2400 on, U+2421 for DEL), so that no message carries one raw.
Function KeyShownText(TheKey)
  Dim TmpStr, Code
  KeyShownText = ""
  If IsArray(TheKey) Or IsObject(TheKey) Then Exit Function
  TmpStr = "" & TheKey
  For Code = 0 To 31
    If InStr(TmpStr, Chr(Code)) > 0 Then TmpStr = Replace(TmpStr, Chr(Code), ChrW(&H2400 + Code))
  Next
  KeyShownText = Replace(TmpStr, Chr(127), ChrW(&H2421))
End Function

' The text that says no record has the key.
Function RecordNotFoundText(KeyName, TheKey)
  RecordNotFoundText = "Record not found: no record has the " & KeyName & " " & KeyShownText(TheKey) & ". It may have been deleted."
End Function

' The text that says the record of the stored key was deleted.
Function RecordDeletedText(KeyName, StoredKey)
  RecordDeletedText = "Record deleted: the record with the " & KeyName & " " & KeyShownText(StoredKey) & " was deleted."
End Function

' The text that refuses a key that is not one of the key's type.
Function InvalidKeyText(KeyName)
  InvalidKeyText = "The value of the field " & KeyName & " is not a valid key"
End Function

' The text that refuses a command whose key names several records.
Function SeveralRecordsText(KeyName, TheKey, Count)
  SeveralRecordsText = "Nothing was changed: " & Count & " records share the " & KeyName & " " & KeyShownText(TheKey) & ". The key must be unique to name one record."
End Function

' The text in place of a record whose look-up the database did not answer.
Function LookUpRefusedText(KeyName, TheKey)
  LookUpRefusedText = "The record with the " & KeyName & " " & KeyShownText(TheKey) & " could not be looked up."
End Function

' The words for a record whose walk after a command the server refused:
' what the command did stands (Saved: it saved the record).
Function NotLookedUpAgainText(KeyName, TheKey, Saved, Message)
  NotLookedUpAgainText = "The record with the " & KeyName & " " & KeyShownText(TheKey)
  If Saved Then NotLookedUpAgainText = NotLookedUpAgainText & " was saved, but"
  NotLookedUpAgainText = NotLookedUpAgainText & " could not be looked up again: " & Message
End Function

' The text of a new record whose key is to be typed and was not.
Function NewKeyMissingText(KeyName)
  NewKeyMissingText = "The new record needs a key: enter a value in the field " & KeyName
End Function

' The words for a look-up that found no one record: "" when it found one.
Function KeyLookUpText(Look, KeyName, TheKey)
  KeyLookUpText = ""
  Select Case Look.Outcome
  Case "none"
    KeyLookUpText = RecordNotFoundText(KeyName, TheKey)
  Case "several"
    KeyLookUpText = SeveralRecordsText(KeyName, TheKey, Look.Count)
  Case "invalid"
    KeyLookUpText = InvalidKeyText(KeyName)
  Case "refused"
    KeyLookUpText = LookUpRefusedText(KeyName, TheKey)
  End Select
End Function

' The words for a write that did not change the one record of its key ("" when
' it did); Verb says what it does to a record ("changed", "deleted").
Function KeyWriteText(Written, KeyName, TheKey, Verb)
  KeyWriteText = ""
  Select Case Written.Outcome
  Case "none"
    KeyWriteText = RecordNotFoundText(KeyName, TheKey)
  Case "several"
    If Written.Undone Then
      KeyWriteText = "Nothing was " & Verb & ": " & Written.Rows & " records had the " & KeyName & " " & KeyShownText(TheKey) & " (another record got that key meanwhile), so the change was undone. The key must be unique to name one record."
    Else
      KeyWriteText = Written.Rows & " records with the " & KeyName & " " & KeyShownText(TheKey) & " were " & Verb & ", not one, and the database could not undo it. The key must be unique to name one record."
    End If
  Case "refused"
    KeyWriteText = "The record with the " & KeyName & " " & KeyShownText(TheKey) & " could not be " & Verb & "."
  Case "kept"
    KeyWriteText = "Nothing was " & Verb & ": the database kept the record with the " & KeyName & " " & KeyShownText(TheKey) & " as it was."
  End Select
End Function

' Leaves the outcome of a look-up that found no one record for the page's
' error block: the server's own message when it refused, else the words.
Sub KeepKeyLookUp(Look, KeyName, TheKey)
  KeepKeyOutcome Look.Outcome = "refused", Look.ErrorNumber, Look.Message, KeyLookUpText(Look, KeyName, TheKey)
End Sub

' The same for a write that did not change the one record of its key.
Sub KeepKeyWrite(Written, KeyName, TheKey, Verb)
  KeepKeyOutcome Written.Outcome = "refused", Written.ErrorNumber, Written.Message, KeyWriteText(Written, KeyName, TheKey, Verb)
End Sub

Sub KeepKeyOutcome(ServerRefused, ErrorNumber, Message, Words)
  If ServerRefused And ErrorNumber <> 0 Then
    Session(AppKey("Err")) = ErrorNumber
    Session(AppKey("Description")) = Message
  Else
    Session(AppKey("Err")) = vbObjectError + 513
    Session(AppKey("Description")) = Words
  End If
End Sub

' The pages are Windows-1252. A character the code page lacks travels as a
' numeric character reference both ways: written so by the encoders, sent
' so by a browser's form, and read back as the character.

' A value as the visitor typed it. A Windows-1252 page's form sends each
' character the code page lacks as a reference "&#N;"; such a reference (or
' "&#xH;") becomes the character again, above U+FFFF a surrogate pair. A
' reference to a character the code page holds is no browser's and stays
' as typed; so does a typed reference to one it lacks, which no server can
' tell from the browser's. Empty, Null and numbers pass unchanged.
Function PostedText(TheValue)
  Dim TmpStr, Refs, Found, Digits, Code, i, Pos, Out, Part
  TmpStr = TheValue
  PostedText = TmpStr
  If VarType(TmpStr) <> 8 Then Exit Function
  If InStr(TmpStr, "&#") = 0 Then Exit Function
  Set Refs = New RegExp
  Refs.Global = True
  Refs.Pattern = "&#([0-9]{1,7}|[xX][0-9A-Fa-f]{1,6});"
  Set Found = Refs.Execute(TmpStr)
  Out = ""
  Part = ""
  Pos = 1
  For i = 0 To Found.Count - 1
    Digits = Mid(Found.Item(i).Value, 3, Found.Item(i).Length - 3)
    Code = CodeOfDigits(Digits)
    If Code > 0 And Code <= &H10FFFF And (Code < &HD800& Or Code > &HDFFF&) And CodePageByte(Code) < 0 Then
      Part = Part & Mid(TmpStr, Pos, Found.Item(i).FirstIndex + 1 - Pos) & CodePointText(Code)
      Pos = Found.Item(i).FirstIndex + Found.Item(i).Length + 1
      JoinPart Out, Part
    End If
  Next
  PostedText = Out & Part & Mid(TmpStr, Pos)
End Function

' The text as a Windows-1252 browser sends it back: each character the code
' page lacks as "&#N;".
Function SentText(TheValue)
  SentText = ""
  If IsNull(TheValue) Then Exit Function
  SentText = CodePageSafe(CStr(TheValue), "html")
End Function

' A text built piece by piece grows in a part that joins the whole once it
' is long, so that a long text costs no more than a few copies of itself.
Sub JoinPart(Whole, Part)
  If Len(Part) > 4000 Then
    Whole = Whole & Part
    Part = ""
  End If
End Sub

' The number of a reference's digits: decimal, or hexadecimal after "x".
Function CodeOfDigits(Digits)
  Dim i
  If LCase(Left(Digits, 1)) <> "x" Then
    CodeOfDigits = CLng(Digits)
    Exit Function
  End If
  CodeOfDigits = 0
  For i = 2 To Len(Digits)
    CodeOfDigits = CodeOfDigits * 16 + InStr(1, "0123456789ABCDEF", Mid(Digits, i, 1), 1) - 1
  Next
End Function

' The text of a code point: one character, or a surrogate pair above U+FFFF.
Function CodePointText(Code)
  If Code < &H10000& Then
    CodePointText = ChrW(Code)
  Else
    CodePointText = ChrW(&HD800& + (Code - &H10000&) \ 1024) & ChrW(&HDC00& + ((Code - &H10000&) Mod 1024))
  End If
End Function

' The characters of bytes 128 to 159 of Windows-1252, in byte order, as
' UTF-16 units; the bytes 160 to 255 are the characters of the same number.
Const CodePageHighUnits = ",20AC,0081,201A,0192,201E,2026,2020,2021,02C6,2030,0160,2039,0152,008D,017D,008F,0090,2018,2019,201C,201D,2022,2013,2014,02DC,2122,0161,203A,0153,009D,017E,0178,"

' The Windows-1252 byte of a UTF-16 unit or code point, -1 when the code
' page lacks it.
Function CodePageByte(Code)
  Dim Pos
  CodePageByte = -1
  If Code < 0 Or Code > &HFFFF& Then Exit Function
  If Code < 128 Or (Code >= 160 And Code <= 255) Then
    CodePageByte = Code
    Exit Function
  End If
  Pos = InStr(CodePageHighUnits, "," & Right("000" & Hex(Code), 4) & ",")
  If Pos > 0 Then CodePageByte = 128 + (Pos - 1) \ 5
End Function

' What a Windows-1252 page cannot hold: a surrogate pair (one character), a
' lone surrogate, or any other character outside the code page. Made once.
Dim CodePageGapPattern
Function CodePageGaps()
  Dim Units
  If Not IsObject(CodePageGapPattern) Then
    Units = Replace(Mid(CodePageHighUnits, 2, Len(CodePageHighUnits) - 2), ",", "\u")
    Set CodePageGapPattern = New RegExp
    CodePageGapPattern.Global = True
    CodePageGapPattern.Pattern = "[\uD800-\uDBFF][\uDC00-\uDFFF]|[^\x00-\x7F\xA0-\xFF\u" & Units & "]"
  End If
  Set CodePageGaps = CodePageGapPattern
End Function

' The text with every character that a Windows-1252 page cannot hold
' written in the given form: "html" a numeric reference of its code point,
' "js" a \uXXXX escape per UTF-16 unit. Every other character stays.
Function CodePageSafe(TheText, Form)
  Dim Gaps, Found, i, Pos, Out, Part, Unit, Code
  Set Gaps = CodePageGaps()
  Set Found = Gaps.Execute(TheText)
  If Found.Count = 0 Then
    CodePageSafe = TheText
    Exit Function
  End If
  Out = ""
  Part = ""
  Pos = 1
  For i = 0 To Found.Count - 1
    Part = Part & Mid(TheText, Pos, Found.Item(i).FirstIndex + 1 - Pos)
    Unit = AscW(Found.Item(i).Value) And &HFFFF&
    If Form = "js" Then
      Part = Part & "\u" & Right("000" & Hex(Unit), 4)
      If Found.Item(i).Length = 2 Then Part = Part & "\u" & Right("000" & Hex(AscW(Mid(Found.Item(i).Value, 2, 1)) And &HFFFF&), 4)
    Else
      Code = Unit
      If Found.Item(i).Length = 2 Then Code = &H10000& + (Unit - &HD800&) * 1024 + ((AscW(Mid(Found.Item(i).Value, 2, 1)) And &HFFFF&) - &HDC00&)
      Part = Part & "&#" & Code & ";"
    End If
    Pos = Found.Item(i).FirstIndex + Found.Item(i).Length + 1
    JoinPart Out, Part
  Next
  CodePageSafe = Out & Part & Mid(TheText, Pos)
End Function

' #m/d/yyyy hh:mm:ss#
Function SqlDate(DateToConvert)
  Dim TheDate
  TheDate = DateOrDefault(DateToConvert)
  SqlDate = "#" & Month(TheDate) & "/" & Day(TheDate) & "/" & YearText(TheDate) & " " & TimeText(TheDate) & "#"
End Function

' SHA-256 of a text, each character taken as its Windows-1252 byte; the
' digest as 64 lower-case hexadecimal digits. It runs over request values
' of any length (the picture name of a long key), so its loops call no
' function: a call costs the engine more than the arithmetic around it
' (some engines look every name up anew). Words are signed 32-bit Longs: the
' language has neither unsigned words nor shift operators, so sums are made
' in Doubles and brought back into the word's range by comparisons, and
' each rotation is written out with the powers of two of its count.

' The byte of a character: its place among the characters of bytes 128 to
' 255, else its ASCII code; "?" for anything else, as the page's bytes have.
Function ShaByteOf(ch)
    Dim p
    p = InStr(1, "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡¢£¤¥¦§¨©ª«¬­®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ", ch, 0)
    If p > 0 Then
        ShaByteOf = 127 + p
    Else
        p = Asc(ch)
        If p < 0 Or p > 127 Then p = 63
        ShaByteOf = p
    End If
End Function

Function Sha256Hex(text)
    Dim m, n, i, Plain
    Set Plain = New RegExp
    Plain.Pattern = "^[a-z0-9-]+$"
    If Plain.Test(text) Then
        ' Lower-case letters, digits and "-" (a picture name): each becomes
        ' its code and "," by one replacement for every one of them, the
        ' digits by way of capitals so that no code is replaced again.
        m = text
        For i = 0 To 9
            m = Replace(m, Chr(48 + i), Chr(65 + i))
        Next
        For i = 97 To 122
            m = Replace(m, Chr(i), i & ",")
        Next
        m = Replace(m, "-", "45,")
        For i = 0 To 9
            m = Replace(m, Chr(65 + i), (48 + i) & ",")
        Next
        m = Split(m, ",")
        n = UBound(m)
    Else
        n = Len(text)
        ReDim m(n)
        For i = 1 To n
            m(i - 1) = ShaByteOf(Mid(text, i, 1))
        Next
    End If
    Sha256Hex = ShaOfBytes(m, n)
End Function

' The digest of the n bytes m(0) to m(n - 1) (numbers or their decimal
' texts); m is padded in place. The words used most are declared first:
' some engines find a name by its place among the declarations.
Function ShaOfBytes(m, n)
    Dim t1, t2, a, b, c, d, e, f, g, h, j, w(63), K, x, y, i, blk, total, bits, HV, result
    K = Array(&H428A2F98, &H71374491, &HB5C0FBCF, &HE9B5DBA5, &H3956C25B, &H59F111F1, _
        &H923F82A4, &HAB1C5ED5, &HD807AA98, &H12835B01, &H243185BE, &H550C7DC3, _
        &H72BE5D74, &H80DEB1FE, &H9BDC06A7, &HC19BF174, &HE49B69C1, &HEFBE4786, _
        &H0FC19DC6, &H240CA1CC, &H2DE92C6F, &H4A7484AA, &H5CB0A9DC, &H76F988DA, _
        &H983E5152, &HA831C66D, &HB00327C8, &HBF597FC7, &HC6E00BF3, &HD5A79147, _
        &H06CA6351, &H14292967, &H27B70A85, &H2E1B2138, &H4D2C6DFC, &H53380D13, _
        &H650A7354, &H766A0ABB, &H81C2C92E, &H92722C85, &HA2BFE8A1, &HA81A664B, _
        &HC24B8B70, &HC76C51A3, &HD192E819, &HD6990624, &HF40E3585, &H106AA070, _
        &H19A4C116, &H1E376C08, &H2748774C, &H34B0BCB5, &H391C0CB3, &H4ED8AA4A, _
        &H5B9CCA4F, &H682E6FF3, &H748F82EE, &H78A5636F, &H84C87814, &H8CC70208, _
        &H90BEFFFA, &HA4506CEB, &HBEF9A3F7, &HC67178F2)
    HV = Array(&H6A09E667, &HBB67AE85, &H3C6EF372, &HA54FF53A, &H510E527F, &H9B05688C, _
        &H1F83D9AB, &H5BE0CD19)
    total = ((n + 8) \ 64 + 1) * 64
    ReDim Preserve m(total - 1)
    m(n) = 128
    For i = n + 1 To total - 1
        m(i) = 0
    Next
    bits = n * 8
    For i = 1 To 4
        m(total - i) = bits Mod 256
        bits = bits \ 256
    Next
    For blk = 0 To total - 1 Step 64
        For j = 0 To 15
            i = blk + j * 4
            w(j) = (m(i) And 127) * 16777216 + m(i + 1) * 65536 + m(i + 2) * 256 + m(i + 3) Or (m(i) And 128) <> 0 And &H80000000
        Next
        ' The schedule: s0 of w(j - 15) rotates it by 7 and 18 and shifts it by
        ' 3, s1 of w(j - 2) rotates by 17 and 19 and shifts by 10. A rotation
        ' by n is the word shifted down by n, with its sign bit put back at
        ' bit 31 - n, and its low n bits moved to the top; a sum of up to
        ' seven words comes back into range by adding 2^32 once for each
        ' range it lies beyond.
        For j = 16 To 63
            x = w(j - 15)
            y = w(j - 2)
            t2 = w(j - 16) + w(j - 7) + (((x And &H7FFFFFFF) \ 128 Or (x < 0 And 16777216) Or (x And 63) * 33554432 Or (x And 64) <> 0 And &H80000000) _
                Xor ((x And &H7FFFFFFF) \ 262144 Or (x < 0 And 8192) Or (x And 131071) * 16384 Or (x And 131072) <> 0 And &H80000000) _
                Xor ((x And &H7FFFFFFF) \ 8 Or (x < 0 And 268435456))) _
                + (((y And &H7FFFFFFF) \ 131072 Or (y < 0 And 16384) Or (y And 65535) * 32768 Or (y And 65536) <> 0 And &H80000000) _
                Xor ((y And &H7FFFFFFF) \ 524288 Or (y < 0 And 4096) Or (y And 262143) * 8192 Or (y And 262144) <> 0 And &H80000000) _
                Xor ((y And &H7FFFFFFF) \ 1024 Or (y < 0 And 2097152)))
            w(j) = t2 + 4294967296 * ((t2 >= 2147483648) + (t2 >= 6442450944) + (t2 >= 10737418240) - (t2 < -2147483648) - (t2 < -6442450944) - (t2 < -10737418240))
        Next
        a = HV(0)
        b = HV(1)
        c = HV(2)
        d = HV(3)
        e = HV(4)
        f = HV(5)
        g = HV(6)
        h = HV(7)
        ' The rounds: S1 rotates e by 6, 11 and 25, S0 rotates a by 2, 13 and 22.
        For j = 0 To 63
            t1 = h + (((e And &H7FFFFFFF) \ 64 Or (e < 0 And 33554432) Or (e And 31) * 67108864 Or (e And 32) <> 0 And &H80000000) _
                Xor ((e And &H7FFFFFFF) \ 2048 Or (e < 0 And 1048576) Or (e And 1023) * 2097152 Or (e And 1024) <> 0 And &H80000000) _
                Xor ((e And &H7FFFFFFF) \ 33554432 Or (e < 0 And 64) Or (e And 16777215) * 128 Or (e And 16777216) <> 0 And &H80000000)) _
                + (e And f Xor (Not e) And g) + K(j) + w(j)
            t2 = t1 + (((a And &H7FFFFFFF) \ 4 Or (a < 0 And 536870912) Or (a And 1) * 1073741824 Or (a And 2) <> 0 And &H80000000) _
                Xor ((a And &H7FFFFFFF) \ 8192 Or (a < 0 And 262144) Or (a And 4095) * 524288 Or (a And 4096) <> 0 And &H80000000) _
                Xor ((a And &H7FFFFFFF) \ 4194304 Or (a < 0 And 512) Or (a And 2097151) * 1024 Or (a And 2097152) <> 0 And &H80000000)) _
                + (a And b Xor a And c Xor b And c)
            h = g
            g = f
            f = e
            e = d + t1
            e = e + 4294967296 * ((e >= 2147483648) + (e >= 6442450944) + (e >= 10737418240) - (e < -2147483648) - (e < -6442450944) - (e < -10737418240))
            d = c
            c = b
            b = a
            a = t2 + 4294967296 * ((t2 >= 2147483648) + (t2 >= 6442450944) + (t2 >= 10737418240) - (t2 < -2147483648) - (t2 < -6442450944) - (t2 < -10737418240))
        Next
        x = Array(a, b, c, d, e, f, g, h)
        For j = 0 To 7
            t2 = HV(j) + x(j)
            HV(j) = t2 + 4294967296 * ((t2 >= 2147483648) - (t2 < -2147483648))
        Next
    Next
    result = ""
    For i = 0 To 7
        result = result & LCase(Right("0000000" & Hex(HV(i)), 8))
    Next
    ShaOfBytes = result
End Function

' A file name made safe for the upload folder: no folder part, and only
' letters, digits, "_" and "-" (anything else becomes "_"), so that no name
' can leave the folder or make a file the server would run.
Function PlainFileName(TheName)
  Dim TmpStr, NamePattern
  TmpStr = "" & TheName
  TmpStr = Mid(TmpStr, InStrRev(Replace(TmpStr, "/", "\"), "\") + 1)
  Set NamePattern = New RegExp
  NamePattern.Global = True
  NamePattern.Pattern = "[^A-Za-z0-9_-]"
  PlainFileName = NamePattern.Replace(TmpStr, "_")
End Function

' The key as part of a picture name, one name for one key: lower-case
' letters and digits stay, a capital becomes "-" and its small letter
' (the file name is lower-cased on disk), and every other character "-",
' its code and "-". So no key's part holds "_" and no two keys share one.
' A request may send a key of any length: beyond a short one, the part is
' made by a replacement over the whole key for each kind of character it
' holds, not by a step for each character (the language's steps cost far
' more than its replacements).
Function PictureKeyName(TheKey)
  Dim Text, Others, Kinds, c, i
  Text = "" & TheKey
  If Len(Text) <= PictureKeyWalkMax Then
    PictureKeyName = PictureKeyWalk(Text, 1, Len(Text))
    Exit Function
  End If
  ' The characters that stay or become small letters, taken out: what is
  ' left holds every kind that becomes its code.
  Others = Text
  For i = 1 To Len(PictureKeyLetters)
    Others = Replace(Others, Mid(PictureKeyLetters, i, 1), "")
  Next
  ' "-" first: every code put in brings more of it.
  If InStr(Others, "-") > 0 Then
    Text = Replace(Text, "-", "-45-")
    Others = Replace(Others, "-", "")
  End If
  Kinds = 0
  Do While Others <> ""
    Kinds = Kinds + 1
    ' A key of very many kinds costs a step for each character instead.
    If Kinds > PictureKeyKindsMax Then
      PictureKeyName = PictureKeyWalk("" & TheKey, 1, Len("" & TheKey))
      Exit Function
    End If
    c = Left(Others, 1)
    Text = Replace(Text, c, PictureCharName(c))
    Others = Replace(Others, c, "")
  Loop
  For i = 1 To 26
    Text = Replace(Text, Mid(PictureKeyLetters, i, 1), "-" & Mid(PictureKeyLetters, i + 26, 1))
  Next
  PictureKeyName = Text
End Function

' The letters and digits, capitals first.
Const PictureKeyLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
' The longest key made step by step, and the most kinds of character made
' by replacement.
Const PictureKeyWalkMax = 100
Const PictureKeyKindsMax = 100

' PictureKeyName a character at a time, for Count characters of Text from
' First. Halves are joined, so a long key costs a few copies of itself.
Function PictureKeyWalk(Text, First, Count)
  Dim i
  If Count > 64 Then
    PictureKeyWalk = PictureKeyWalk(Text, First, Count \ 2) & PictureKeyWalk(Text, First + Count \ 2, Count - Count \ 2)
    Exit Function
  End If
  PictureKeyWalk = ""
  For i = First To First + Count - 1
    PictureKeyWalk = PictureKeyWalk & PictureCharName(Mid(Text, i, 1))
  Next
End Function

' The part of one character c.
Function PictureCharName(c)
  Dim Code
  ' An ASCII character's code is the same in every code page (Asc); any
  ' other's is its code point (AscW).
  Code = Asc(c)
  If Code < 0 Or Code > 127 Or Chr(Code) <> c Then
    Code = AscW(c)
    If Code < 0 Then Code = Code + 65536
  End If
  If (Code >= 97 And Code <= 122) Or (Code >= 48 And Code <= 57) Then
    PictureCharName = c
  ElseIf Code >= 65 And Code <= 90 Then
    PictureCharName = "-" & Chr(Code + 32)
  Else
    PictureCharName = "-" & Code & "-"
  End If
End Function

' The longest key part a picture name holds: with the time, a number and
' the extension after it the name stays within the 255 characters of a
' file name.
Const PictureKeyPartMax = 200

' The key named last, with its PictureKeyName and PictureKeyPart: one
' request names the same key more than once (the upload's name, the name
' it keeps, the delete's check), and a long key's digest is its dearest step.
Dim PictureKeyLast, PictureKeyLastName, PictureKeyLastPart

' PictureKeyName, or where that is longer than PictureKeyPartMax, its start,
' "---" (which no key's own part holds) and the SHA-256 of the whole of it:
' as long as the longest whole part, and still one for one key.
Function PictureKeyPart(TheKey)
  If IsEmpty(PictureKeyLastPart) Or PictureKeyLast <> "" & TheKey Then
    PictureKeyLast = "" & TheKey
    PictureKeyLastName = PictureKeyName(TheKey)
    PictureKeyLastPart = PictureKeyLastName
    If Len(PictureKeyLastPart) > PictureKeyPartMax Then
      PictureKeyLastPart = Left(PictureKeyLastName, PictureKeyPartMax - 67) & "---" & Sha256Hex(PictureKeyLastName)
    End If
  End If
  PictureKeyPart = PictureKeyLastPart
End Function

' The name an upload for the record with key TheKey stores its picture
' under at the time TheTime (the extension follows): the key's part, then
' month, day, year, hour, minute and second.
Function PictureUploadName(TheKey, TheTime)
  PictureUploadName = PictureKeyPart(TheKey) & "_" & Month(TheTime) & "_" & Day(TheTime) & "_" & Year(TheTime) & "_" & Hour(TheTime) & "_" & Minute(TheTime) & "_" & Second(TheTime)
End Function

' The new picture name of the record whose key is stored as StoredKey: a
' name made from the key as the request wrote it (AskedKey, "09" for the
' record 9) is made from the stored key, so that a delete through either
' finds the file.
Function PictureNameForKey(TheName, AskedKey, StoredKey)
  Dim AskedPart
  PictureNameForKey = TheName
  If "" & AskedKey = "" & StoredKey Then Exit Function
  AskedPart = PictureKeyPart(AskedKey) & "_"
  If Left("" & TheName, Len(AskedPart)) = AskedPart Then PictureNameForKey = PictureKeyPart(StoredKey) & "_" & Mid(TheName, Len(AskedPart) + 1)
End Function

' True for a name as the upload stores it for the record with key TheKey:
' PictureUploadName with the extension, and "_" and a number after it when
' that name was taken; as it stored it before long key parts had a digest,
' with the whole part; or as uploads stored it before that, the key made
' plain with month, day, year, hour and second (records still name such
' files).
Function IsUploadName(TheName, TheKey)
  Dim NamePattern, TimeAndType, WholePart
  Set NamePattern = New RegExp
  NamePattern.IgnoreCase = True
  TimeAndType = "(_[0-9]{1,2}){2}_[0-9]{4}(_[0-9]{1,2}){3}(_[0-9]+)?\.(gif|jpg|bmp)$"
  NamePattern.Pattern = "^" & PictureKeyPart(TheKey) & TimeAndType
  IsUploadName = NamePattern.Test("" & TheName)
  If IsUploadName Then Exit Function
  ' (PictureKeyPart has just made the whole part too.)
  WholePart = PictureKeyLastName
  If Len(WholePart) > PictureKeyPartMax Then
    NamePattern.Pattern = "^" & WholePart & TimeAndType
    IsUploadName = NamePattern.Test("" & TheName)
    If IsUploadName Then Exit Function
  End If
  NamePattern.Pattern = "^" & PlainFileName(TheKey) & "_[0-9]{1,2}_[0-9]{1,2}_[0-9]{4}_[0-9]{1,2}_[0-9]{1,2}\.(gif|jpg|bmp)$"
  IsUploadName = NamePattern.Test("" & TheName)
End Function

' Stores the file of a multipart form post (the part named "fileupload") in
' strPath. Returns 0 when stored, else the code of what went wrong; fills in
' the part's content type, the stored name and its size.
Function FileUpload(newfilename, strPath, strContentType, strFilename, intFileTotalBytes)
  Dim Body, ReadCount, Boundary, Delimiter, PartStart, HeaderEnd, Header, Items, i
  Dim FileItem, QuoteEnd, QuoteStart, SentName, DotAt, StoredBase, ContentStart, ContentEnd
  Dim Fso, TheFile, FullPath, Taken
  FileUpload = ""
  strContentType = ""
  strFilename = ""
  intFileTotalBytes = 0
  If UCase(Request.ServerVariables("REQUEST_METHOD")) <> "POST" Then Exit Function
  ReadCount = Request.TotalBytes
  Body = bin2str(Request.BinaryRead(ReadCount))
  If Len(Body) < Request.TotalBytes Or Len(Body) = 0 Then
    FileUpload = 1
    Exit Function
  End If
  ' The first line, with its line end, is the boundary; every later one
  ' follows a line end.
  HeaderEnd = InStr(Body, CrLf)
  If HeaderEnd < 2 Then
    FileUpload = 2
    Exit Function
  End If
  Boundary = Left(Body, HeaderEnd + 1)
  Delimiter = CrLf & Left(Boundary, Len(Boundary) - 2)
  PartStart = Len(Boundary) + 1
  Do
    HeaderEnd = InStr(PartStart, Body, CrLf)
    If HeaderEnd = 0 Then
      FileUpload = 2
      Exit Function
    End If
    Header = Mid(Body, PartStart, HeaderEnd - PartStart)
    If InStr(LCase(Header), "name=" & QU & "fileupload" & QU) > 0 Then Exit Do
    i = InStr(HeaderEnd, Body, Delimiter)
    If i = 0 Then
      FileUpload = 2
      Exit Function
    End If
    If Mid(Body, i + Len(Delimiter), 2) <> CrLf Then
      FileUpload = 2
      Exit Function
    End If
    PartStart = i + Len(Delimiter) + 2
  Loop
  ' Only the application's own form, which posts the session's token.
  If Not TokenPosted(MultipartValue(Body, "RequestToken")) Then
    FileUpload = 9
    Exit Function
  End If
  FileItem = ""
  Items = Split(Header, ";")
  For i = 0 To UBound(Items)
    If FileItem = "" And Left(LCase(Trim(Items(i))), 9) = "filename=" Then FileItem = Trim(Items(i))
  Next
  QuoteEnd = InStrRev(FileItem, QU)
  QuoteStart = 0
  If QuoteEnd > 1 Then QuoteStart = InStrRev(FileItem, QU, QuoteEnd - 1)
  If QuoteStart = 0 Then
    FileUpload = 3
    Exit Function
  End If
  SentName = Mid(FileItem, QuoteStart + 1, QuoteEnd - QuoteStart - 1)
  SentName = Mid(SentName, InStrRev(SentName, "\") + 1)
  If SentName = "" Then
    FileUpload = 3
    Exit Function
  End If
  DotAt = InStr(SentName, ".")
  Select Case LCase(Mid(SentName, DotAt + 1))
  Case "gif", "jpg", "bmp"
  Case Else
    FileUpload = 4
    Exit Function
  End Select
  If DotAt = 0 Then
    FileUpload = 4
    Exit Function
  End If
  StoredBase = PlainFileName(newfilename)
  If StoredBase = "" Then StoredBase = "picture"
  strFilename = StoredBase & Mid(SentName, DotAt)
  ' A file of that name is another upload's: this one takes the next free
  ' number instead of replacing it.
  ' (An error in a loop's condition would enter the loop: the test is a
  ' value set before.)
  Set Fso = Server.CreateObject("Scripting.FileSystemObject")
  i = 1
  Do
    Taken = False
    Taken = Fso.FileExists(LCase(strPath & strFilename))
    If Taken <> True Then Exit Do
    i = i + 1
    strFilename = StoredBase & "_" & i & Mid(SentName, DotAt)
  Loop
  ' The second header line is the part's Content-Type.
  i = InStr(HeaderEnd + 2, Body, CrLf)
  If i > 0 Then
    strContentType = Mid(Body, HeaderEnd + 2, i - HeaderEnd - 2)
    If InStr(strContentType, ":") > 0 Then strContentType = Mid(strContentType, InStr(strContentType, ":") + 1)
    strContentType = Trim(strContentType)
  End If
  ContentStart = InStr(PartStart, Body, CrLf & CrLf)
  If ContentStart = 0 Then
    FileUpload = 1
    Exit Function
  End If
  ContentStart = ContentStart + 4
  ContentEnd = InStr(ContentStart, Body, Delimiter)
  If ContentEnd = 0 Then
    FileUpload = 1
    Exit Function
  End If
  intFileTotalBytes = ContentEnd - ContentStart
  FullPath = LCase(strPath & strFilename)
  Set TheFile = Fso.CreateTextFile(FullPath, True, False)
  TheFile.Write Mid(Body, ContentStart, intFileTotalBytes)
  TheFile.Close
  If Fso.GetFile(FullPath).Size <> intFileTotalBytes Then
    FileUpload = 7
  Else
    FileUpload = 0
  End If
End Function

' The value of a plain field of a multipart body, "" when it has none.
Function MultipartValue(Body, Name)
  Dim At, ValueStart, ValueEnd
  MultipartValue = ""
  At = InStr(LCase(Body), "name=" & QU & LCase(Name) & QU & CrLf)
  If At = 0 Then Exit Function
  ValueStart = InStr(At, Body, CrLf & CrLf)
  If ValueStart = 0 Then Exit Function
  ValueStart = ValueStart + 4
  ValueEnd = InStr(ValueStart, Body, CrLf)
  If ValueEnd = 0 Then Exit Function
  MultipartValue = Mid(Body, ValueStart, ValueEnd - ValueStart)
End Function

' The bytes of a binary string as text, one character per byte. Halves are
' joined, so a large picture costs no more than a few copies of itself.
Function bin2str(bstrBinary)
  bin2str = BytesText(bstrBinary, 1, LenB(bstrBinary))
End Function

Function BytesText(Bytes, First, Count)
  Dim i, TmpStr
  If Count > 256 Then
    BytesText = BytesText(Bytes, First, Count \ 2) & BytesText(Bytes, First + Count \ 2, Count - Count \ 2)
    Exit Function
  End If
  TmpStr = ""
  For i = First To First + Count - 1
    TmpStr = TmpStr & Chr(AscB(MidB(Bytes, i, 1)))
  Next
  BytesText = TmpStr
End Function

' The key in a picture statement: a number when the key column is numeric
' (KeyIsNumber True, or Null and the key value is a number), else text as it
' stands. A numeric key that is no number is NULL, which finds no row; so is
' a key that holds a control character (see IsControlFree).
Function PictureKeyLiteral(TheKey, KeyIsNumber)
  Dim IsNumber
  PictureKeyLiteral = "NULL"
  If IsControlFree(TheKey) <> True Then Exit Function
  If VarType(KeyIsNumber) = 11 Then
    IsNumber = KeyIsNumber
  Else
    IsNumber = (VarType(TheKey) <> 8 And KeyNumberText(TheKey) <> "")
  End If
  If Not IsNumber Then
    PictureKeyLiteral = SqlTextLiteral(TheKey)
  ElseIf CheckIsNumber(TheKey) Then
    PictureKeyLiteral = SqlLiteral(TheKey, "NUMBER")
  ElseIf KeyNumberText(TheKey) <> "" Then
    ' A number of a type of its own (BIGINT, unsigned): its text.
    PictureKeyLiteral = KeyNumberText(TheKey)
  Else
    PictureKeyLiteral = "NULL"
  End If
End Function

' The stored picture name of the record, or Null when there is no record.
Function StoredPictureName(dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, KeyIsNumber)
  Dim Conn, Rs
  StoredPictureName = Null
  Set Conn = Server.CreateObject("ADODB.Connection")
  Conn.Open dsnstr
  Set Rs = Conn.Execute("SELECT " & SqlName(picturefield) & " FROM " & SqlTableName(tablestr) & " WHERE " & SqlName(mainidfieldstr) & " = " & PictureKeyLiteral(mainidkey, KeyIsNumber))
  If Not Rs.EOF Then StoredPictureName = "" & Rs.Fields(0).Value
  Rs.Close
  Conn.Close
End Function

' A file address: the folder as given, the name URL-encoded.
Function PictureAddress(picdir, TheName)
  PictureAddress = picdir & Replace(UrlText(TheName), "+", "%20")
End Function

Function Showfilelink(picdir, dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield)
  Dim TheName
  Showfilelink = ""
  TheName = StoredPictureName(dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, Null)
  If IsNull(TheName) Then Exit Function
  Showfilelink = "<a href=" & QU & HtmlText(PictureAddress(picdir, Trim(TheName))) & QU & ">" & HtmlText(Trim(TheName)) & "</a>"
End Function

Function Showpic(picdir, dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, border, width, height, clickforfullscreen)
  Dim TheName, Address, TmpStr
  TheName = StoredPictureName(dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, Null)
  If IsNull(TheName) Then TheName = ""
  If Trim(TheName) = "" Then
    Showpic = "No picture"
    Exit Function
  End If
  Address = HtmlText(PictureAddress(picdir, Trim(TheName)))
  TmpStr = "<img src=" & QU & Address & QU & " alt=" & QU & HtmlText(picturefield) & QU & " border=" & QU & HtmlText(border) & QU
  If Trim("" & width) <> "" And Trim("" & width) <> "0" Then TmpStr = TmpStr & " width=" & QU & HtmlText(width) & QU
  If Trim("" & height) <> "" And Trim("" & height) <> "0" Then TmpStr = TmpStr & " height=" & QU & HtmlText(height) & QU
  TmpStr = TmpStr & ">"
  Select Case UCase(Trim("" & clickforfullscreen))
  Case "", "NO", "FALSE"
  Case Else
    TmpStr = "<a href=" & QU & Address & QU & " target=" & QU & "_blank" & QU & ">" & TmpStr & "</a>"
  End Select
  Showpic = TmpStr
End Function

' The picture field of the record form page: stores an uploaded picture
' and records it; "piccmd=picdelete" removes the record's picture.
' newfilename is the name to store it under; "" for the name the record's
' key as stored gives it now, made only once the record is found.
' responsestr carries the message back to the page. A command for a key
' that names no record, or several, changes nothing and says so; a look-up
' or write the server refuses leaves its message for the page's error
' block.
Sub VORNUpload(aspfile, state, uploaddir, newfilename, dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, responsestr, KeyIsAnumber)
  Dim Code, ContentType, StoredName, FileSize, Conn, KeyLiteral, Fso, OldName, StoredKey, Deleting, TypeWord, Look, Written, UploadName, Opened
  ' A delete posts the form's token; an upload is a multipart post whose
  ' token FileUpload checks.
  Deleting = (Request.QueryString("piccmd") = "picdelete")
  If Deleting Then
    If CommandTokenOk() <> True Then
      responsestr = HtmlText(TokenRefusalText()) & "<BR>"
      Exit Sub
    End If
  ElseIf UCase(Request.ServerVariables("REQUEST_METHOD")) <> "POST" Or IsFormPost() = True Then
    Exit Sub
  End If
  TypeWord = "TEXT"
  If KeyIsAnumber = True Then TypeWord = "NUMBER"
  ' The record, with its key as stored: the picture is named after that.
  Set Conn = Server.CreateObject("ADODB.Connection")
  ' A connection that does not open is a look-up the server did not answer.
  On Error Resume Next
  Conn.Open dsnstr
  Opened = (Err.Number = 0)
  If Opened Then
    On Error GoTo 0
    If Deleting Then
      Set Look = LookUpKeyWith(Conn, SqlTableName(tablestr), SqlName(mainidfieldstr), mainidkey, TypeWord, SqlName(picturefield))
    Else
      Set Look = LookUpKey(Conn, SqlTableName(tablestr), SqlName(mainidfieldstr), mainidkey, TypeWord)
    End If
  Else
    Set Look = New KeyLookUp
    KeepLookUpRefusal Look
    On Error GoTo 0
    If IsKeyValid(mainidkey, TypeWord) <> True Then Look.Outcome = "invalid"
  End If
  If Look.Outcome <> "found" Then
    responsestr = HtmlText(KeyLookUpText(Look, mainidfieldstr, mainidkey)) & "<BR>"
    If Look.Outcome = "refused" Then KeepKeyLookUp Look, mainidfieldstr, mainidkey
    If Not Deleting Then responsestr = responsestr & "Error by uploading!<BR>" & "Error no: 8<BR>" & "Filename: <BR>" & "Filetype: <BR>" & "Filesize: 0<BR>"
    If Opened Then Conn.Close
    Exit Sub
  End If
  StoredKey = Look.StoredKey
  KeyLiteral = SqlKeyLiteral(mainidkey, TypeWord)
  If Deleting Then
    OldName = Trim("" & Look.StoredValue)
    ' Clearing a name the record holds changes it: one the database kept
    ' keeps its file.
    Set Written = WriteKeyRecord(Conn, "UPDATE " & SqlTableName(tablestr) & " SET " & SqlName(picturefield) & " = ' ' WHERE " & SqlName(mainidfieldstr) & " = " & KeyLiteral, SqlTableName(tablestr), SqlName(mainidfieldstr), KeyLiteral, OldName <> "")
    ' The file goes with the name the record held, also when the record
    ' went meanwhile; a change undone or refused keeps it.
    If Written.Outcome = "done" Or Written.Outcome = "none" Then
      ' Only a name the upload made for this record's key is ever deleted.
      If IsUploadName(OldName, StoredKey) Or IsUploadName(OldName, mainidkey) Then
        Set Fso = Server.CreateObject("Scripting.FileSystemObject")
        If Fso.FileExists(uploaddir & OldName) Then Fso.DeleteFile uploaddir & OldName
      End If
    End If
    If Written.Outcome <> "done" Then
      responsestr = HtmlText(KeyWriteText(Written, mainidfieldstr, mainidkey, "changed")) & "<BR>"
      If Written.Outcome = "refused" Then KeepKeyWrite Written, mainidfieldstr, mainidkey, "changed"
    End If
  Else
    StoredName = ""
    ContentType = ""
    FileSize = 0
    If "" & newfilename = "" Then
      UploadName = PictureUploadName(StoredKey, Now)
    Else
      UploadName = PictureNameForKey(newfilename, mainidkey, StoredKey)
    End If
    Code = FileUpload(UploadName, uploaddir, ContentType, StoredName, FileSize)
    If Code = 0 Then
      ' A new name changes the record.
      Set Written = WriteKeyRecord(Conn, "UPDATE " & SqlTableName(tablestr) & " SET " & SqlName(picturefield) & " = " & SqlLiteral(StoredName, "TEXT") & " WHERE " & SqlName(mainidfieldstr) & " = " & KeyLiteral, SqlTableName(tablestr), SqlName(mainidfieldstr), KeyLiteral, True)
      If Written.Outcome = "done" Then
        responsestr = "The file was uploaded and renamed to " & HtmlText(StoredName) & ".<BR>" & "The file has the size of " & FileSize & " bytes:<BR>"
      Else
        ' Only records that took the picture keep its file: several that
        ' the database could not undo name it.
        Code = 8
        responsestr = HtmlText(KeyWriteText(Written, mainidfieldstr, mainidkey, "changed")) & "<BR>"
        If Written.Outcome = "refused" Then KeepKeyWrite Written, mainidfieldstr, mainidkey, "changed"
        If Written.Outcome <> "several" Or Written.Undone = True Then
          Set Fso = Server.CreateObject("Scripting.FileSystemObject")
          If Fso.FileExists(LCase(uploaddir & StoredName)) Then Fso.DeleteFile LCase(uploaddir & StoredName)
        End If
      End If
    End If
    If Code <> 0 Then
      responsestr = responsestr & "Error by uploading!<BR>" & "Error no: " & Code & "<BR>" & "Filename: " & HtmlText(StoredName) & "<BR>" & "Filetype: " & HtmlText(ContentType) & "<BR>" & "Filesize: " & FileSize & "<BR>"
    End If
  End If
  Conn.Close
End Sub

' The upload box of the record form page.
Sub VORNUploadForm(aspfile, state, uploaddir, newfilename, dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, responsestr, KeyIsAnumber)
  Dim CleanState, DeleteAddress
  CleanState = Replace("" & state, "&piccmd=picdelete", "")
  CleanState = Replace(CleanState, "dummy=1&", "")
  CleanState = Replace(CleanState, "&&", "&")
  DeleteAddress = Replace(aspfile & "?dummy=1&" & CleanState & "&piccmd=picdelete", "&&", "&")
  Response.Write "<table class=" & QU & "formpagetable" & QU & ">" & CrLf
  Response.Write "<tr><td class=" & QU & "formpagetablelabel" & QU & ">Picture Upload</td></tr>" & CrLf
  Response.Write "<tr><td><form enctype=" & QU & "multipart/form-data" & QU & " method=" & QU & "POST" & QU & " action=" & QU & HtmlText(aspfile & "?dummy=1&" & CleanState) & QU & ">" & CrLf
  Response.Write "<input type=" & QU & "hidden" & QU & " name=" & QU & "RequestToken" & QU & " value=" & QU & HtmlText(SessionToken()) & QU & ">" & CrLf
  Response.Write "<input type=" & QU & "file" & QU & " name=" & QU & "fileupload" & QU & " aria-label=" & QU & "Picture Upload" & QU & " class=" & QU & "formpagetablefield" & QU & ">" & CrLf
  Response.Write "<input type=" & QU & "submit" & QU & " name=" & QU & "Action" & QU & " value=" & QU & "Upload" & QU & " class=" & QU & "formpagebutton" & QU & ">" & CrLf
  Response.Write "</form>" & CrLf
  Response.Write "<form method=" & QU & "POST" & QU & " action=" & QU & HtmlText(DeleteAddress) & QU & ">" & CrLf
  Response.Write "<input type=" & QU & "hidden" & QU & " name=" & QU & "RequestToken" & QU & " value=" & QU & HtmlText(SessionToken()) & QU & ">" & CrLf
  Response.Write "<input type=" & QU & "submit" & QU & " value=" & QU & "Delete picture" & QU & " class=" & QU & "formpagebutton" & QU & ">" & CrLf
  Response.Write "</form></td></tr>" & CrLf
  Response.Write "<tr><td class=" & QU & "formpagetablelabel" & QU & ">" & responsestr & "</td></tr>" & CrLf
  Response.Write "</table>" & CrLf
End Sub

%>
