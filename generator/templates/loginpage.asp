<%
{FRAMES}
' Failed logins slow the next ones down. A try is counted as a failure
' until it succeeds; after LoginFreeTries of them in a row, the next try
' waits from the last one a time that doubles with every further failure
' (30 seconds, a minute, two, ... at most 15 minutes). Counted per session
' and per user name over all sessions (in the application), the longer wait
' applies; a right login clears both.
Const LoginFreeTries = 5
Const LoginFirstWait = 30
Const LoginLongestWait = 900
LoginUser = CStr(Request.Form("UserInit"))
LoginPassword = CStr(Request.Form("Password"))
LoginKey = {KEY}
' As typed: a browser sends a character the code page lacks as a reference
' of ten characters at the most. A longer text is refused below unread.
If Len(LoginUser) <= 10 * {MAXLENGTH} Then LoginUser = CStr(PostedText(LoginUser))
If Len(LoginPassword) <= 10 * {MAXLENGTH} Then LoginPassword = CStr(PostedText(LoginPassword))
LoginRight = False
If LoginUser <> "" Or LoginPassword <> "" Then
 LoginWait = LoginAttempt(LoginKey, LoginUser)
 If LoginWait > 0 Then
  Session(LoginKey)=false
  TmpStr="Too many failed logins. Please try again in " & LoginWait & " seconds."
 Else
  ' Bounded before the digest: a long typed text cannot keep the server
  ' busy. Every name within the bound costs the same digest, so the time
  ' a refusal takes does not tell which user names exist.
  If Len(LoginUser) > 0 And Len(LoginUser) <= {MAXLENGTH} And Len(LoginPassword) > 0 And Len(LoginPassword) <= {MAXLENGTH} Then
   LoginDigest = Sha256Hex("{SALT}" & SentText(UCase(LoginPassword)))
   If SentText(UCase(LoginUser)) = {USER} And LoginDigest = "{DIGEST}" Then LoginRight = True
  End If
  If LoginRight Then
   LoginCleared LoginKey, LoginUser
   Session(LoginKey)=true
   Response.redirect "{MENU}"
   Response.End
  Else
   Session(LoginKey)=false
   TmpStr="Sorry !, wrong username and password"
  End If
 End If
End If

Function LoginCount(Value)
 LoginCount = 0
 If IsNumeric(Value) And Not IsEmpty(Value) Then LoginCount = CLng(Value)
End Function

' The seconds still to wait after Failures failures, the last at FailedAt.
Function LoginWaitLeft(Failures, FailedAt)
 Dim Over, Wait, Passed
 LoginWaitLeft = 0
 Over = LoginCount(Failures) - LoginFreeTries
 If Over < 0 Or Not IsNumeric(FailedAt) Or IsEmpty(FailedAt) Then Exit Function
 Wait = LoginLongestWait
 If Over < 5 Then Wait = LoginFirstWait * 2 ^ Over
 ' In whole seconds, as Now gives them.
 Passed = Int((CDbl(Now) - CDbl(FailedAt)) * 86400 + 0.5)
 ' A clock put back waits no longer than the wait itself.
 If Passed < 0 Then Passed = 0
 If Passed < Wait Then LoginWaitLeft = -Int(Passed - Wait)
End Function

' The application keeps the per-name counts in one of 1024 slots chosen by
' the name, so they stay bounded however many names are tried.
Function LoginSlot(Key, User)
 Dim Name, i, h
 Name = UCase(Left(User, {MAXLENGTH} + 1))
 h = 0
 For i = 1 To Len(Name)
  h = (h * 31 + Asc(Mid(Name, i, 1))) Mod 65521
 Next
 LoginSlot = Key & " name " & (h Mod 1024)
End Function

' The wait this try must keep, or 0 when it may be checked; then it is
' counted as a failure until LoginCleared says otherwise.
Function LoginAttempt(Key, User)
 Dim Slot, NameWait
 Slot = LoginSlot(Key, User)
 Application.Lock
 LoginAttempt = LoginWaitLeft(Session(Key & " failures"), Session(Key & " failed at"))
 NameWait = LoginWaitLeft(Application(Slot & " failures"), Application(Slot & " failed at"))
 If NameWait > LoginAttempt Then LoginAttempt = NameWait
 If LoginAttempt = 0 Then
  Session(Key & " failures") = LoginCount(Session(Key & " failures")) + 1
  Session(Key & " failed at") = CDbl(Now)
  Application(Slot & " failures") = LoginCount(Application(Slot & " failures")) + 1
  Application(Slot & " failed at") = CDbl(Now)
 End If
 Application.Unlock
End Function

Sub LoginCleared(Key, User)
 Dim Slot
 Slot = LoginSlot(Key, User)
 Session(Key & " failures") = 0
 Application.Lock
 Application(Slot & " failures") = 0
 Application.Unlock
End Sub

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
