<%

On Error Resume Next
Dim conntemp, SqlStr, SqlStrCount, rs, NoOfRecs, curpage, Interval, MoveForward, xx, countrecs, lastWas, Varclass, Item, KeyValue, KeyOk, FieldValue, RowsLeft, CarriedQuery, ListCmd, BadField, BadTerm, Finding, Look, Written{SEARCHDIMS}
' The rows' commands change data: taken only from the page's own row forms,
' posted with the session's token.
ListCmd = RequestValue("dbcmd")
If ListCmd <> "" And CommandTokenOk() <> True Then
 Session(AppKey("Err")) = vbObjectError + 513
 Session(AppKey("Description")) = TokenRefusalText()
 ListCmd = ""
End If
{NEWCOMMAND}
{KEYCHECK}
{DELETECOMMAND}

{SAVECOMMAND}
curpage = WholeNumber(request.querystring("Curpage"), 1, 32767, 1)
Interval = WholeNumber(request.querystring("Interval"), 1, 100, {RECS})
{OWNINTERVAL}
{SEARCHVALUES}
{SEARCHOPERATORS}
' The search's conditions; a value its field cannot take refuses the search
' (leaving it out would widen the search).
Finding = (Request.Querystring("cmd")="Find")
If Finding Then
 Set conntemp = server.CreateObject("adodb.Connection")
 {CONN}
End if
SqlStr = ""
BadTerm = ""
{CONDITIONS}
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
<body class="{P}">
<table  width="100%" border="0" height="100%">
<tr><td valign="top" align="middle">{HEADER}</td></tr>
<tr>
<td align="left" valign="top">
<form method="GET" target="_self" onSubmit="return Checkform(this);">
<table border="{BORDER}" cellpadding="{PADDING}" cellspacing="{SPACING}" class="{P}table">
<tr>
<td class="{P}tableheader" colspan="3">
<table  width="100%" border="0" height="100%">
<tr>
<td align="left"><img border="0" src="{BMP}" alt=""></td>
<td class="{P}tableheader" style="border-style: solid; border-width: 0">{TITLE}</td>
<td align="right"><input type="button" value="X"  style="font-family: Tahoma; font-size: 8pt;font-weight: bold" onClick="{NAV}='{MENU}'" <%=ShowTextOnPic("Click to go back to the main menu")%> ></td>
</tr>
</table>
</td>
</tr>
{SEARCHROWS}
<tr><td colspan="2" align="center" class="{P}tablelabel">
&nbsp;<input type="button" value="Back to menu" onClick="{NAV}='{MENU}'" Class="{P}button" <%=ShowTextOnPic("Click here to go back to the menu")%>>
<input type="submit" value="{SUBMIT}" Class="{P}button" <%=ShowTextOnPic("{TIP}")%>>
 Show<%=CreateDropDownBox(Cstr(interval), "5;10;25;50;75;100", "interval", "1", "class='{P}tablelabel' aria-label='Records per page'", Cstr(interval))%> records per page&nbsp;
<input type="hidden" name="cmd" value="Find">
</td>
</tr>
<tr><td colspan="2" height="2" class="{P}tablelabel"></td></tr>
</table>
</form>
<table border="{BORDER}" cellpadding="{PADDING}" cellspacing="{SPACING}">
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
  SqlStrCount = "SELECT Count({KSQL}) As NoOfRecs FROM {TSQL} Where "+ SqlStr
  SqlStrCount = Mid(SqlStrCount,1,len(SqlStrCount)-4)
 Else
  SqlStrCount = "SELECT Count({KSQL}) As NoOfRecs FROM {TSQL}"
 End if
 If SqlStr <> "" Then
  SqlStr ="SELECT * FROM {TSQL} WHERE "+ SqlStr
  SqlStr = Mid(SqlStr,1,len(SqlStr)-4)
 Else
  Sqlstr ="SELECT * FROM {TSQL}"
 End if
 SqlStr = SqlStr + "{SORT}"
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
  Response.write " <tr class='{P}resultheader'>"
  Response.write "<td></td>"
{KEYHEADER}
{HEADERCELLS}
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
   Varclass = "{P}resultline"
   lastWas = False
  Else
   Varclass = "{P}resultlinealt"
   lastWas = True
  End If
  Response.write "<tr title="+qu+"Click here to edit record"+qu+" class="+qu+varclass+qu+" onClick="+qu+"db"+CStr(countrecs)+".select_button.className ='listbutselect';"+qu+"  onMouseout="+qu+"db"+CStr(countrecs)+".select_button.className ='listbutnotselect';"+qu+">"
  Response.write "<td><form method="+qu+"POST"+qu+" action="+qu+"?"+HtmlText(CarriedQuery)+qu+" name="+qu+"db"+CStr(countrecs)+qu+" id="+qu+"db"+CStr(countrecs)+qu+" target="+qu+"_self"+qu+" style="+qu+"display: none"+qu+"></form>"
  Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"RequestToken"+qu+" value="+qu+HtmlText(SessionToken())+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"db_{KHTML}"+qu+" value="+qu+HtmlText(Rs("{KVBS}"))+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"dbcmd"+qu+" value="+qu+"save"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "<input type="+qu+"button"+qu+" value="+qu+"    "+qu+" name="+qu+"select_button"+qu+" aria-label="+qu+"Edit record"+qu+" form="+qu+"db"+CStr(countrecs)+qu+" onClick="+qu+"{NAV}='{FORM}?cmd=Fromlist&{KURL}="+UrlText(Rs("{KVBS}"))+"'"+qu+"></td>"
{KEYCELL}
{ROWCELLS}
  Response.write "<td>"
{SAVEBUTTON}
{DELETEBUTTON}
{NEWBUTTON}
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
<%=IntervalBox(curpage, Interval, NoOfRecs, "{PAGE}", CarriedQuery, "#000000", "2")%>
</div>
</center>
<input type="button" value="Back to menu" onClick="{NAV}='{MENU}'" Class="{P}button" <%=ShowTextOnPic("Click here to go back to the menu")%>>
<%End If
%>
</td></tr>
<tr><td valign="top" align="middle">{FOOTER}</td></tr>
</table>
<script language="JavaScript">
<!--
function Checkform(thisform) {
// Init val
strError = '{PROG}, Database : {TJS}\n\nYou have to correct the following error(s)\nbefore you can start your search.\n\n';
intError = 0;
{NUMBERCHECKS}
if (intError == 1) {
alert (strError)
return false;
}
}
// -->
</script>
{ERRORBLOCK}
</body>
</html>
