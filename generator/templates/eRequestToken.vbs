' The name under which this application keeps a value in the visitor's
' session: the application's address, a colon and the value's name, as
' "/shop/orders:CurRec". The address is this page's own less its ending
' (form.asp, list.asp, ...), so the pages of one application agree, while
' another application in the same folder, or a copy of this one in another
' folder, keeps its values apart.
Function AppKey(Name)
 Dim Address, Ending
 Address = CStr(Request.ServerVariables("SCRIPT_NAME") & "")
 For Each Ending In Split("formprint.asp form.asp list.asp search.asp sql.asp")
  If LCase(Right(Address, Len(Ending))) = Ending Then
   Address = Left(Address, Len(Address) - Len(Ending))
   Exit For
  End If
 Next
 AppKey = Address & ":" & Name
End Function

' The session name of a field's value (the record shown, what was typed):
' a name space of its own beside the page's own values, so that a column
' named CurRec, Err, Description or sqltoken neither reads nor overwrites
' the page's position, error or token. No name of the page's own holds a
' colon.
Function FieldKey(Name)
 FieldKey = AppKey("field:" & Name)
End Function

' The token that every form which changes data posts back, one per session:
' a random GUID from the server's Scriptlet.TypeLib component. Without it
' there is no strong random source: the token stays empty and no command
' that changes data is taken (TokenMissingText says why).
Const TokenMissingText = "This server has no strong random source (the component Scriptlet.TypeLib is missing), so no command that changes data is carried out."

Function SessionToken()
 Dim t
 If Len(Session(AppKey("sqltoken"))) <> 36 Then
  t = ""
  On Error Resume Next
  t = CStr(Server.CreateObject("Scriptlet.TypeLib").Guid)
  Err.Clear
  t = Mid(t, 2, 36)
  If Len(t) = 36 Then Session(AppKey("sqltoken")) = t
 End If
 SessionToken = CStr(Session(AppKey("sqltoken")) & "")
End Function

' True for a POST that sent this session's token.
Function TokenPosted(SentToken)
 TokenPosted = False
 If UCase(Request.ServerVariables("REQUEST_METHOD")) <> "POST" Then Exit Function
 If Len(SessionToken()) <> 36 Then Exit Function
 If CStr(SentToken & "") = SessionToken() Then TokenPosted = True
End Function

' True for a post of a plain form. A multipart post (the picture upload) is
' read whole by FileUpload, so its fields are never read from Request.Form.
Function IsFormPost()
 IsFormPost = False
 If UCase(Request.ServerVariables("REQUEST_METHOD")) <> "POST" Then Exit Function
 If InStr(LCase(Request.ServerVariables("CONTENT_TYPE") & ""), "multipart/") = 1 Then Exit Function
 IsFormPost = True
End Function

' True when a command that changes data came from this application's own
' form: a form post that carries the session's token.
Function CommandTokenOk()
 CommandTokenOk = False
 If IsFormPost() Then CommandTokenOk = TokenPosted(Request.Form("RequestToken"))
End Function

' Why a command that changes data was not carried out.
Function TokenRefusalText()
 If Len(SessionToken()) <> 36 Then
  TokenRefusalText = TokenMissingText
 Else
  TokenRefusalText = "This command changes data and is taken only from a form of this application; nothing was changed."
 End If
End Function
