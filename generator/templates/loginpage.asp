<%
If Len(Request.Form("UserInit")) > 0 And Len(Request.Form("Password")) > 0 And UCase(Request.Form("UserInit")) = {USER} And Sha256Hex("{SALT}" & UCase(Request.Form("Password"))) = "{DIGEST}" Then
 Session("accessok")=true
 Response.redirect "{MENU}"
 Response.End
Else
 If UCase(Request.Form("UserInit")) <> "" Or UCase(Request.Form("Password")) <> "" Then
     Session("accessok")=false
     TmpStr="Sorry !, wrong username and password"
 End if
End If
{SHA256}
%>
{HEAD}
<body class="formpage">
<table  width="100%" border="0" height="100%">
<tr><td valign="top" align="middle">{HEADER}</td></tr>
<tr>
<td{ALIGN}>
   <form method="POST" target="_self" action="{LOGIN}">
<table border="0" cellpadding="2" cellspacing="0" class="formpagetable">
    <tr>
     <td align="center" colspan="2" class="formpagetableheader">
<table border="0" cellpadding="0" cellspacing="0" width="100%">
<tr class="formpagetableheader">
<td align="left"><img border="0" src="lefttop.bmp" alt=""></td>
<td  align="center" class="formpagetableheader" style="border-style: solid; border-width: 0">
{TITLE}
</td>
<td align="right"><input type="button" value="X"  style="font-family: Tahoma; font-weight: bold; font-size: 8pt"></td>
</tr>
</table>
</td>
    </tr>
    <tr>
     <td class="formpagetablelabel"><label for="UserInit">Username</label></td><td class="formpagetablelabel"><input  class="formpagetablefield" type="text" name="UserInit" id="UserInit" size="20"></td>
    </tr>
    <tr>
     <td class="formpagetablelabel"><label for="Password">Password</label></td><td class="formpagetablelabel"><input  class="formpagetablefield" type="password" name="Password" id="Password" size="20"></td>
    </tr>
    <tr>
     <td class="formpagetablelabel" align="center" colspan="2"><input type="submit" value="Login" Class="formpagebutton"></td>
    </tr>
    <tr>
     <td class="formpagetablelabel" align="center" colspan="2"><%=TmpStr%></td>
    </tr>
   </table>
   </form>
</td></tr>
<tr><td valign="top" align="middle">{FOOTER}</td></tr>
</table>
</body>
</html>
