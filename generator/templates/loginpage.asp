<%
LoginUser = CStr(Request.Form("UserInit"))
LoginPassword = CStr(Request.Form("Password"))
' As typed: a browser sends a character the code page lacks as a reference
' of ten characters at the most. A longer text is refused below unread.
If Len(LoginUser) <= 10 * {MAXLENGTH} Then LoginUser = CStr(PostedText(LoginUser))
If Len(LoginPassword) <= 10 * {MAXLENGTH} Then LoginPassword = CStr(PostedText(LoginPassword))
LoginRight = False
' Bounded before the digest, the name compared first: a long typed text
' cannot keep the server busy.
If Len(LoginUser) > 0 And Len(LoginUser) <= {MAXLENGTH} And Len(LoginPassword) > 0 And Len(LoginPassword) <= {MAXLENGTH} Then
 If SentText(UCase(LoginUser)) = {USER} Then
  If Sha256Hex("{SALT}" & SentText(UCase(LoginPassword))) = "{DIGEST}" Then LoginRight = True
 End If
End If
If LoginRight Then
 Session("{KEY}")=true
 Response.redirect "{MENU}"
 Response.End
Else
 If LoginUser <> "" Or LoginPassword <> "" Then
     Session("{KEY}")=false
     TmpStr="Sorry !, wrong username and password"
 End if
End If
{SHA256}
{TEXT}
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
