<%@ CODEPAGE=1252 %><% On Error Resume Next : Response.CodePage = 1252 : Response.Charset = "windows-1252" : On Error GoTo 0 %><!--#include File ="globalsub.asp"-->
<%
PageAdmitted = False
If Session(Left(Request.ServerVariables("SCRIPT_NAME"), InStrRev(Request.ServerVariables("SCRIPT_NAME"), "/")) & ":accessok_31eb4f9416d5a742") Then PageAdmitted = True
If Not PageAdmitted Then
 Response.redirect "default.asp"
 Response.End
End If
SqlToken = SessionToken()
SqlStr = ""
SqlRun = False
If UCase(Request.ServerVariables("REQUEST_METHOD")) = "POST" Then
 SqlStr = CStr(PostedText(Request.Form("SqlStr")))
 If TokenPosted(Request.Form("SqlToken")) And Len(SqlStr) > 0 Then SqlRun = True
End If
%>
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<meta name="GENERATOR" content="VORN Version 6.0.0">
<title>VORN Version 6.0.0, Database : Shop</title>
<base target="_self">
<link rel="stylesheet" type="text/css" href="globalcss.css">

</head>
<body class="sqlpage">
<b>Top</b>
<div align="center">
  <center>
   <form method="POST" target="_self">
    <table border="2" cellpadding="0" cellspacing="0" class="sqlpagetable">
     <tr>
      <td colspan="2" align="center" class="sqlpagetableheader">&nbsp;SQL Interface for table : Shop&nbsp;</td>
     </tr>
     <tr>
      <td valign="top" align="left" class="sqlpagetablelabel">&nbsp;<label for="SqlStr">Sql String</label>&nbsp;</td>
      <td align="center"><textarea class="sqlpagetablefield" rows="4" cols="60" name="SqlStr" id="SqlStr"><%=HtmlText(SqlStr)%></textarea></td>
     </tr>
     <tr>
      <td>&nbsp;</td><td>&nbsp;</td>
     </tr>
     <tr>
      <td colspan="2" align="center">&nbsp;<input class="sqlpagebutton" type="button" value="Back to menu" onClick="parent.location='pdefault.asp'">&nbsp;&nbsp;<input class="sqlpagebutton" type="submit" value="Excecute SQL"><input type="hidden" name="SqlToken" value="<%=HtmlText(SqlToken)%>"></td>
     </tr>
     <tr>
      <td colspan="2" height="6"></td>
     </tr>
    </table>
   </form>
  </center>
</div>
<%
On Error Resume Next
If Len(SqlToken) = 0 Then Response.Write "<b>" & HtmlText(TokenMissingText) & "</b><br><hr>"
If SqlRun Then
 Set conntemp=server.CreateObject("adodb.Connection")
 conntemp.open "Shop"
 Set rs=conntemp.Execute(SqlStr)
 If Err.Number <> 0 Then
  SqlErrNumber = Err.Number
  SqlErrDesc = Err.Description
  SqlErrContext = Err.HelpContext
  SqlErrFile = Err.HelpFile
  SqlErrSource = Err.Source
  pad="&nbsp;&nbsp;&nbsp;&nbsp;"
  Response.Write "<b>Sql Script Errors Occured!<br>" & parm_msg & "</b><br>"
  Response.Write pad & "Error Number= #<b>" & SqlErrNumber & "</b><br>"
  Response.Write pad & "Error Desc.= <b>" & HtmlText(SqlErrDesc) & "</b><br>"
  Response.Write pad & "Help Context= <b>" & SqlErrContext & "</b><br>"
  Response.Write pad & "Help File Path=<b>" & HtmlText(SqlErrFile) & "</b><br>"
  Response.Write pad & "Error Source= <b>" & HtmlText(SqlErrSource) & "</b><br><hr>"
 Else
  ' A statement without rows gives a closed recordset without fields.
  SqlCols = 0
  SqlCols = rs.Fields.Count
  Err.Clear
  If SqlCols > 0 Then
   Response.Write "<table border=""1"" class=""sqlpagetablelabel"">"
   Response.Write "<tr>"
   For i = 0 To SqlCols - 1
    Response.Write "<th>" & HtmlText(rs.Fields(i).Name) & "</Th>"
   Next
   Response.Write "</tr>"
   A = 1
   aa = rs.EOF
   Do While Not aa
    A = A + 1
    Response.Write "<tr>"
    For i = 0 To SqlCols - 1
     Response.Write "<td>" & HtmlText(rs.Fields(i).Value) & "</td>"
    Next
    Response.Write "</tr>"
    rs.MoveNext
    aa = rs.EOF
    If A > 100 Then aa = True
   Loop
   Response.Write "</table>"
  End If
  Response.Write "<b>Sql excecuted without problems</b><br><hr>"
 End If
 conntemp.close
 Set conntemp=nothing
End If
 %>
<table border="1" cellpadding="1" cellspacing="1" class="sqlpagetablelabel">
<tr><td colspan="3">Field information of fields in Shop</td></tr>
<tr><td>Fieldname</td><td>Type</td><td>Size</td></tr>
<tr><td>Name</td><td>TEXT</td><td>50</td></tr>
<tr><td>Note</td><td>MEMO</td><td>1</td></tr>
</table>

</body>
</html>
