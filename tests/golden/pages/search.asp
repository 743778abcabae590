<%@ CODEPAGE=1252 %><% On Error Resume Next : Response.CodePage = 1252 : Response.Charset = "windows-1252" : On Error GoTo 0 %><!--#include File ="globalsub.asp"-->
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<meta name="GENERATOR" content="VORN Version 6.0.0">
<title>VORN Version 6.0.0, Database : Customers</title>
<base target="_self">
<link rel="stylesheet" type="text/css" href="globalcss.css">

</head>
<%

On Error Resume Next
Dim conntemp, SqlStr, SqlStrCount, rs, NoOfRecs, curpage, Interval, MoveForward, xx, countrecs, lastWas, Varclass, Item, KeyValue, KeyOk, FieldValue, RowsLeft, CarriedQuery, ListCmd, BadField, BadTerm, Finding, Look, Written, Search1, Search1_Operator, Search1_Operator_ORvar, Search1_Operator_ANDvar, Search2, Search2_Operator, Search2_Operator_ORvar, Search2_Operator_ANDvar
' The rows' commands change data: taken only from the page's own row forms,
' posted with the session's token.
ListCmd = RequestValue("dbcmd")
If ListCmd <> "" And CommandTokenOk() <> True Then
 Session(AppKey("Err")) = vbObjectError + 513
 Session(AppKey("Description")) = TokenRefusalText()
 ListCmd = ""
End If
 If ListCmd="new" then
   response.redirect "Customersform.asp?cmd=New"
 End if
 KeyValue = RequestValue("db_Code")
 KeyOk = IsKeyValid(KeyValue, "TEXT")
 If (ListCmd="delete" Or ListCmd="save") And KeyOk <> True Then
  Session(AppKey("Err")) = vbObjectError + 513
  Session(AppKey("Description")) = InvalidKeyText("Code")
 End if
 If ListCmd="delete" then
  If KeyOk = True Then
  Set conntemp = server.CreateObject("adodb.Connection")
  conntemp.open "DSN=shop"
  SqlStr = "DELETE FROM [Customers] WHERE [Code]=" + SqlKeyLiteral(KeyValue, "TEXT")
  Set Look = LookUpKey(conntemp, "[Customers]", "[Code]", KeyValue, "TEXT")
  If Look.Outcome <> "found" Then
   KeepKeyLookUp Look, "Code", KeyValue
  Else
   Set Written = WriteKeyRecord(conntemp, SqlStr, "[Customers]", "[Code]", SqlKeyLiteral(KeyValue, "TEXT"), True)
   If Written.Outcome <> "done" Then KeepKeyWrite Written, "Code", KeyValue, "deleted"
  End if
  conntemp.Close
  End if
  SqlStr=""
 End if

 If ListCmd="save" then
  SqlStr = ""
  BadField = ""
   FieldValue = RequestValue("db_Qty")
   If Not IsEmpty(FieldValue) And (CStr(FieldValue) <> CStr(RequestValue("dbwas_Qty"))) Then
    If IsSqlValueOk(FieldValue, "NUMBER") And IsControlFree(FieldValue) Then
     SqlStr = SqlStr + "[Qty]=" + SqlLiteral(FieldValue, "NUMBER") + ", "
    ElseIf BadField = "" Then
     BadField = "Qty"
    End if
   End if
   FieldValue = RequestValue("db_Born")
   If Not IsEmpty(FieldValue) And (CStr(FieldValue) <> CStr(RequestValue("dbwas_Born"))) Then
    If IsSqlValueOk(FieldValue, "DATETIME") And IsControlFree(FieldValue) Then
     SqlStr = SqlStr + "[Born]=" + SqlLiteral(FieldValue, "DATETIME") + ", "
    ElseIf BadField = "" Then
     BadField = "Born"
    End if
   End if
   FieldValue = RequestValue("db_Notes")
   If Not IsEmpty(FieldValue) And (CStr(FieldValue) <> CStr(RequestValue("dbwas_Notes"))) Then
    If IsSqlValueOk(FieldValue, "MEMO") And IsControlFree(FieldValue) Then
     SqlStr = SqlStr + "[Notes]=" + SqlLiteral(FieldValue, "MEMO") + ", "
    ElseIf BadField = "" Then
     BadField = "Notes"
    End if
   End if
  If BadField <> "" Then
   Session(AppKey("Err")) = vbObjectError + 513
   Session(AppKey("Description")) = "The value of the field " & BadField & " can not be saved"
  ElseIf (SqlStr <> "") And (KeyOk = True) Then
  SqlStr = "UPDATE [Customers] SET " + Mid(SqlStr, 1, Len(SqlStr) - 2) + " WHERE [Code]=" + SqlKeyLiteral(KeyValue, "TEXT")
  Set conntemp = server.CreateObject("adodb.Connection")
  conntemp.open "DSN=shop"
  Set Look = LookUpKey(conntemp, "[Customers]", "[Code]", KeyValue, "TEXT")
  If Look.Outcome <> "found" Then
   KeepKeyLookUp Look, "Code", KeyValue
  Else
   Set Written = WriteKeyRecord(conntemp, SqlStr, "[Customers]", "[Code]", SqlKeyLiteral(KeyValue, "TEXT"), False)
   If Written.Outcome <> "done" Then KeepKeyWrite Written, "Code", KeyValue, "changed"
  End if
  conntemp.close
  End if
  SqlStr=""
 End if
curpage = WholeNumber(request.querystring("Curpage"), 1, 32767, 1)
Interval = WholeNumber(request.querystring("Interval"), 1, 100, 5)
Search1=trim(PostedText(Request.querystring("Code")))
If Search1 = "" then
 Search1 = "*"
End if
Search2=trim(PostedText(Request.querystring("Qty")))
If Search2 = "" then
 Search2 = "*"
End if
Search1_Operator=trim(Request.querystring("Code_Operator"))
If Search1_Operator <> "AND" Then Search1_Operator = "OR"
If Search1_Operator = "OR" then
 Search1_Operator_ORvar=" checked"
 Search1_Operator_ANDvar=""
Else
 Search1_Operator_ORvar=""
 Search1_Operator_ANDvar=" checked"
End if
Search2_Operator=trim(Request.querystring("Qty_Operator"))
If Search2_Operator <> "AND" Then Search2_Operator = "OR"
If Search2_Operator = "OR" then
 Search2_Operator_ORvar=" checked"
 Search2_Operator_ANDvar=""
Else
 Search2_Operator_ORvar=""
 Search2_Operator_ANDvar=" checked"
End if
' The search's conditions; a value its field cannot take refuses the search
' (leaving it out would widen the search).
Finding = (Request.Querystring("cmd")="Find")
If Finding Then
 Set conntemp = server.CreateObject("adodb.Connection")
 conntemp.open "DSN=shop"
End if
SqlStr = ""
BadTerm = ""
 If (Search1<>"") And (Search1 <> "*") then
  If IsSqlValueOk(Search1, "TEXT") And IsControlFree(Search1) Then
   SqlStr = SqlStr + "[Code] LIKE "+SqlLikePattern("%"+Search1+"%")+" "+ Search1_Operator + " "
  ElseIf BadTerm = "" Then
   BadTerm = "Code"
  End if
 End if
 If (Search2<>"") And (Search2 <> "*") then
  If IsSqlValueOk(Search2, "NUMBER") And IsControlFree(Search2) Then
   SqlStr = SqlStr + "[Qty]="+SqlLiteral(Search2, "NUMBER")+" "+ Search2_Operator + " "
  ElseIf BadTerm = "" Then
   BadTerm = "Qty"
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
<body class="searchpage">
<table  width="100%" border="0" height="100%">
<tr><td valign="top" align="middle"><Center><table><tr><td><b>Shop</b></td></tr></table></Center></td></tr>
<tr>
<td align="left" valign="top">
<form method="GET" target="_self" onSubmit="return Checkform(this);">
<table border="0" cellpadding="0" cellspacing="0" class="searchpagetable">
<tr>
<td class="searchpagetableheader" colspan="3">
<table  width="100%" border="0" height="100%">
<tr>
<td align="left"><img border="0" src="search.bmp" alt=""></td>
<td class="searchpagetableheader" style="border-style: solid; border-width: 0">Find customers</td>
<td align="right"><input type="button" value="X"  style="font-family: Tahoma; font-size: 8pt;font-weight: bold" onClick="parent.location='default.asp'" <%=ShowTextOnPic("Click to go back to the main menu")%> ></td>
</tr>
</table>
</td>
</tr>
<tr>
 <td class="searchpagetablelabel">
&nbsp;Customer code
&nbsp;</td>
 <td>
&nbsp;<input class="searchpagetablefield" type="text" name="Code" value="<%=HtmlText(Search1)%>" size="10" aria-label="Customer code">
 </td>
 <td class="searchpagetablelabel">
<label>Or<input type="radio" name="Code_Operator" value="OR" class="searchpagetablelabel"<%=Search1_Operator_ORvar%>></label>
<label>And <input type="radio" name="Code_Operator" value="AND" class="searchpagetablelabel"<%=Search1_Operator_ANDvar%>></label>
 </td>
</tr>
<tr>
 <td class="searchpagetablelabel">
&nbsp;Quantity
&nbsp;</td>
 <td>
&nbsp;<input class="searchpagetablefield" type="text" name="Qty" value="<%=HtmlText(Search2)%>" size="8" aria-label="Quantity">
 </td>
</tr>
<tr><td colspan="2" align="center" class="searchpagetablelabel">
&nbsp;<input type="button" value="Back to menu" onClick="parent.location='default.asp'" Class="searchpagebutton" <%=ShowTextOnPic("Click here to go back to the menu")%>>
<input type="submit" value="Search" Class="searchpagebutton" <%=ShowTextOnPic("Click here to start the search")%>>
 Show<%=CreateDropDownBox(Cstr(interval), "5;10;25;50;75;100", "interval", "1", "class='searchpagetablelabel' aria-label='Records per page'", Cstr(interval))%> records per page&nbsp;
<input type="hidden" name="cmd" value="Find">
</td>
</tr>
<tr><td colspan="2" height="2" class="searchpagetablelabel"></td></tr>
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
  SqlStrCount = "SELECT Count([Code]) As NoOfRecs FROM [Customers] Where "+ SqlStr
  SqlStrCount = Mid(SqlStrCount,1,len(SqlStrCount)-4)
 Else
  SqlStrCount = "SELECT Count([Code]) As NoOfRecs FROM [Customers]"
 End if
 If SqlStr <> "" Then
  SqlStr ="SELECT * FROM [Customers] WHERE "+ SqlStr
  SqlStr = Mid(SqlStr,1,len(SqlStr)-4)
 Else
  Sqlstr ="SELECT * FROM [Customers]"
 End if
 SqlStr = SqlStr + " ORDER BY [Code]"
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
  Response.write " <tr class='searchpageresultheader'>"
  Response.write "<td></td>"
 Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+" class="+qu+"listsave"+qu+">"
 Response.write "Customer code"
 Response.write "&nbsp;</td>"
 Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+" class="+qu+"listsave"+qu+">"
 Response.write "Quantity"
 Response.write "&nbsp;</td>"
 Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+" class="+qu+"listsave"+qu+">"
 Response.write "Born on"
 Response.write "&nbsp;</td>"
 Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+" class="+qu+"listsave"+qu+">"
 Response.write "<i>Notes</i>"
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
   Varclass = "searchpageresultline"
   lastWas = False
  Else
   Varclass = "searchpageresultlinealt"
   lastWas = True
  End If
  Response.write "<tr title="+qu+"Click here to edit record"+qu+" class="+qu+varclass+qu+" onClick="+qu+"db"+CStr(countrecs)+".select_button.className ='listbutselect';"+qu+"  onMouseout="+qu+"db"+CStr(countrecs)+".select_button.className ='listbutnotselect';"+qu+">"
  Response.write "<td><form method="+qu+"POST"+qu+" action="+qu+"?"+HtmlText(CarriedQuery)+qu+" name="+qu+"db"+CStr(countrecs)+qu+" id="+qu+"db"+CStr(countrecs)+qu+" target="+qu+"_self"+qu+" style="+qu+"display: none"+qu+"></form>"
  Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"RequestToken"+qu+" value="+qu+HtmlText(SessionToken())+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"db_Code"+qu+" value="+qu+HtmlText(Rs("Code"))+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"dbcmd"+qu+" value="+qu+"save"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "<input type="+qu+"button"+qu+" value="+qu+"    "+qu+" name="+qu+"select_button"+qu+" aria-label="+qu+"Edit record"+qu+" form="+qu+"db"+CStr(countrecs)+qu+" onClick="+qu+"parent.location='Customersform.asp?cmd=Fromlist&Code="+UrlText(Rs("Code"))+"'"+qu+"></td>"
  Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+">"
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" value="+qu+FillEmpty(rs("Code"))+qu+" size="+qu+"10"+qu+" aria-label="+qu+"Customer code"+qu+" form="+qu+"db"+CStr(countrecs)+qu+" readonly>"
  Response.write "</td>"
  Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+">"
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" name="+qu+"db_Qty"+qu+" value="+qu+HtmlText(FillEmptyNumber(rs("Qty")))+qu+" size="+qu+"8"+qu+" aria-label="+qu+"Quantity"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"dbwas_Qty"+qu+" value="+qu+HtmlText(FillEmptyNumber(rs("Qty")))+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "</td>"
  Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+">"
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" name="+qu+"db_Born"+qu+" value="+qu+FillEmpty(rs("Born"))+qu+" size="+qu+"19"+qu+" aria-label="+qu+"Born on"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"dbwas_Born"+qu+" value="+qu+FillEmpty(rs("Born"))+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  Response.write "</td>"
  Response.write "<td align="+qu+"left"+qu+" valign="+qu+"top"+qu+">"
  If (InStr(rs("Notes") & "", vbCr) > 0) Or (InStr(rs("Notes") & "", vbLf) > 0) Then
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" value="+qu+FillEmpty(rs("Notes")+" ")+qu+" size="+qu+"50"+qu+" aria-label="+qu+"&lt;i&gt;Notes&lt;/i&gt;"+qu+" form="+qu+"db"+CStr(countrecs)+qu+" readonly>"
  Else
Response.write "<input class="+qu+varclass+qu+"  type="+qu+"text"+qu+" name="+qu+"db_Notes"+qu+" value="+qu+FillEmpty(rs("Notes")+" ")+qu+" size="+qu+"50"+qu+" aria-label="+qu+"&lt;i&gt;Notes&lt;/i&gt;"+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
Response.write "<input type="+qu+"hidden"+qu+" name="+qu+"dbwas_Notes"+qu+" value="+qu+FillEmpty(rs("Notes")+" ")+qu+" form="+qu+"db"+CStr(countrecs)+qu+">"
  End if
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
<%=IntervalBox(curpage, Interval, NoOfRecs, "Customerssearch.asp", CarriedQuery, "#000000", "2")%>
</div>
</center>
<input type="button" value="Back to menu" onClick="parent.location='default.asp'" Class="searchpagebutton" <%=ShowTextOnPic("Click here to go back to the menu")%>>
<%End If
%>
</td></tr>
<tr><td valign="top" align="middle"></td></tr>
</table>
<script language="JavaScript">
<!--
function Checkform(thisform) {
// Init val
strError = 'VORN Version 6.0.0, Database : Customers\n\nYou have to correct the following error(s)\nbefore you can start your search.\n\n';
intError = 0;

thisform.elements['Qty'].className='';
if ((isNaN(thisform.elements['Qty'].value)) && (thisform.elements['Qty'].value != '*'))
{
strError = strError + '-Search field must be a number\n'
intError = 1;
thisform.elements['Qty'].focus();
thisform.elements['Qty'].select();
thisform.elements['Qty'].className='NotCorrectFillout';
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
