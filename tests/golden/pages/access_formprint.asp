<%@ CODEPAGE=1252 %><% On Error Resume Next : Response.CodePage = 1252 : Response.Charset = "windows-1252" : On Error GoTo 0 %><!--#include File ="globalsub.asp"-->
<%

'On Error Resume Next
cmd = Request.QueryString("cmd")
ReqKey = PostedText(Request.QueryString("CustID"))
 CurRec = 1
Set conntemp = server.CreateObject("adodb.Connection")
On Error Resume Next
Err.Clear
conntemp.open "DSN=shop"
If Err.Number <> 0 Then
 Set Look = New KeyLookUp
 KeepLookUpRefusal Look
 If IsKeyValid(ReqKey, "TEXT") <> True Then Look.Outcome = "invalid"
Else
 Set Look = LookUpKey(conntemp, "[Customers]", "[CustID]", ReqKey, "TEXT")
End If
Err.Clear
Found = (Look.Outcome = "found" Or Look.Outcome = "several")
If Found Then
 KeyWanted = KeyMatchText(Look.StoredKey, "TEXT")
 SqlStr1 = "SELECT Count([CustID]) As TotalCount From [Customers]"
 Set Rs1 = conntemp.Execute(SqlStr1)
 If Err.Number = 0 Then NumOfRecs = CLng(Rs1("TotalCount"))
 If Err.Number = 0 Then Rs1.Close
 Set Rs1 = Nothing
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 If Err.Number = 0 Then Set rs = conntemp.Execute(SqlStr)
 If Err.Number = 0 Then
  Do While KeyDiffers(rs, "CustID", KeyWanted, "TEXT")
   CurRec = CurRec + 1
   rs.MoveNext
   If Err.Number <> 0 Then Exit Do
  Loop
 End If
 If Err.Number = 0 Then Found = Not rs.EOF

 If Found And Err.Number = 0 Then
  Session(AppKey("CurRec")) = CurRec
  Session(AppKey("NumOfRecs")) = NumOfRecs
  Session(FieldKey("CustID")) = rs("CustID")
  Session(FieldKey("CustID")) = rs("CustID")
  Session(FieldKey("Company Name")) = rs("Company Name")
  Session(FieldKey("Notes")) = rs("Notes")
  Session(FieldKey("Since")) = rs("Since")
  Session(FieldKey("Active")) = rs("Active")
  Session(FieldKey("Credit")) = rs("Credit")
  Session(FieldKey("Photo")) = rs("Photo")
 End If
 If Err.Number <> 0 Then
  Found = False
  KeepLookUpRefusal Look
 End If
 rs.Close
 Set rs = Nothing
End If
MissingText = KeyLookUpText(Look, "CustID", ReqKey)
If Look.Outcome = "refused" Then MissingText = MissingText & " " & Look.Message
If Found = False And MissingText = "" Then MissingText = RecordNotFoundText("CustID", ReqKey)

conntemp.Close
Set conntemp = Nothing
Err.Clear
On Error GoTo 0
%>
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<meta name="GENERATOR" content="VORN Version 6.0.0">
<title>VORN Version 6.0.0, Database : Customers</title>
<base target="_self">
<link rel="stylesheet" type="text/css" href="globalcss.css">

</head>
<body class="formpage" topmargin="5" leftmargin="5" onload="StartPrint();">

<form method="GET" action="shopform.asp" name="Customers" onSubmit="return Checkform(this);">
<div align="left">
<table border="0" cellpadding="2" cellspacing="0">
<tr><td align="center" colspan="2"><b>Customer card</b></td></tr>
<% If Found Then %>
  <tr>
   <td>Customer</td>
   <td><%=FixDbField(Session(FieldKey("CustID")))%></td>
  </tr>
  <tr>
   <td>Company</td>
   <td><%=FixDbField(Session(FieldKey("Company Name")))%></td>
  </tr>
  <tr>
   <td>Notes <i>free</i></td>
   <td><%=FixDbField(Session(FieldKey("Notes")))%></td>
  </tr>
  <tr>
   <td>Since</td>
   <td><%=FixDbField(Session(FieldKey("Since")))%></td>
  </tr>
  <tr>
   <td>Active</td>
   <td><%=FixDbField(Session(FieldKey("Active")))%></td>
  </tr>
  <tr>
   <td>Credit</td>
   <td><%=FixDbField(Session(FieldKey("Credit")))%></td>
  </tr>
  <tr>
   <td>Photo</td>
   <td><%=FixDbField(Session(FieldKey("Photo")))%></td>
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
 <input type="button" value="Back to form view" onClick="parent.location='shopform.asp?cmd=Fromlist&CustID=<%=UrlText(Session(FieldKey("CustID")))%>'" <%=ShowTextOnPic("Click here to to go back to the form view")%>>
</body>
</html>
