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
conntemp.open "shop"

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
 v = "" & RequestValue("price")
 If v <> "" And IsSqlValueOk(v, "NUMBER") <> True Then m = m & "-Field ´price´: Must be a number" & vbLf
 FormCheckText = m
End Function

If cmd = "Save" Or cmd = "SaveNew" Or cmd = "Del" Then
 If CommandTokenOk() <> True Then
  cmd = "Fromlist"
  Refuse TokenRefusalText()
 End If
End If

Select Case cmd

Case "SaveNew"
 NewKey = ""
 FieldStr=" ("
 ValueStr = " VALUES ("
 v = ""
 v = RequestValue("name")
 If v<>"" Then
  If ValueOk("name", v, "TEXT") Then
   FieldStr=FieldStr+ """name"", "
   ValueStr=ValueStr+SqlLiteral(v, "TEXT")+", "
  End if
 End if
 v = ""
 v = RequestValue("note")
 If v<>"" Then
  If ValueOk("note", v, "TEXT") Then
   FieldStr=FieldStr+ """note"", "
   ValueStr=ValueStr+SqlLiteral(v, "TEXT")+", "
  End if
 End if
 v = ""
 v = GetDateTimeResponse("born")
 If v<>"" Then
  If ValueOk("born", v, "DATETIME") Then
   FieldStr=FieldStr+ """born"", "
   ValueStr=ValueStr+SqlLiteral(v, "DATETIME")+", "
  End if
 End if
 v = ""
 v = RequestValue("price")
 If v<>"" Then
  If ValueOk("price", v, "NUMBER") Then
   FieldStr=FieldStr+ """price"", "
   ValueStr=ValueStr+SqlLiteral(v, "NUMBER")+", "
  End if
 End if
 v = ""
 v = RequestValue("active")
 If v<>"" Then
  If YesNoOk("active", v, "True", "False") Then
   FieldStr=FieldStr+ """active"", "
   ValueStr=ValueStr+SqlLiteral(v, "BOOLEAN")+", "
  End if
 End if
 NoValue = (FieldStr = " (")
 FieldStr = Mid(FieldStr, 1, Len(FieldStr) - 2) + ")"
 ValueStr = Mid(ValueStr, 1, Len(ValueStr) - 2) + ")"
 SqlStr = "Insert Into ""shop""" + FieldStr + ValueStr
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
  If Failed = False And NewKey = "" Then NewKey = InsertedKey(conntemp, "SELECT ""id"" FROM ""shop"" WHERE rowid = last_insert_rowid()")
 End If
 conntemp.Close
 Set conntemp = Nothing
 If Failed Then
  Session(FieldKey("name")) = RequestValue("name")
  Session(FieldKey("note")) = RequestValue("note")
  Session(FieldKey("born")) = GetDateTimeResponse("born")
  Session(FieldKey("price")) = RequestValue("price")
  Session(FieldKey("active")) = RequestValue("active")
  Session(AppKey("Retry")) = "yes"
  response.redirect "shopform.asp?cmd=Copy&id=" + UrlText(ReqKey)
 End If
 If NewKey <> "" Then response.redirect "shopform.asp?cmd=Fromlist&id=" + UrlText(NewKey)
 response.redirect "shopform.asp?cmd=Last"

Case "Save"
 Set Look = LookUpKey(conntemp, """shop""", """id""", ReqKey, "NUMBER")
 StoredKey = Look.StoredKey
 Shown = False
 If Look.Outcome = "found" Then Shown = (CStr(Session(FieldKey("id"))) = CStr(StoredKey))
 Assigned = 0
 SqlStr = "UPDATE ""shop"" SET "
 v = ""
 v = RequestValue("name")
 If Shown = True And SentAsShown("name", Session(FieldKey("name")), "line") Then v = Session(FieldKey("name"))
 If Changed(v, Session(FieldKey("name")), "TEXT", Shown) Then
  If ValueOk("name", v, "TEXT") Then
   Sqlstr=SqlStr+"""name""="+SqlLiteral(v, "TEXT") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = RequestValue("note")
 If Shown = True And SentAsShown("note", Session(FieldKey("note")), "line") Then v = Session(FieldKey("note"))
 If Changed(v, Session(FieldKey("note")), "TEXT", Shown) Then
  If ValueOk("note", v, "TEXT") Then
   Sqlstr=SqlStr+"""note""="+SqlLiteral(v, "TEXT") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = GetDateTimeResponse("born")
 If Changed(v, Session(FieldKey("born")), "DATETIME", Shown) Then
  If ValueOk("born", v, "DATETIME") Then
   Sqlstr=SqlStr+"""born""="+SqlLiteral(v, "DATETIME") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = RequestValue("price")
 If Changed(v, Session(FieldKey("price")), "NUMBER", Shown) Then
  If ValueOk("price", v, "NUMBER") Then
   Sqlstr=SqlStr+"""price""="+SqlLiteral(v, "NUMBER") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = RequestValue("active")
 If Changed(v, Session(FieldKey("active")), "BOOLEAN", Shown) Then
  If YesNoOk("active", v, "True", "False") Then
   Sqlstr=SqlStr+"""active""="+SqlLiteral(v, "BOOLEAN") + ", "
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
  SqlStr = SqlStr + " WHERE ""id""=" + SqlKeyLiteral(ReqKey, "NUMBER")
  Set Written = WriteKeyRecord(conntemp, SqlStr, """shop""", """id""", SqlKeyLiteral(ReqKey, "NUMBER"), False)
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
  SqlStr1 = "SELECT Count(""id"") As TotalCount From ""shop"""
  Set Rs1 = conntemp.Execute(SqlStr1)
  If Err.Number = 0 Then Session(AppKey("NumOfRecs")) = CLng(Rs1("TotalCount"))
  If Err.Number = 0 Then Rs1.Close
  Set Rs1 = Nothing
  SqlStr = "SELECT * FROM ""shop"""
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
 SqlStr = "SELECT * FROM ""shop"""
 Set rs = conntemp.Execute(SqlStr)
 If rs.EOF = True Then
  Response.redirect "shopform.asp?cmd=New"
 End If
CountRecs """shop""", """id""", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = 1

Case "First"
CountRecs """shop""", """id""", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = 1
 SqlStr = "SELECT * FROM ""shop"""
 Set rs = conntemp.Execute(SqlStr)

Case "Last"
 CountRecs """shop""", """id""", A
 Session(AppKey("CurRec")) = a
 Session(AppKey("NumOfRecs")) = a
 SqlStr = "SELECT * FROM ""shop"""
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While (a < Session(AppKey("NumOfRecs"))) And Not AtEnd(rs)
  a = a + 1
  rs.MoveNext
 Wend

Case "Prev"
 CountRecs """shop""", """id""", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = Session(AppKey("CurRec")) - 1
 If Session(AppKey("CurRec")) <= 0 Then
  Session(AppKey("CurRec")) = Session(AppKey("NumOfRecs"))
 End If
 SqlStr = "SELECT * FROM ""shop"""
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While Not AtEnd(rs) And a < Session(AppKey("CurRec"))
  a = a + 1
  rs.MoveNext
 Wend

Case "Next"
 CountRecs """shop""", """id""", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = Session(AppKey("CurRec")) + 1
 If Session(AppKey("CurRec")) > Session(AppKey("NumOfRecs")) Then
  Session(AppKey("CurRec")) = 1
 End If
 SqlStr = "SELECT * FROM ""shop"""
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While Not AtEnd(rs) And a < Session(AppKey("CurRec"))
  a = a + 1
  rs.MoveNext
 Wend

Case "Del"
 Set Look = LookUpKey(conntemp, """shop""", """id""", ReqKey, "NUMBER")
 StoredKey = Look.StoredKey
 RecordHere = False
 If Look.Outcome = "found" Then
  SqlStr = "DELETE FROM ""shop"" WHERE ""id""=" + SqlKeyLiteral(ReqKey, "NUMBER")
  Set Written = WriteKeyRecord(conntemp, SqlStr, """shop""", """id""", SqlKeyLiteral(ReqKey, "NUMBER"), True)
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
 If RecordHere = False And Failed = False Then response.redirect "shopform.asp?cmd=Fromlist&id=" + UrlText(ReqKey)
 If RecordHere = True And Failed = False Then
  If KeyFoundOtherwise(StoredKey, ReqKey, "NUMBER") Then Session(AppKey("Done")) = RecordDeletedText("id", StoredKey)
 End if
 response.redirect "shopform.asp"

Case "New"
 Session(AppKey("NewFrom")) = "New"

Case "Copy"
 If Session(AppKey("Retry")) <> "yes" Then Session(AppKey("NewFrom")) = "Copy"
 Session(AppKey("Retry")) = ""

Case "Fromlist"
 Set Look = LookUpKey(conntemp, """shop""", """id""", ReqKey, "NUMBER")
 StoredKey = Look.StoredKey
 If Look.Outcome = "refused" Then KeepKeyLookUp Look, "id", ReqKey
 KeyAsked = (CStr(ReqKey & "") <> "")
 If Look.Outcome <> "invalid" And Look.Outcome <> "refused" Then
  KeyWanted = KeyMatchText(StoredKey, "NUMBER")
  Session(AppKey("CurRec")) = 1
  Err.Clear
  SqlStr1 = "SELECT Count(""id"") As TotalCount From ""shop"""
  Set Rs1 = conntemp.Execute(SqlStr1)
  If Err.Number = 0 Then Session(AppKey("NumOfRecs")) = CLng(Rs1("TotalCount"))
  If Err.Number = 0 Then Rs1.Close
  Set Rs1 = Nothing
  SqlStr = "SELECT * FROM ""shop"""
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
  Set rs = conntemp.Execute("SELECT * FROM ""shop""")
  CountRecs """shop""", """id""", A
  Session(AppKey("NumOfRecs")) = a
  Session(AppKey("CurRec")) = 1
  Shown = Not AtEnd(rs)
  If Shown = False Then Response.redirect "shopform.asp?cmd=New"
 End If
 If Shown = False Then
  Session(AppKey("CurRec")) = 0
  Session(FieldKey("id")) = ""
  Session(FieldKey("name")) = ""
  Session(FieldKey("note")) = ""
  Session(FieldKey("born")) = ""
  Session(FieldKey("price")) = ""
  Session(FieldKey("active")) = ""
 Else
  Session(FieldKey("id")) = rs("id")
  Session(FieldKey("name")) = rs("name")
  Session(FieldKey("note")) = rs("note")
  Session(FieldKey("born")) = rs("born")
  Session(FieldKey("price")) = rs("price")
  Session(FieldKey("active")) = rs("active")
 End If
 If IsObject(rs) Then rs.Close
 Set rs = Nothing
End if

If cmd="New" Then
  Session(FieldKey("id")) = ""
  Session(FieldKey("name")) = ""
  Session(FieldKey("note")) = ""
  Session(FieldKey("born")) = ""
  Session(FieldKey("price")) = ""
  Session(FieldKey("active")) = "False"
End If
conntemp.Close
Set conntemp = Nothing
%>
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<meta name="GENERATOR" content="VORN Version 6.0.0">
<title>VORN Version 6.0.0, Database : shop</title>
<base target="_self">
<link rel="stylesheet" type="text/css" href="globalcss.css">

</head>
<body class="formpage">
<table  width="100%" border="0" height="100%">
<tr><td valign="top" align="middle"></td></tr>
<tr><td align="Center" valign="Middle" >
<form method="POST" action="shopform.asp" name="shop" onSubmit="return Checkform(this);">
<table border="0" cellpadding="0" cellspacing="0" class="formpagetable">
<tr>
<td colspan="2" class="formpagetableheader" >
<table width="100%" border="0">
<tr>
<td align="left"><img border="0" src="lefttop.bmp" alt=""></td>
<td class="formpagetableheader" style="border-style: solid; border-width: 0">
VORN 6.0 Entry form
</td>
<td align="right"><input type="button" value="X"  style="font-family: Tahoma; font-weight: bold; font-size: 8pt" onClick="parent.location='default.asp'" <%=ShowTextOnPic("Click to go back to the main menu")%> ></td>
</tr>
</table>
</td>
</tr>
<%If DoneText <> "" Then%><tr><td colspan="2" class="formpagetablelabel"><%=HtmlText(DoneText)%></td></tr><%End If%>
<%If RecordMissing = True Then%>
  <tr><td colspan="2" class="formpagetablelabel"><%=HtmlText(KeyLookUpText(Look, "id", ReqKey))%></td></tr>
<%Else%>
  <tr>
   <td align="left" valign="top"  class="formpagetablelabel">&nbsp;<label for="field1">name</label></td>
   <td><input class="formpagetablefield" type="text" name="name" id="field1" size="40" maxlength="40"  Value="<%=HtmlText(trim(Session(FieldKey("name"))))%>"></td>
  </tr>
  <tr>
   <td align="left" valign="top"  class="formpagetablelabel">&nbsp;<label for="field2">note</label></td>
   <td><input class="formpagetablefield" type="text" name="note" id="field2" size="60" maxlength="65536"  Value="<%=HtmlText(trim(Session(FieldKey("note"))))%>"></td>
  </tr>
  <tr>
   <td align="left" valign="top"  class="formpagetablelabel">&nbsp;born</td>
   <td class="formpagetablelabel">
      <%
        Response.write CreateDateTimeBox(Session(FieldKey("born")),"born","dd-mm-yy hh:mi:ss", "class='formpagetablefield'")
      %>
   </td>
  </tr>
  <tr>
   <td align="left" valign="top"  class="formpagetablelabel">&nbsp;<label for="field4">price</label></td>
   <td><input class="formpagetablefield" type="text" name="price" id="field4" size="12"  Value="<%=HtmlText(trim(Session(FieldKey("price"))))%>"></td>
  </tr>
  <tr>
   <td align="left" valign="top"  class="formpagetablelabel">&nbsp;<label for="field5">active</label></td>
<td class="formpagetablelabel">
<%
 Response.write CreateYesNo("True","False","True","False","active",Session(FieldKey("active")),"False", "class='formpagetablefield' id='field5'")
%>
</td>
  </tr>
<%End If%>
<tr><td align="center" colspan="2">
<% If cmd<>"New" And cmd<>"Copy" Then %>
 <input type="button" value="¦&lt;" onClick="parent.location='shopform.asp?cmd=First&id=<%=HtmlText(JsText(UrlText(Session(FieldKey("id")))))%>'" <%=ShowTextOnPic("Click to go to the first record")%> Class="formpagebutton">
 <input type="button" value="&lt;&lt;" onClick="parent.location='shopform.asp?cmd=Prev&id=<%=HtmlText(JsText(UrlText(Session(FieldKey("id")))))%>'" <%=ShowTextOnPic("Move one record backwards")%> Class="formpagebutton">
<%If RecordMissing <> True Then%>
 <input type="button" value="Delete" onClick="this.form.elements['cmd'].value='Del';this.form.submit();" <%=ShowTextOnPic("Click to delete the current record")%> Class="formpagebutton">
<%End If%>
 <input type="text" size="8" aria-label="Record number" Value="<%=HtmlText(Session(AppKey("CurRec")))%> of <%=HtmlText(Session(AppKey("NumOfRecs")))%>" Class="formpagebutton">
<%If RecordMissing <> True Then%>
 <input type="submit" value="Save" <%=ShowTextOnPic("Click here to save your changes")%> Class="formpagebutton">
<%End If%>
 <input type="button" value="New" onClick="parent.location='shopform.asp?cmd=New&id=<%=HtmlText(JsText(UrlText(Session(FieldKey("id")))))%>'" <%=ShowTextOnPic("Click to create a new record")%> Class="formpagebutton">
<%If RecordMissing <> True Then%>
 <input type="button" value="Copy" onClick="parent.location='shopform.asp?cmd=Copy&id=<%=HtmlText(JsText(UrlText(Session(FieldKey("id")))))%>'" <%=ShowTextOnPic("Click to go copy the current record")%> Class="formpagebutton">
<%End If%>
 <input type="button" value="Search" onClick="parent.location='shopsearch.asp'" <%=ShowTextOnPic("Click search in the database")%> Class="formpagebutton">
 <input type="button" value="&gt;&gt;" onClick="parent.location='shopform.asp?cmd=Next&id=<%=HtmlText(JsText(UrlText(Session(FieldKey("id")))))%>'"  <%=ShowTextOnPic("Click to go to next record")%> Class="formpagebutton">
 <input type="button" value="&gt;¦" onClick="parent.location='shopform.asp?cmd=Last&id=<%=HtmlText(JsText(UrlText(Session(FieldKey("id")))))%>'" <%=ShowTextOnPic("Click to go to the last record")%> Class="formpagebutton">
 <br><input type="button" value="Back to menu" onClick="parent.location='default.asp'" <%=ShowTextOnPic("Click to go back to the main menu")%> Class="formpagebutton">
 <input type="button" value="ListView" onClick="parent.location='shoplist.asp'" <%=ShowTextOnPic("Click here to view the records in a listview")%> Class="formpagebutton">
<%If RecordMissing <> True Then%>
 <input type="button" value="Print" onClick="parent.location='shopformprint.asp?cmd=Fromlist&id=<%=HtmlText(JsText(UrlText(Session(FieldKey("id")))))%>'" <%=ShowTextOnPic("Click here to print the current record")%> Class="formpagebutton">
<%End If%>
 <input type="hidden" name="id" value="<%=HtmlText(session(FieldKey("id")))%>">
 <input type="Hidden" name="cmd" value="Save">
 <input type="hidden" name="RequestToken" value="<%=HtmlText(SessionToken())%>">
<% Else %>
 <input type="submit" value="Save" <%=ShowTextOnPic("Click to save the new record")%> Class="formpagebutton">
 <input type="button" value="Cancel" onClick="parent.location='shopform.asp'" <%=ShowTextOnPic("Click cancel creating a new record")%> Class="formpagebutton">
 <input type="hidden" name="cmd" value="SaveNew">
 <input type="hidden" name="RequestToken" value="<%=HtmlText(SessionToken())%>">
<%End If %>
</td></tr>
<tr><td align="center" colspan="2" Height="2"></td></tr>
 </table>
</form>
</td></tr>
<tr><td valign="top" align="middle"></td></tr>
</table>
<script language="JavaScript">
<!--
function Checkform(thisform) {
// Init val
strError = 'VORN Version 6.0.0, Database : shop\n\nYou have to correct the following error(s)\nbefore you can save your record !!.\n\n';
intError = 0;

thisform.elements['price'].className='formpagetablefield';
if(isNaN(thisform.elements['price'].value))
{
strError = strError + '-Field ´price´: Must be a number\n'
intError = 1;
thisform.elements['price'].focus();
thisform.elements['price'].select();
thisform.elements['price'].className='formpagetablefielderror';
}

if(thisform.elements['price'].value=='')
{
strError = strError + '-Field ´price´: If you want to set it to empty you must enter a 0\n'
intError = 1;
thisform.elements['price'].focus();
thisform.elements['price'].select();
thisform.elements['price'].className='formpagetablefielderror';
}
if (intError == 1) {
alert (strError)
return false;
}
}
// -->
</script>
<%
' Database errors of this request, and a failed insert that the form page
' left in the session (shown once), as browser alerts. The text is escaped
' for the script string, so any error description shows as it is; an alert
' shows text, so no markup goes into it.
Sub VornErrorAlert(NumberText, DescriptionText)
 Response.Write "<script language=""JavaScript"">" & vbCrLf & "<!--" & vbCrLf & "strError = '" & JsText("Sql Script Errors Occured!" & vbLf & "Error Number= #" & NumberText & vbLf & "Error Desc.= " & DescriptionText & vbLf & vbLf & "Data not saved !!!" & vbLf) & "';" & vbCrLf & "alert (strError);" & vbCrLf & "// -->" & vbCrLf & "</script>" & vbCrLf
End Sub
If Err.Number <> 0 Then VornErrorAlert Err.Number, Err.Description
If Session(AppKey("Err")) <> 0 Then
 VornErrorAlert Session(AppKey("Err")), Session(AppKey("Description"))
 Session(AppKey("Err")) = 0
End If
%>
</body>
</html>
