 <%
PageAdmitted = False
If Session(Left(Request.ServerVariables("SCRIPT_NAME"), InStrRev(Request.ServerVariables("SCRIPT_NAME"), "/")) & ":accessok_5754b679a1cf8f15") Then PageAdmitted = True
If Not PageAdmitted Then
 Response.redirect "default.asp"
 Response.End
End If
On Error Resume Next
DSN =  "Driver={MySQL ODBC 3.51 Driver};Server=Db.Example;Database=Shop;Uid=Web;Pwd={Se;cRet}}x};Option=3"
Table = "Order ""Details"""
imagedir = "images/"
TableSql = "[Order ""Details""]"

' HTML text of a value; Null gives nothing.
Function DebugHtml(value)
 If IsNull(value) Or IsEmpty(value) Then
  DebugHtml = ""
 Else
  DebugHtml = Server.HTMLEncode(CStr(value))
 End If
End Function

' A connection text with the value of every pwd or password item (any
' case) shown as asterisks.
Function DebugMask(text)
 Dim s, i, j, found, c
 If IsNull(text) Or IsEmpty(text) Then
  DebugMask = ""
  Exit Function
 End If
 s = CStr(text)
 i = 1
 Do While i <= Len(s)
  found = 0
  If i = 1 Then
   c = " "
  Else
   c = Mid(s, i - 1, 1)
  End If
  If InStr(1, " ;""'{" & vbTab, c, 0) > 0 Then
   If LCase(Mid(s, i, 3)) = "pwd" Then found = 3
   If LCase(Mid(s, i, 8)) = "password" Then found = 8
  End If
  i = i + 1
  If found > 0 Then
   j = i - 1 + found
   Do While Mid(s, j, 1) = " "
    j = j + 1
   Loop
   If Mid(s, j, 1) = "=" Then
    j = j + 1
    Do While Mid(s, j, 1) = " "
     j = j + 1
    Loop
    s = Left(s, j - 1) & "****" & Mid(s, DebugValueEnd(s, j))
    i = j + 4
   End If
  End If
 Loop
 DebugMask = s
End Function

' Where a connection value that starts at j ends: after the closing brace of
' a braced value ("}}" is a brace inside it), after the closing quote of a
' quoted one (the quote doubled is a quote inside it), else at the next ";"
' or quote. An unclosed value runs to the end.
Function DebugValueEnd(s, j)
 Dim k, q
 k = j
 q = Mid(s, k, 1)
 If q = """" Or q = "'" Then
  k = k + 1
  Do While k <= Len(s)
   If Mid(s, k, 1) <> q Then
    k = k + 1
   ElseIf Mid(s, k + 1, 1) = q Then
    k = k + 2
   Else
    DebugValueEnd = k + 1
    Exit Function
   End If
  Loop
 ElseIf q = "{" Then
  k = k + 1
  Do While k <= Len(s)
   If Mid(s, k, 1) <> "}" Then
    k = k + 1
   ElseIf Mid(s, k + 1, 1) = "}" Then
    k = k + 2
   Else
    DebugValueEnd = k + 1
    Exit Function
   End If
  Loop
 Else
  Do While k <= Len(s)
   If Mid(s, k, 1) = ";" Or Mid(s, k, 1) = """" Then Exit Do
   k = k + 1
  Loop
 End If
 DebugValueEnd = k
End Function

Sub DebugErrorLines(number, description)
 Response.Write "Error Number= #<b>" & DebugHtml(number) & "</b><br>"
 Response.Write "Error Desc.= <b>" & DebugHtml(DebugMask(description)) & "</b><br>"
End Sub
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
<tr><td nowrap>Path info</td><td><%=DebugHtml(Request.ServerVariables("APPL_PHYSICAL_PATH"))%></td></tr>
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
 Response.Write "Could not open database object with connection string " & DebugHtml(DebugMask(DSN)) & "<br>"
 DebugErrorLines Err.Number, Err.Description
Else
 Response.Write "DSN connection is OK<br>"
 Response.Write "ADODB provider : " & DebugHtml(conntemp.Provider) & "<br>"
 Response.Write "ADODB connectionstring : " & DebugHtml(DebugMask(conntemp.ConnectionString)) & "<br>"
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
</table>
</body>
</html>
