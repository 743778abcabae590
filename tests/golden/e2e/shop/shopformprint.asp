<%@ CODEPAGE=1252 %><% On Error Resume Next : Response.CodePage = 1252 : Response.Charset = "windows-1252" : On Error GoTo 0 %><!--#include File ="globalsub.asp"-->
<%

'On Error Resume Next
cmd = Request.QueryString("cmd")
ReqKey = PostedText(Request.QueryString("id"))
 CurRec = 1
Set conntemp = server.CreateObject("adodb.Connection")
On Error Resume Next
Err.Clear
conntemp.open "shop"
If Err.Number <> 0 Then
 Set Look = New KeyLookUp
 KeepLookUpRefusal Look
 If IsKeyValid(ReqKey, "NUMBER") <> True Then Look.Outcome = "invalid"
Else
 Set Look = LookUpKey(conntemp, """shop""", """id""", ReqKey, "NUMBER")
End If
Err.Clear
Found = (Look.Outcome = "found" Or Look.Outcome = "several")
If Found Then
 KeyWanted = KeyMatchText(Look.StoredKey, "NUMBER")
 SqlStr1 = "SELECT Count(""id"") As TotalCount From ""shop"""
 Set Rs1 = conntemp.Execute(SqlStr1)
 If Err.Number = 0 Then NumOfRecs = CLng(Rs1("TotalCount"))
 If Err.Number = 0 Then Rs1.Close
 Set Rs1 = Nothing
 SqlStr = "SELECT * FROM ""shop"""
 If Err.Number = 0 Then Set rs = conntemp.Execute(SqlStr)
 If Err.Number = 0 Then
  Do While KeyDiffers(rs, "id", KeyWanted, "NUMBER")
   CurRec = CurRec + 1
   rs.MoveNext
   If Err.Number <> 0 Then Exit Do
  Loop
 End If
 If Err.Number = 0 Then Found = Not rs.EOF

 If Found And Err.Number = 0 Then
  Session(AppKey("CurRec")) = CurRec
  Session(AppKey("NumOfRecs")) = NumOfRecs
  Session(FieldKey("id")) = rs("id")
  Session(FieldKey("name")) = rs("name")
  Session(FieldKey("note")) = rs("note")
  Session(FieldKey("born")) = rs("born")
  Session(FieldKey("price")) = rs("price")
  Session(FieldKey("active")) = rs("active")
 End If
 If Err.Number <> 0 Then
  Found = False
  KeepLookUpRefusal Look
 End If
 rs.Close
 Set rs = Nothing
End If
MissingText = KeyLookUpText(Look, "id", ReqKey)
If Look.Outcome = "refused" Then MissingText = MissingText & " " & Look.Message
If Found = False And MissingText = "" Then MissingText = RecordNotFoundText("id", ReqKey)

conntemp.Close
Set conntemp = Nothing
Err.Clear
On Error GoTo 0
%>
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<meta name="GENERATOR" content="VORN Version 6.0.0">
<title>VORN Version 6.0.0, Database : shop</title>
<base target="_self">
<link rel="stylesheet" type="text/css" href="globalcss.css">

</head>
<body class="formpage" topmargin="5" leftmargin="5" onload="StartPrint();">

<form method="GET" action="shopform.asp" name="shop" onSubmit="return Checkform(this);">
<div align="left">
<table border="0" cellpadding="2" cellspacing="0">
<tr><td align="center" colspan="2"><b>VORN 6.0 List view</b></td></tr>
<% If Found Then %>
  <tr>
   <td>name</td>
   <td><%=FixDbField(Session(FieldKey("name")))%></td>
  </tr>
  <tr>
   <td>note</td>
   <td><%=FixDbField(Session(FieldKey("note")))%></td>
  </tr>
  <tr>
   <td>born</td>
   <td><%=FixDbField(Session(FieldKey("born")))%></td>
  </tr>
  <tr>
   <td>price</td>
   <td><%=FixDbField(Session(FieldKey("price")))%></td>
  </tr>
  <tr>
   <td>active</td>
   <td><%=FixDbField(Session(FieldKey("active")))%></td>
  </tr>
<% Else %>
<tr><td colspan="2"><%=HtmlText(MissingText)%></td></tr>
<% End If %>
<tr><td colspan="2">
</td></tr>
 </table>
</div>
</form>

<script language="JavaScript">
// start -->
var DA = (document.all) ? 1 : 0;
function StartPrint() {
  if (DA) {
    print();
  } else {
    window.print();
  }
}
function handle_error() {
  alert("Error occured. Nothing was printed.");
  return true;
}
//  End -->
</script>
 <input type="button" value="Back to form view" onClick="parent.location='shopform.asp?cmd=Fromlist&id=<%=UrlText(Session(FieldKey("id")))%>'" <%=ShowTextOnPic("Click here to to go back to the form view")%>>
</body>
</html>
