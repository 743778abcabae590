<%@ CODEPAGE=1252 %><% On Error Resume Next : Response.CodePage = 1252 : Response.Charset = "windows-1252" : On Error GoTo 0 %><!--#include File ="globalsub.asp"-->
<%

On Error Resume Next
cmd = RequestValue("cmd")
ReqKey = RequestValue("id")
BadField = ""
Failed = False
Set Look = New KeyLookUp
DoneText = Session(AppKey("Done"))
If DoneText <> "" Then Session(AppKey("Done")) = ""

Set conntemp = server.CreateObject("adodb.Connection")
conntemp.open "driver={MySQL ODBC 3.51 Driver};server=localhost;database=shop"

  Function CountRecs(TableName, FieldName, NoOfRecs)
   SqlStrCount = "Select Count(" + FieldName + ") As NoOfRecs From " + TableName
   Set rscount = conntemp.Execute(SqlStrCount)
   NoOfRecs = CLng(rscount("NoOfRecs"))
   CountRecs = A
   rscount.Close
  End Function

' A refused command runs no statement; the page's error block tells why.
Sub Refuse(Text)
 Session(AppKey("Err")) = vbObjectError + 513
 Session(AppKey("Description")) = Text
 Failed = True
End Sub

' True when Value can be written into the field as TypeWord; otherwise the
' first refused field is named in BadField and the command writes nothing.
Function ValueOk(FieldName, Value, TypeWord)
 On Error Resume Next
 ValueOk = False
 ValueOk = (IsSqlValueOk(Value, TypeWord) = True)
 If ValueOk = True Then ValueOk = (IsControlFree(Value) = True)
 If ValueOk <> True And BadField = "" Then BadField = FieldName
End Function

' A yes/no field takes only one of its own two values.
Function YesNoOk(FieldName, Value, FirstValue, SecondValue)
 On Error Resume Next
 YesNoOk = False
 If CStr(Value) = FirstValue Or CStr(Value) = SecondValue Then YesNoOk = ValueOk(FieldName, Value, "BOOLEAN")
 If YesNoOk <> True And BadField = "" Then BadField = FieldName
End Function

' True when the value sent differs from the value shown. A value the request
' does not carry (Empty: a field left out, a radio group with none ticked) is
' never written. An empty number, date or yes/no value is never written; an
' empty text only over a text. When the session shows another record,
' whatever the form sent is written.
Function Changed(NewValue, ShownValue, TypeWord, Shown)
 On Error Resume Next
 Changed = False
 If IsEmpty(NewValue) Then Exit Function
 If CStr(NewValue) = "" Then
  If TypeWord = "TEXT" Or TypeWord = "MEMO" Then Changed = (Shown <> True Or CStr(ShownValue & "") <> "")
  Exit Function
 End If
 Changed = True
 If Shown <> True Or IsNull(ShownValue) Or IsEmpty(ShownValue) Then Exit Function
 If IsSqlValueOk(NewValue, TypeWord) = True And IsSqlValueOk(ShownValue, TypeWord) = True Then
  Changed = (SqlLiteral(NewValue, TypeWord) <> SqlLiteral(ShownValue, TypeWord))
 End If
End Function

' True when the record set is at its end or cannot be read, so that a walk
' over the records never runs on after a failed statement.
Function AtEnd(rs)
 On Error Resume Next
 AtEnd = True
 AtEnd = (rs.EOF = True)
End Function

' What a group of check boxes sent: the ticked values joined ("a, b"); ""
' when the visitor cleared every box (the group's marker came alone); Empty
' when the request holds no such group.
Function BoxesValue(FieldName)
 BoxesValue = RequestValue(FieldName)
 If IsEmpty(BoxesValue) And Not IsEmpty(RequestValue(BoxGroupName(FieldName))) Then BoxesValue = ""
End Function

' True when a group of check boxes changes the value shown: a group not sent
' never does; a cleared group does unless the value shown is empty already;
' ticked boxes do unless they are the items of the value shown, in any
' order and however joined ("S,M" is shown as S and M ticked, which the
' browser sends as "S, M").
Function BoxesChanged(NewValue, ShownValue, TypeWord, Shown)
 On Error Resume Next
 BoxesChanged = False
 If IsEmpty(NewValue) Then Exit Function
 If CStr(NewValue) = "" Then
  BoxesChanged = (Shown <> True Or CStr(ShownValue & "") <> "")
  Exit Function
 End If
 BoxesChanged = True
 If Shown = True And SameItems(NewValue, ShownValue) = True Then
  BoxesChanged = False
  Exit Function
 End If
 BoxesChanged = Changed(NewValue, ShownValue, TypeWord, Shown)
End Function

' True when two lists hold the same items, each item counted once.
Function SameItems(a, b)
 On Error Resume Next
 SameItems = False
 If IsNull(a) Or IsNull(b) Then Exit Function
 SameItems = (AllListed(a, b) = True And AllListed(b, a) = True)
End Function

' True when every item of list a is an item of list b.
Function AllListed(a, b)
 Dim ItemsA, ItemsB, i, j, Found
 AllListed = False
 ItemsA = ListItems(a)
 ItemsB = ListItems(b)
 For i = 0 To UBound(ItemsA)
  Found = False
  For j = 0 To UBound(ItemsB)
   If ItemsA(i) = ItemsB(j) Then Found = True
  Next
  If Found = False Then Exit Function
 Next
 AllListed = True
End Function

' The empty value of a field: Null, or the empty text for a text field.
Function EmptyLiteral(TypeWord)
 EmptyLiteral = "NULL"
 If TypeWord = "TEXT" Or TypeWord = "MEMO" Then EmptyLiteral = "''"
End Function

' True when the joined values fit the field's size (Limit characters; 0 is
' no limit); otherwise the field is named in BadField.
Function FitsField(FieldName, Value, Limit)
 FitsField = (Limit <= 0 Or Len(CStr(Value)) <= Limit)
 If FitsField <> True And BadField = "" Then BadField = FieldName
End Function
' The key the database gave the record that the last insert on Conn made,
' read with SqlText; "" when it cannot be read. Access and MySQL answer 0
' when the insert numbered nothing.
Function InsertedKey(Conn, SqlText)
 Dim Rs, KeyValue
 On Error Resume Next
 InsertedKey = ""
 Set Rs = Conn.Execute(SqlText)
 If Err.Number <> 0 Then
  Err.Clear
  Exit Function
 End If
 If Not Rs.EOF Then
  KeyValue = Rs.Fields(0).Value
  If Not IsNull(KeyValue) Then
   If Trim(CStr(KeyValue)) <> "0" Then InsertedKey = Trim(CStr(KeyValue))
  End If
 End If
 Rs.Close
 Err.Clear
End Function
' The checks of the form's check script, for requests that skip it.
Function FormCheckText()
 Dim v, m
 m = ""
 v = "" & RequestValue("id")
 If v <> "" And IsSqlValueOk(v, "NUMBER") <> True Then m = m & "-Field ´Order´: Must be a number" & vbLf
 v = "" & RequestValue("qty")
 If v <> "" And IsSqlValueOk(v, "NUMBER") <> True Then m = m & "-Field ´Quantity´: Must be a number" & vbLf
 FormCheckText = m
End Function

If cmd = "Save" Or cmd = "SaveNew" Or cmd = "Del" Then
 If CommandTokenOk() <> True Then
  cmd = "Fromlist"
  Refuse TokenRefusalText()
 End If
End If

If cmd = "Copy" And Session(AppKey("Retry")) <> "yes" Then
 cmd = "Fromlist"
 Refuse "You are not allowed to copy records"
End If
If cmd = "Del" Then
 cmd = "Fromlist"
 Refuse "You are not allowed to delete records"
End If

Select Case cmd

Case "SaveNew"
 NewKey = ""
 FieldStr=" ("
 ValueStr = " VALUES ("
 v = ""
 v = RequestValue("id")
 If v<>"" Then
  If ValueOk("id", v, "NUMBER") Then
   FieldStr=FieldStr+ "`id`, "
   ValueStr=ValueStr+SqlKeyLiteral(v, "NUMBER")+", "
   NewKey = v
  End if
 End if
 v = ""
 v = RequestValue("title")
 If v<>"" Then
  If ValueOk("title", v, "TEXT") Then
   FieldStr=FieldStr+ "`title`, "
   ValueStr=ValueStr+SqlLiteral(v, "TEXT")+", "
  End if
 End if
 v = ""
 v = RequestValue("qty")
 If v<>"" Then
  If ValueOk("qty", v, "NUMBER") Then
   FieldStr=FieldStr+ "`qty`, "
   ValueStr=ValueStr+SqlLiteral(v, "NUMBER")+", "
  End if
 End if
 v = ""
 v = RequestValue("paid")
 If v<>"" Then
  If YesNoOk("paid", v, "-1", "0") Then
   FieldStr=FieldStr+ "`paid`, "
   ValueStr=ValueStr+SqlLiteral(v, "BOOLEAN")+", "
  End if
 End if
 v = ""
 v = GetDateTimeResponse("due")
 If v<>"" Then
  If ValueOk("due", v, "DATETIME") Then
   FieldStr=FieldStr+ "`due`, "
   ValueStr=ValueStr+SqlLiteral(v, "DATETIME")+", "
  End if
 End if
 NoValue = (FieldStr = " (")
 FieldStr = Mid(FieldStr, 1, Len(FieldStr) - 2) + ")"
 ValueStr = Mid(ValueStr, 1, Len(ValueStr) - 2) + ")"
 SqlStr = "Insert Into `orders`" + FieldStr + ValueStr
 CheckText = FormCheckText()
 If BadField <> "" Then
  Refuse "The value of the field " + BadField + " can not be saved"
 ElseIf CheckText <> "" Then
  Refuse CheckText
 ElseIf NoValue Then
  Refuse "The new record is empty: enter a value in at least one field"
 Else
  Err.Clear
  conntemp.Execute (SqlStr)
  If Err <> 0 Then
   Session(AppKey("Err")) = Err.Number
   Session(AppKey("Description")) = Err.Description
   Session(AppKey("HelpContext")) = Err.HelpContext
   Session(AppKey("HelpFile;")) = Err.HelpFile
   Session(AppKey("Source")) = Err.Source
   Failed = True
   Err.Clear
  End If
  If Failed = False And NewKey = "" Then NewKey = InsertedKey(conntemp, "SELECT LAST_INSERT_ID()")
 End If
 conntemp.Close
 Set conntemp = Nothing
 If Failed Then
  Session(FieldKey("id")) = RequestValue("id")
  Session(FieldKey("title")) = RequestValue("title")
  Session(FieldKey("qty")) = RequestValue("qty")
  Session(FieldKey("paid")) = RequestValue("paid")
  Session(FieldKey("due")) = GetDateTimeResponse("due")
  Session(AppKey("Retry")) = "yes"
  response.redirect "ordersform.asp?cmd=Copy&id=" + UrlText(ReqKey)
 End If
 If NewKey <> "" Then response.redirect "ordersform.asp?cmd=Fromlist&id=" + UrlText(NewKey)
 response.redirect "ordersform.asp?cmd=Last"

Case "Save"
 Set Look = LookUpKey(conntemp, "`orders`", "`id`", ReqKey, "NUMBER")
 StoredKey = Look.StoredKey
 Shown = False
 If Look.Outcome = "found" Then Shown = (CStr(Session(FieldKey("id"))) = CStr(StoredKey))
 Assigned = 0
 SqlStr = "UPDATE `orders` SET "
 v = ""
 v = RequestValue("title")
 If Shown = True And SentAsShown("title", Session(FieldKey("title")), "line") Then v = Session(FieldKey("title"))
 If Changed(v, Session(FieldKey("title")), "TEXT", Shown) Then
  If ValueOk("title", v, "TEXT") Then
   Sqlstr=SqlStr+"`title`="+SqlLiteral(v, "TEXT") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = RequestValue("qty")
 If Changed(v, Session(FieldKey("qty")), "NUMBER", Shown) Then
  If ValueOk("qty", v, "NUMBER") Then
   Sqlstr=SqlStr+"`qty`="+SqlLiteral(v, "NUMBER") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = RequestValue("paid")
 If Changed(v, Session(FieldKey("paid")), "BOOLEAN", Shown) Then
  If YesNoOk("paid", v, "-1", "0") Then
   Sqlstr=SqlStr+"`paid`="+SqlLiteral(v, "BOOLEAN") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = GetDateTimeResponse("due")
 If Changed(v, Session(FieldKey("due")), "DATETIME", Shown) Then
  If ValueOk("due", v, "DATETIME") Then
   Sqlstr=SqlStr+"`due`="+SqlLiteral(v, "DATETIME") + ", "
   Assigned = Assigned + 1
  End if
 End if
 SqlStr = Mid(SqlStr, 1, Len(SqlStr) - 2)
 CheckText = FormCheckText()
 If Look.Outcome = "invalid" Then
  KeepKeyLookUp Look, "id", ReqKey
  Failed = True
 ElseIf BadField <> "" Then
  Refuse "The value of the field " + BadField + " can not be saved"
 ElseIf CheckText <> "" Then
  Refuse CheckText
 ElseIf Look.Outcome <> "found" Then
  KeepKeyLookUp Look, "id", ReqKey
  Failed = True
 ElseIf Assigned > 0 Then
  SqlStr = SqlStr + " WHERE `id`=" + SqlKeyLiteral(ReqKey, "NUMBER")
  Set Written = WriteKeyRecord(conntemp, SqlStr, "`orders`", "`id`", SqlKeyLiteral(ReqKey, "NUMBER"), False)
  If Written.Outcome <> "done" Then
   KeepKeyWrite Written, "id", ReqKey, "changed"
   Failed = True
  End if
 End if
 KeyAsked = (CStr(ReqKey & "") <> "")
 If Look.Outcome <> "invalid" And Look.Outcome <> "refused" Then
  KeyWanted = KeyMatchText(StoredKey, "NUMBER")
  Session(AppKey("CurRec")) = 1
  Err.Clear
  SqlStr1 = "SELECT Count(`id`) As TotalCount From `orders`"
  Set Rs1 = conntemp.Execute(SqlStr1)
  If Err.Number = 0 Then Session(AppKey("NumOfRecs")) = CLng(Rs1("TotalCount"))
  If Err.Number = 0 Then Rs1.Close
  Set Rs1 = Nothing
  SqlStr = "SELECT * FROM `orders` ORDER BY `due` DESC"
  If Err.Number = 0 Then Set rs = conntemp.Execute(SqlStr)
  If Err.Number = 0 Then
   Do While KeyDiffers(rs, "id", KeyWanted, "NUMBER")
    Session(AppKey("CurRec")) = Session(AppKey("CurRec")) + 1
    rs.MoveNext
    If Err.Number <> 0 Then Exit Do
   Loop
  End If
  If Err.Number <> 0 Then
   KeepLookUpRefusal Look
   If Failed <> True And Session(AppKey("Err")) = 0 Then
    If cmd = "Save" Or viewstr <> "" Then
     DoneText = NotLookedUpAgainText("id", ReqKey, cmd = "Save", Look.Message)
    Else
     KeepKeyLookUp Look, "id", ReqKey
    End If
   End If
  ElseIf AtEnd(rs) Then
   Look.Outcome = "none"
  End If
 End If

Case ""
 SqlStr = "SELECT * FROM `orders` ORDER BY `due` DESC"
 Set rs = conntemp.Execute(SqlStr)
 If rs.EOF = True Then
  Response.redirect "ordersform.asp?cmd=New"
 End If
CountRecs "`orders`", "`id`", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = 1

Case "First"
CountRecs "`orders`", "`id`", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = 1
 SqlStr = "SELECT * FROM `orders` ORDER BY `due` DESC"
 Set rs = conntemp.Execute(SqlStr)

Case "Last"
 CountRecs "`orders`", "`id`", A
 Session(AppKey("CurRec")) = a
 Session(AppKey("NumOfRecs")) = a
 SqlStr = "SELECT * FROM `orders` ORDER BY `due` DESC"
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While (a < Session(AppKey("NumOfRecs"))) And Not AtEnd(rs)
  a = a + 1
  rs.MoveNext
 Wend

Case "Prev"
 CountRecs "`orders`", "`id`", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = Session(AppKey("CurRec")) - 1
 If Session(AppKey("CurRec")) <= 0 Then
  Session(AppKey("CurRec")) = Session(AppKey("NumOfRecs"))
 End If
 SqlStr = "SELECT * FROM `orders` ORDER BY `due` DESC"
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While Not AtEnd(rs) And a < Session(AppKey("CurRec"))
  a = a + 1
  rs.MoveNext
 Wend

Case "Next"
 CountRecs "`orders`", "`id`", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = Session(AppKey("CurRec")) + 1
 If Session(AppKey("CurRec")) > Session(AppKey("NumOfRecs")) Then
  Session(AppKey("CurRec")) = 1
 End If
 SqlStr = "SELECT * FROM `orders` ORDER BY `due` DESC"
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While Not AtEnd(rs) And a < Session(AppKey("CurRec"))
  a = a + 1
  rs.MoveNext
 Wend

Case "Del"
 Set Look = LookUpKey(conntemp, "`orders`", "`id`", ReqKey, "NUMBER")
 StoredKey = Look.StoredKey
 RecordHere = False
 If Look.Outcome = "found" Then
  SqlStr = "DELETE FROM `orders` WHERE `id`=" + SqlKeyLiteral(ReqKey, "NUMBER")
  Set Written = WriteKeyRecord(conntemp, SqlStr, "`orders`", "`id`", SqlKeyLiteral(ReqKey, "NUMBER"), True)
  If Written.Outcome <> "done" And Written.Outcome <> "none" Then
   KeepKeyWrite Written, "id", ReqKey, "deleted"
   Failed = True
  End if
  RecordHere = (Written.Outcome <> "none")
 ElseIf Look.Outcome <> "none" Then
  KeepKeyLookUp Look, "id", ReqKey
  Failed = True
 End if
 conntemp.Close
 Set conntemp = Nothing
 If RecordHere = False And Failed = False Then response.redirect "ordersform.asp?cmd=Fromlist&id=" + UrlText(ReqKey)
 If RecordHere = True And Failed = False Then
  If KeyFoundOtherwise(StoredKey, ReqKey, "NUMBER") Then Session(AppKey("Done")) = RecordDeletedText("id", StoredKey)
 End if
 response.redirect "ordersform.asp"

Case "New"
 Session(AppKey("NewFrom")) = "New"

Case "Copy"
 If Session(AppKey("Retry")) <> "yes" Then Session(AppKey("NewFrom")) = "Copy"
 Session(AppKey("Retry")) = ""

Case "Fromlist"
 Set Look = LookUpKey(conntemp, "`orders`", "`id`", ReqKey, "NUMBER")
 StoredKey = Look.StoredKey
 If Look.Outcome = "refused" Then KeepKeyLookUp Look, "id", ReqKey
 KeyAsked = (CStr(ReqKey & "") <> "")
 If Look.Outcome <> "invalid" And Look.Outcome <> "refused" Then
  KeyWanted = KeyMatchText(StoredKey, "NUMBER")
  Session(AppKey("CurRec")) = 1
  Err.Clear
  SqlStr1 = "SELECT Count(`id`) As TotalCount From `orders`"
  Set Rs1 = conntemp.Execute(SqlStr1)
  If Err.Number = 0 Then Session(AppKey("NumOfRecs")) = CLng(Rs1("TotalCount"))
  If Err.Number = 0 Then Rs1.Close
  Set Rs1 = Nothing
  SqlStr = "SELECT * FROM `orders` ORDER BY `due` DESC"
  If Err.Number = 0 Then Set rs = conntemp.Execute(SqlStr)
  If Err.Number = 0 Then
   Do While KeyDiffers(rs, "id", KeyWanted, "NUMBER")
    Session(AppKey("CurRec")) = Session(AppKey("CurRec")) + 1
    rs.MoveNext
    If Err.Number <> 0 Then Exit Do
   Loop
  End If
  If Err.Number <> 0 Then
   KeepLookUpRefusal Look
   If Failed <> True And Session(AppKey("Err")) = 0 Then
    If cmd = "Save" Or viewstr <> "" Then
     DoneText = NotLookedUpAgainText("id", ReqKey, cmd = "Save", Look.Message)
    Else
     KeepKeyLookUp Look, "id", ReqKey
    End If
   End If
  ElseIf AtEnd(rs) Then
   Look.Outcome = "none"
  End If
 End If
End Select

If cmd <> "New" And cmd<>"Copy" Then
 Shown = False
 If IsObject(rs) And Look.Outcome <> "refused" Then Shown = Not AtEnd(rs)
 RecordMissing = (Shown = False And KeyAsked = True)
 If Shown = False And RecordMissing = False Then
  Set rs = conntemp.Execute("SELECT * FROM `orders` ORDER BY `due` DESC")
  CountRecs "`orders`", "`id`", A
  Session(AppKey("NumOfRecs")) = a
  Session(AppKey("CurRec")) = 1
  Shown = Not AtEnd(rs)
  If Shown = False Then Response.redirect "ordersform.asp?cmd=New"
 End If
 If Shown = False Then
  Session(AppKey("CurRec")) = 0
  Session(FieldKey("id")) = ""
  Session(FieldKey("id")) = ""
  Session(FieldKey("title")) = ""
  Session(FieldKey("qty")) = ""
  Session(FieldKey("paid")) = ""
  Session(FieldKey("due")) = ""
 Else
  Session(FieldKey("id")) = rs("id")
  Session(FieldKey("id")) = rs("id")
  Session(FieldKey("title")) = rs("title")
  Session(FieldKey("qty")) = rs("qty")
  Session(FieldKey("paid")) = rs("paid")
  Session(FieldKey("due")) = rs("due")
 End If
 If IsObject(rs) Then rs.Close
 Set rs = Nothing
End if

If cmd="New" Then
  Session(FieldKey("id")) = ""
  Session(FieldKey("id")) = ""
  Session(FieldKey("title")) = "new order"
  Session(FieldKey("qty")) = "1"
  Session(FieldKey("paid")) = ""
  Session(FieldKey("due")) = ""
End If
conntemp.Close
Set conntemp = Nothing
%>
