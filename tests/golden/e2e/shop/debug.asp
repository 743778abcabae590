<%@ CODEPAGE=1252 %><% On Error Resume Next : Response.CodePage = 1252 : Response.Charset = "windows-1252" : On Error GoTo 0 %><%
' Shown in no frame of another site: a framing page could make a visitor
' click this application's buttons unseen. Its own frame pages (same
' origin) still show it.
Response.AddHeader "X-Frame-Options", "SAMEORIGIN"
Response.AddHeader "Content-Security-Policy", "frame-ancestors 'self'"
On Error Resume Next
DSN =  "shop"
Table = "shop"
imagedir = "images/"
TableSql = """shop"""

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

' HTML text of a value; Null gives nothing.
Function DebugHtml(value)
 If IsNull(value) Or IsEmpty(value) Then
  DebugHtml = ""
 Else
  DebugHtml = Server.HTMLEncode(CStr(value))
 End If
End Function

' A request made on the server itself (as the server shows its detailed
' errors only there).
Function DebugLocalRequest()
 Dim remote
 remote = LCase(Trim(Request.ServerVariables("REMOTE_ADDR") & ""))
 DebugLocalRequest = False
 If remote = "" Then Exit Function
 If remote = "127.0.0.1" Or remote = "::1" Then DebugLocalRequest = True
 If remote = LCase(Trim(Request.ServerVariables("LOCAL_ADDR") & "")) Then DebugLocalRequest = True
End Function

' Texts that may name the server's folders (its physical path, connection
' texts, error descriptions): shown behind the login or on the server
' itself, to no one else.
Const DebugHiddenText = "(shown after login or on the server itself)"

Function DebugDetail(value)
 If DebugDetails Then
  DebugDetail = DebugHtml(value)
 Else
  DebugDetail = DebugHiddenText
 End If
End Function

' A connection text with the whole value of every item whose name holds
' pwd, passwd or password (any case) shown as asterisks; an empty value
' hides nothing, white space around a value is not part of it. An item is
' name=value and ends at ";"; a value in braces ("}}" a
' brace inside) or in quotes (the quote doubled inside) runs to its closing
' mark, and what follows that up to the ";" still belongs to it. The braced
' or quoted value of another item is masked the same way, since it may hold
' a connection text of its own.
Function DebugMask(text)
 Dim s, r, pos, sc, eq, vs, k, e, ve, name, closed
 If IsNull(text) Or IsEmpty(text) Then
  DebugMask = ""
  Exit Function
 End If
 s = CStr(text)
 r = ""
 pos = 1
 Do While pos <= Len(s)
  sc = InStr(pos, s, ";")
  If sc = 0 Then sc = Len(s) + 1
  eq = InStr(pos, s, "=")
  If eq = 0 Or eq > sc Then
   r = r & Mid(s, pos, sc - pos + 1)
   pos = sc + 1
  Else
   name = LCase(Trim(Mid(s, pos, eq - pos)))
   vs = eq + 1
   Do While DebugIsBlank(Mid(s, vs, 1))
    vs = vs + 1
   Loop
   k = DebugEnclosedEnd(s, vs, closed)
   e = 0
   If k <= Len(s) Then e = InStr(k, s, ";")
   If e = 0 Then e = Len(s) + 1
   ve = e
   Do While ve > k And DebugIsBlank(Mid(s, ve - 1, 1))
    ve = ve - 1
   Loop
   If ve = vs Then
    r = r & Mid(s, pos, e - pos)
   ElseIf InStr(name, "pwd") > 0 Or InStr(name, "passwd") > 0 Or InStr(name, "password") > 0 Then
    r = r & Mid(s, pos, vs - pos) & "****" & Mid(s, ve, e - ve)
   ElseIf k > vs Then
    r = r & Mid(s, pos, vs - pos) & DebugMaskEnclosed(Mid(s, vs, k - vs), closed) & Mid(s, k, e - k)
   Else
    r = r & Mid(s, pos, e - pos)
   End If
   If e <= Len(s) Then r = r & ";"
   pos = e + 1
  End If
 Loop
 DebugMask = r
End Function

' True for a character of white space; Mid past the end gives "", which is
' none.
Function DebugIsBlank(c)
 DebugIsBlank = (Len(c) = 1 And InStr(" " & vbTab & vbCr & vbLf & vbVerticalTab & vbFormFeed, c) > 0)
End Function

' The closing mark of a value that starts with q; "" for a plain value.
Function DebugClosingMark(q)
 Select Case q
 Case "{"
  DebugClosingMark = "}"
 Case """", "'"
  DebugClosingMark = q
 Case Else
  DebugClosingMark = ""
 End Select
End Function

' Where a value that starts at j ends when it is in braces or quotes: after
' its closing mark (closed True), or at the end of the text when it has none
' (closed False); j for a plain value.
Function DebugEnclosedEnd(s, j, closed)
 Dim k, c
 closed = False
 DebugEnclosedEnd = j
 c = DebugClosingMark(Mid(s, j, 1))
 If c = "" Then Exit Function
 k = j + 1
 Do While k <= Len(s)
  If Mid(s, k, 1) <> c Then
   k = k + 1
  ElseIf Mid(s, k + 1, 1) = c Then
   k = k + 2
  Else
   closed = True
   DebugEnclosedEnd = k + 1
   Exit Function
  End If
 Loop
 DebugEnclosedEnd = Len(s) + 1
End Function

' A braced or quoted value with the connection text inside it masked.
Function DebugMaskEnclosed(v, closed)
 Dim q, c, inner
 q = Left(v, 1)
 c = DebugClosingMark(q)
 If closed Then
  inner = Mid(v, 2, Len(v) - 2)
 Else
  inner = Mid(v, 2)
 End If
 inner = Replace(DebugMask(Replace(inner, c & c, c)), c, c & c)
 If closed Then inner = inner & c
 DebugMaskEnclosed = q & inner
End Function

Sub DebugErrorLines(number, description)
 Response.Write "Error Number= #<b>" & DebugHtml(number) & "</b><br>"
 Response.Write "Error Desc.= <b>" & DebugDetail(DebugMask(description)) & "</b><br>"
End Sub

DebugDetails = False Or DebugLocalRequest()
' The tests change the database and the picture folder: they run only from
' this page's own form, which posts the session's token.
DebugToken = SessionToken()
DebugRun = CommandTokenOk()
%>
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<title>VORN Debug page</title>
</head>
<body style="font-family: Tahoma; font-size: 8pt">
<table style="font-family: Tahoma; font-size: 8pt">
<tr><td colspan="2"><b><font size="5">VORN debug program</font></b></td></tr>
<tr><td colspan="2"><b><font size="4">Server information</font></b></td></tr>
<tr><td nowrap>Server name</td><td><%=DebugHtml("http://" & Request.ServerVariables("SERVER_NAME"))%></td></tr>
<tr><td nowrap>Server software</td><td><%=DebugHtml(Request.ServerVariables("SERVER_SOFTWARE"))%></td></tr>
<tr><td nowrap>Meta base path</td><td><%=DebugHtml(Request.ServerVariables("PATH_INFO"))%></td></tr>
<tr><td nowrap>Path info</td><td><%=DebugDetail(Request.ServerVariables("APPL_PHYSICAL_PATH"))%></td></tr>
<tr><td colspan="2"><font size="4"><b>Tests</b></font></td></tr>
<tr><td></td><td>
The button below runs these tests: whether the ADO connection object can be made, whether the connection opens, whether the table <%=DebugHtml(Table)%> can be read, whether the database takes a new table (it makes the table VORNtestDB and drops it again) and whether the picture folder <%=DebugHtml(imagedir)%> takes a new file (it writes the file vorntest.dat there).<br>
<%
If Len(DebugToken) = 0 Then
 Response.Write "<b>" & DebugHtml(TokenMissingText) & "</b><br>"
ElseIf UCase(Request.ServerVariables("REQUEST_METHOD")) = "POST" And Not DebugRun Then
 Response.Write "<b>" & DebugHtml(TokenRefusalText()) & "</b><br>"
End If
%>
<form method="POST"><input type="hidden" name="RequestToken" value="<%=DebugHtml(DebugToken)%>"><input type="submit" value="Run the tests"></form>
</td></tr>
<% If DebugRun Then %>
<tr><td colspan="2"><font size="4"><b>Testing database connection</b></font></td></tr>
<tr><td></td><td>
<%
Err.Clear
Set conntemp = server.CreateObject("adodb.Connection")
If Err.Number <> 0 Then
 Response.Write "Could not create adodb object<br>"
 DebugErrorLines Err.Number, Err.Description
Else
 Response.Write "adodb.connection is OK<br>"
End If
%>
</td></tr>
<tr><td></td><td>
<%
Err.Clear
conntemp.Open DSN
If Err.Number <> 0 Then
 Response.Write "Could not open database object with connection string " & DebugDetail(DebugMask(DSN)) & "<br>"
 DebugErrorLines Err.Number, Err.Description
Else
 Response.Write "DSN connection is OK<br>"
 Response.Write "ADODB provider : " & DebugHtml(conntemp.Provider) & "<br>"
 Response.Write "ADODB connectionstring : " & DebugDetail(DebugMask(conntemp.ConnectionString)) & "<br>"
End If
%>
</td></tr>
<tr><td colspan="2"><font size="4"><b>Testing your table</b></font></td></tr>
<tr><td></td><td>
<%
Err.Clear
Sqlstr = "SELECT * From " & TableSql
Set rs = conntemp.Execute(Sqlstr)
If Err.Number <> 0 Then
 Response.Write "Could not open database " & DebugHtml(Table) & "<br>"
 DebugErrorLines Err.Number, Err.Description
Else
 Response.Write "Table " & DebugHtml(Table) & " exist and is OK<br>"
End If
rs.Close
Err.Clear
CreateTableSql = "CREATE TABLE VORNtestDB ( Pubit char(4) )"
conntemp.Execute CreateTableSql
If Err.Number <> 0 Then
 Response.Write "Could NOT modify data in your table " & DebugHtml(Table) & ", there must be R/W/C rights in the directory where the database is located<br>"
 DebugErrorLines Err.Number, Err.Description
Else
 Response.Write "There is R/W/C rights in the table " & DebugHtml(Table)
 conntemp.Execute "DROP TABLE VORNtestDB"
End If
%>
</td></tr>
<tr><td colspan="2"><font size="4"><b>Testing picture upload capability</b></font></td></tr>
<tr><td></td><td>
<%
Response.Write "Your directory where you upload picture to is : " & DebugHtml("http://" & Request.ServerVariables("SERVER_NAME") & "/" & imagedir) & "<br>"
Err.Clear
Set fs = Server.CreateObject("Scripting.FileSystemObject")
If Err.Number <> 0 Then
 Response.Write "could NOT create FileSystem scriptiong Object<br>"
 DebugErrorLines Err.Number, Err.Description
Else
 Response.Write "Scripting FileSystemObject is OK<br>"
End If
Path = Server.MapPath(Request.ServerVariables("PATH_INFO"))
Path = Left(Path, InStrRev(Path, "\")) & imagedir
Path = Replace(Path, "/", "\") & "vorntest.dat"
Err.Clear
Set ts = fs.CreateTextFile(Path, True)
If Err.Number <> 0 Then
 Response.Write "Could not write a file to the server, there must be R/W/C right in the directory where you upload your pictures to<br>"
 DebugErrorLines Err.Number, Err.Description
Else
 Response.Write "You can upload pictures to " & DebugHtml(imagedir) & "<br>"
 ts.Close
End If
%>
</td></tr>
<% End If %>
</table>
</body>
</html>
