<%@ CODEPAGE=1252 %><% On Error Resume Next : Response.CodePage = 1252 : Response.Charset = "windows-1252" : On Error GoTo 0 %><!--#include File ="globalsub.asp"-->
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<meta name="GENERATOR" content="VORN Version 6.0.0">
<title>VORN Version 6.0.0, Database : shop</title>
<base target="_self">
<link rel="stylesheet" type="text/css" href="globalcss.css">

</head>
<%

On Error Resume Next
Dim conntemp, SqlStr, SqlStrCount, rs, NoOfRecs, curpage, Interval, MoveForward, xx, countrecs, lastWas, Varclass, Item, KeyValue, KeyOk, FieldValue, RowsLeft, CarriedQuery, ListCmd, BadField, BadTerm, Finding, Look, Written, Search1, Search1_Operator, Search1_Operator_ORvar, Search1_Operator_ANDvar
' The rows' commands change data: taken only from the page's own row forms,
' posted with the session's token.
ListCmd = RequestValue("dbcmd")
If ListCmd <> "" And CommandTokenOk() <> True Then
 Session(AppKey("Err")) = vbObjectError + 513
 Session(AppKey("Description")) = TokenRefusalText()
 ListCmd = ""
End If
 If ListCmd="new" then
   response.redirect "shopform.asp?cmd=New"
 End if
 KeyValue = RequestValue("db_id")
 KeyOk = IsKeyValid(KeyValue, "NUMBER")
 If (ListCmd="delete" Or ListCmd="save") And KeyOk <> True Then
  Session(AppKey("Err")) = vbObjectError + 513
  Session(AppKey("Description")) = InvalidKeyText("id")
 End if
 If ListCmd="delete" then
  If KeyOk = True Then
  Set conntemp = server.CreateObject("adodb.Connection")
  conntemp.open "shop"
  SqlStr = "DELETE FROM ""shop"" WHERE ""id""=" + SqlKeyLiteral(KeyValue, "NUMBER")
  Set Look = LookUpKey(conntemp, """shop""", """id""", KeyValue, "NUMBER")
  If Look.Outcome <> "found" Then
   KeepKeyLookUp Look, "id", KeyValue
  Else
   Set Written = WriteKeyRecord(conntemp, SqlStr, """shop""", """id""", SqlKeyLiteral(KeyValue, "NUMBER"), True)
   If Written.Outcome <> "done" Then KeepKeyWrite Written, "id", KeyValue, "deleted"
  End if
  conntemp.Close
  End if
  SqlStr=""
 End if

 If ListCmd="save" then
  SqlStr = ""
  BadField = ""
   FieldValue = RequestValue("db_name")
   If Not IsEmpty(FieldValue) And (CStr(FieldValue) <> CStr(RequestValue("dbwas_name"))) Then
    If IsSqlValueOk(FieldValue, "TEXT") And IsControlFree(FieldValue) Then
     SqlStr = SqlStr + """name""=" + SqlLiteral(FieldValue, "TEXT") + ", "
    ElseIf BadField = "" Then
     BadField = "name"
    End if
   End if
   FieldValue = RequestValue("db_note")
   If Not IsEmpty(FieldValue) And (CStr(FieldValue) <> CStr(RequestValue("dbwas_note"))) Then
    If IsSqlValueOk(FieldValue, "TEXT") And IsControlFree(FieldValue) Then
     SqlStr = SqlStr + """note""=" + SqlLiteral(FieldValue, "TEXT") + ", "
    ElseIf BadField = "" Then
     BadField = "note"
    End if
   End if
   FieldValue = RequestValue("db_born")
   If Not IsEmpty(FieldValue) And (CStr(FieldValue) <> CStr(RequestValue("dbwas_born"))) Then
    If IsSqlValueOk(FieldValue, "DATETIME") And IsControlFree(FieldValue) Then
     SqlStr = SqlStr + """born""=" + SqlLiteral(FieldValue, "DATETIME") + ", "
    ElseIf BadField = "" Then
     BadField = "born"
    End if
   End if
   FieldValue = RequestValue("db_price")
   If Not IsEmpty(FieldValue) And (CStr(FieldValue) <> CStr(RequestValue("dbwas_price"))) Then
    If IsSqlValueOk(FieldValue, "NUMBER") And IsControlFree(FieldValue) Then
     SqlStr = SqlStr + """price""=" + SqlLiteral(FieldValue, "NUMBER") + ", "
    ElseIf BadField = "" Then
     BadField = "price"
    End if
   End if
   FieldValue = RequestValue("db_active")
   If Not IsEmpty(FieldValue) And (CStr(FieldValue) <> CStr(RequestValue("dbwas_active"))) Then
    If IsSqlValueOk(FieldValue, "BOOLEAN") And IsControlFree(FieldValue) Then
     SqlStr = SqlStr + """active""=" + SqlLiteral(FieldValue, "BOOLEAN") + ", "
    ElseIf BadField = "" Then
     BadField = "active"
    End if
   End if
  If BadField <> "" Then
   Session(AppKey("Err")) = vbObjectError + 513
   Session(AppKey("Description")) = "The value of the field " & BadField & " can not be saved"
  ElseIf (SqlStr <> "") And (KeyOk = True) Then
  SqlStr = "UPDATE ""shop"" SET " + Mid(SqlStr, 1, Len(SqlStr) - 2) + " WHERE ""id""=" + SqlKeyLiteral(KeyValue, "NUMBER")
  Set conntemp = server.CreateObject("adodb.Connection")
  conntemp.open "shop"
  Set Look = LookUpKey(conntemp, """shop""", """id""", KeyValue, "NUMBER")
  If Look.Outcome <> "found" Then
   KeepKeyLookUp Look, "id", KeyValue
  Else
   Set Written = WriteKeyRecord(conntemp, SqlStr, """shop""", """id""", SqlKeyLiteral(KeyValue, "NUMBER"), False)
   If Written.Outcome <> "done" Then KeepKeyWrite Written, "id", KeyValue, "changed"
  End if
  conntemp.close
  End if
  SqlStr=""
 End if
curpage = WholeNumber(request.querystring("Curpage"), 1, 32767, 1)
Interval = WholeNumber(request.querystring("Interval"), 1, 100, 5)
Search1=trim(PostedText(Request.querystring("name")))
If Search1 = "" then
 Search1 = "*"
End if
Search1_Operator=trim(Request.querystring("name_Operator"))
If Search1_Operator <> "AND" Then Search1_Operator = "OR"
If Search1_Operator = "OR" then
 Search1_Operator_ORvar=" checked"
 Search1_Operator_ANDvar=""
Else
 Search1_Operator_ORvar=""
 Search1_Operator_ANDvar=" checked"
End if
' The search's conditions; a value its field cannot take refuses the search
' (leaving it out would widen the search).
Finding = (Request.Querystring("cmd")="Find")
If Finding Then
 Set conntemp = server.CreateObject("adodb.Connection")
 conntemp.open "shop"
End if
SqlStr = ""
BadTerm = ""
 If (Search1<>"") And (Search1 <> "*") then
  If IsSqlValueOk(Search1, "TEXT") And IsControlFree(Search1) Then
   SqlStr = SqlStr + """name"" LIKE "+SqlLikePattern("%"+Search1+"%")+" "+ Search1_Operator + " "
  ElseIf BadTerm = "" Then
   BadTerm = "name"
  End if
 End if
If Finding And (BadTerm <> "") Then
 Session(AppKey("Err")) = vbObjectError + 513
 Session(AppKey("Description")) = "The value of the field " & BadTerm & " can not be searched for"
 Finding = False
 conntemp.Close
End If
CarriedQuery = ""
For Each Item In request.querystring
 If (LCase(Item) <> "dbcmd") And (LCase(Mid(Item,1,3))<>"db_") And (LCase(Mid(Item,1,6))<>"dbwas_") Then
  CarriedQuery = CarriedQuery & "&" & UrlText(Item) & "=" & UrlText(request.querystring(Item))
 End If
Next
CarriedQuery = Mid(CarriedQuery, 2)
%>
<body class="listpage">
<table  width="100%" border="0" height="100%">
<tr><td valign="top" align="middle"></td></tr>
<tr>
<td align="left" valign="top">
<form method="GET" target="_self" onSubmit="return Checkform(this);">
<table border="0" cellpadding="0" cellspacing="0" class="listpagetable">
<tr>
<td class="listpagetableheader" colspan="3">
<table  width="100%" border="0" height="100%">
<tr>
<td align="left"><img border="0" src="listview.bmp" alt=""></td>
<td class="listpagetableheader" style="border-style: solid; border-width: 0">VORN 6.0 List view</td>
<td align="right"><input type="button" value="X"  style="font-family: Tahoma; font-size: 8pt;font-weight: bold" onClick="parent.location='default.asp'" <%=ShowTextOnPic("Click to go back to the main menu")%> ></td>
</tr>
</table>
</td>
</tr>
<tr><td colspan="2" align="center" class="listpagetablelabel">
&nbsp;<input type="button" value="Back to menu" onClick="parent.location='default.asp'" Class="listpagebutton" <%=ShowTextOnPic("Click here to go back to the menu")%>>
<input type="submit" value="List" Class="listpagebutton" <%=ShowTextOnPic("Click here to list your records")%>>
 Show<%=CreateDropDownBox(Cstr(interval), "5;10;25;50;75;100", "interval", "1", "class='listpagetablelabel' aria-label='Records per page'", Cstr(interval))%> records per page&nbsp;
<input type="hidden" name="cmd" value="Find">
</td>
</tr>
<tr><td colspan="2" height="2" class="listpagetablelabel"></td></tr>
</table>
</form>
<table border="0" cellpadding="0" cellspacing="0">
<%
' The records of a search the server refused: none.
Class NoRecords
 Public EOF
 Private Sub Class_Initialize()
  EOF = True
 End Sub
 Public Sub Close()
 End Sub
End Class
 If Finding Then
 If SqlStr <> "" Then
  SqlStrCount = "SELECT Count(""id"") As NoOfRecs FROM ""shop"" Where "+ SqlStr
  SqlStrCount = Mid(SqlStrCount,1,len(SqlStrCount)-4)
 Else
  SqlStrCount = "SELECT Count(""id"") As NoOfRecs FROM ""shop"""
 End if
 If SqlStr <> "" Then
  SqlStr ="SELECT * FROM ""shop"" WHERE "+ SqlStr
  SqlStr = Mid(SqlStr,1,len(SqlStr)-4)
 Else
  Sqlstr ="SELECT * FROM ""shop"""
 End if
 SqlStr = SqlStr + ""
 ' A search the server refuses (a term its column cannot hold) finds
 ' nothing: the server's message is shown once and no record is read.
 Set rs = Nothing
 Set rs = conntemp.Execute(SqlStrCount)
 If Not (rs Is Nothing) Then
  NoOfRecs = rs("NoOfRecs")
  Set rs = Nothing
  Set rs = conntemp.Execute(SqlStr)
 End If
 If rs Is Nothing Then
  Session(AppKey("Err")) = Err.Number
  Session(AppKey("Description")) = Err.Description
  Err.Clear
  NoOfRecs = 0
  Set rs = New NoRecords
 End If
 If CLng(curpage) > 1 Then
    MoveForward = CLng(Interval) * (CLng(curpage) - 1)
    xx = 0
    RowsLeft = False
    RowsLeft = (rs.EOF <> True)
    While RowsLeft And (xx < MoveForward)
            rs.MoveNext
            xx = xx + 1
            RowsLeft = False
            RowsLeft = (rs.EOF <> True)
    Wend
 End If
End if
 If Finding Then
 If (rs.EOF<>True) Then
  Response.write " <tr class='listpageresultheader'>"
  Response.write "<td></td>"
 Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+" class="+qu+"listsave"+qu+">"
 Response.write "name"
 Response.write "&nbsp;</td>"
 Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+" class="+qu+"listsave"+qu+">"
 Response.write "note"
 Response.write "&nbsp;</td>"
 Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+" class="+qu+"listsave"+qu+">"
 Response.write "born"
 Response.write "&nbsp;</td>"
 Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+" class="+qu+"listsave"+qu+">"
 Response.write "price"
 Response.write "&nbsp;</td>"
 Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+" class="+qu+"listsave"+qu+">"
 Response.write "active"
 Response.write "&nbsp;</td>"
  Response.write "<td></td>"
   Response.write "</tr>"
 End if
 End if
countrecs=0
 If Finding Then
 If (rs.EOF=True) Then 
  Response.write "<tr><td>Sorry !, no records found</td></tr>"
 End if
 End if
 If Finding Then
 RowsLeft = False
 RowsLeft = (rs.EOF <> True)
 While RowsLeft And Finding AND (countrecs<CLng(Interval))
  If lastWas = True Then
   Varclass = "listpageresultline"
   lastWas = False
  Else
   Varclass = "listpageresultlinealt"
   lastWas = True
  End If
  Response.write "<tr title="+qu+"Click here to edit record"+qu+" class="+qu+varclass+qu+" onClick="+qu+"db"+CStr(countrecs)+".select_button.className ='listbutselect';"+qu+"  onMouseout="+qu+"db"+CStr(countrecs)+".select_button.className ='listbutnotselect';"+qu+">"
  Response.write "<td><form method="+qu+"POST"+qu+" action="+qu+"?"+HtmlText(CarriedQuery)+qu+" name="+qu+"db"+CStr(countrecs)+qu+" id="+qu+"db"+CStr(countrecs)+qu+" target="+qu+"_self"+qu+" style="+qu+"display: none"+qu+"></form>"
  Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"RequestToken"+qu+" value="+qu+HtmlText(SessionToken())+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"db_id"+qu+" value="+qu+HtmlText(Rs("id"))+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"dbcmd"+qu+" value="+qu+"save"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "<input type="+qu+"button"+qu+" value="+qu+"    "+qu+" name="+qu+"select_button"+qu+" aria-label="+qu+"Edit record"+qu+" form="+qu+"db"+CStr(countrecs)+qu+" onClick="+qu+"parent.location='shopform.asp?cmd=Fromlist&id="+UrlText(Rs("id"))+"'"+qu+"></td>"
  Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+">"
  If (InStr(rs("name") & "", vbCr) > 0) Or (InStr(rs("name") & "", vbLf) > 0) Then
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" value="+qu+FillEmpty(rs("name"))+qu+" size="+qu+"40"+qu+" aria-label="+qu+"name"+qu+" form="+qu+"db"+CStr(countrecs)+qu+" readonly>"
  Else
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" name="+qu+"db_name"+qu+" value="+qu+FillEmpty(rs("name"))+qu+" size="+qu+"40"+qu+" maxlength="+qu+"40"+qu+" aria-label="+qu+"name"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"dbwas_name"+qu+" value="+qu+FillEmpty(rs("name"))+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  End if
  Response.write "</td>"
  Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+">"
  If (InStr(rs("note") & "", vbCr) > 0) Or (InStr(rs("note") & "", vbLf) > 0) Then
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" value="+qu+FillEmpty(rs("note"))+qu+" size="+qu+"60"+qu+" aria-label="+qu+"note"+qu+" form="+qu+"db"+CStr(countrecs)+qu+" readonly>"
  Else
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" name="+qu+"db_note"+qu+" value="+qu+FillEmpty(rs("note"))+qu+" size="+qu+"60"+qu+" maxlength="+qu+"65536"+qu+" aria-label="+qu+"note"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"dbwas_note"+qu+" value="+qu+FillEmpty(rs("note"))+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  End if
  Response.write "</td>"
  Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+">"
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" name="+qu+"db_born"+qu+" value="+qu+FillEmpty(rs("born"))+qu+" size="+qu+"16"+qu+" aria-label="+qu+"born"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"dbwas_born"+qu+" value="+qu+FillEmpty(rs("born"))+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "</td>"
  Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+">"
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" name="+qu+"db_price"+qu+" value="+qu+HtmlText(FillEmptyNumber(rs("price")))+qu+" size="+qu+"12"+qu+" aria-label="+qu+"price"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"dbwas_price"+qu+" value="+qu+HtmlText(FillEmptyNumber(rs("price")))+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "</td>"
  Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+">"
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" name="+qu+"db_active"+qu+" value="+qu+FillEmpty(rs("active"))+qu+" size="+qu+"5"+qu+" aria-label="+qu+"active"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"dbwas_active"+qu+" value="+qu+FillEmpty(rs("active"))+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "</td>"
  Response.write "<td>"
  Response.write "<input class="+qu+"listsave"+qu+" type="+qu+"submit"+qu+" value="+qu+"Save"+qu+" form="+qu+"db"+CStr(countrecs)+qu+" " +ShowTextOnPic("Click to save your changes")+">"
Response.write "<input class="+qu+"listbutdelete"+qu+" type="+qu+"button"+qu+" value="+qu+"Delete"+qu+" form="+qu+"db"+CStr(countrecs)+qu+" " +ShowTextOnPic("Click to delete this record")+" onClick ="+qu+"this.form.dbcmd.value ='delete';this.form.submit();"+qu+">"
Response.write "<input class="+qu+"listbutnew"+qu+" type="+qu+"button"+qu+" value="+qu+"New"+qu+" form="+qu+"db"+CStr(countrecs)+qu+" " +ShowTextOnPic("Click to create a new record record")+" onClick ="+qu+"this.form.dbcmd.value ='new';this.form.submit();"+qu+">"
  Response.write "</td>"
  Response.write "</tr>"+Crlf
  countrecs=countrecs+1
  Rs.movenext
  RowsLeft = False
  RowsLeft = (rs.EOF <> True)
 Wend
 End if
 If Finding Then
  rs.Close
  Set rs = Nothing
  conntemp.Close
  Set conntemp = Nothing
 End if
%>
</table>

<br>
<%
If Finding Then%>
<center>
<div align="center">
<%=IntervalBox(curpage, Interval, NoOfRecs, "shoplist.asp", CarriedQuery, "#000000", "2")%>
</div>
</center>
<input type="button" value="Back to menu" onClick="parent.location='default.asp'" Class="listpagebutton" <%=ShowTextOnPic("Click here to go back to the menu")%>>
<%End If
%>
</td></tr>
<tr><td valign="top" align="middle"></td></tr>
</table>
<script language="JavaScript">
<!--
function Checkform(thisform) {
// Init val
strError = 'VORN Version 6.0.0, Database : shop\n\nYou have to correct the following error(s)\nbefore you can start your search.\n\n';
intError = 0;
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
