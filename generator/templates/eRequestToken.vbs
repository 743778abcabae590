' The token that every form which changes data posts back, one per session:
' a random GUID from the server's Scriptlet.TypeLib component. Without it
' there is no strong random source: the token stays empty and no command
' that changes data is taken (TokenMissingText says why).
Const TokenMissingText = "This server has no strong random source (the component Scriptlet.TypeLib is missing), so no command that changes data is carried out."

Function SessionToken()
 Dim t
 If Len(Session("sqltoken")) <> 36 Then
  t = ""
  On Error Resume Next
  t = CStr(Server.CreateObject("Scriptlet.TypeLib").Guid)
  Err.Clear
  t = Mid(t, 2, 36)
  If Len(t) = 36 Then Session("sqltoken") = t
 End If
 SessionToken = CStr(Session("sqltoken") & "")
End Function

' True for a POST that sent this session's token.
Function TokenPosted(SentToken)
 TokenPosted = False
 If UCase(Request.ServerVariables("REQUEST_METHOD")) <> "POST" Then Exit Function
 If Len(SessionToken()) <> 36 Then Exit Function
 If CStr(SentToken & "") = SessionToken() Then TokenPosted = True
End Function
