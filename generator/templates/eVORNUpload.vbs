' The picture field of the record form page: stores an uploaded picture
' under newfilename and records it; "piccmd=picdelete" removes the record's
' picture. responsestr carries the message back to the page. A command for
' a key that names no record says so.
Sub VORNUpload(aspfile, state, uploaddir, newfilename, dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, responsestr, KeyIsAnumber)
  Dim Code, ContentType, StoredName, FileSize, Conn, Rs, KeyLiteral, Fso, OldName, StoredKey, RecordHere, Deleting
  KeyLiteral = PictureKeyLiteral(mainidkey, KeyIsAnumber)
  ' A delete posts the form's token; an upload is a multipart post whose
  ' token FileUpload checks.
  Deleting = (Request.QueryString("piccmd") = "picdelete")
  If Deleting Then
    If CommandTokenOk() <> True Then
      responsestr = HtmlText(TokenRefusalText()) & "<BR>"
      Exit Sub
    End If
  ElseIf UCase(Request.ServerVariables("REQUEST_METHOD")) <> "POST" Or IsFormPost() = True Then
    Exit Sub
  End If
  ' The record, with its key as stored: the picture is named after that.
  Set Conn = Server.CreateObject("ADODB.Connection")
  Conn.Open dsnstr
  RecordHere = False
  If Deleting Then
    Set Rs = Conn.Execute("SELECT " & SqlName(picturefield) & ", " & SqlName(mainidfieldstr) & " FROM " & SqlTableName(tablestr) & " WHERE " & SqlName(mainidfieldstr) & " = " & KeyLiteral)
    If Not Rs.EOF Then
      OldName = Trim("" & Rs.Fields(0).Value)
      StoredKey = Rs.Fields(1).Value
      RecordHere = True
    End If
  Else
    Set Rs = Conn.Execute("SELECT " & SqlName(mainidfieldstr) & " FROM " & SqlTableName(tablestr) & " WHERE " & SqlName(mainidfieldstr) & " = " & KeyLiteral)
    If Not Rs.EOF Then
      StoredKey = Rs.Fields(0).Value
      RecordHere = True
    End If
  End If
  Rs.Close
  If Deleting Then
    If RecordHere Then
      ' Only a name the upload made for this record's key is ever deleted.
      If IsUploadName(OldName, StoredKey) Or IsUploadName(OldName, mainidkey) Then
        Set Fso = Server.CreateObject("Scripting.FileSystemObject")
        If Fso.FileExists(uploaddir & OldName) Then Fso.DeleteFile uploaddir & OldName
      End If
      RecordHere = RecordChanged(Conn, "UPDATE " & SqlTableName(tablestr) & " SET " & SqlName(picturefield) & " = ' ' WHERE " & SqlName(mainidfieldstr) & " = " & KeyLiteral, SqlTableName(tablestr), SqlName(mainidfieldstr), KeyLiteral)
    End If
    If Not RecordHere Then responsestr = HtmlText(RecordNotFoundText(mainidfieldstr, mainidkey)) & "<BR>"
  Else
    ' Only a record that is there gets the picture; else the file goes again.
    Code = 8
    StoredName = ""
    ContentType = ""
    FileSize = 0
    If RecordHere Then Code = FileUpload(PictureNameForKey(newfilename, mainidkey, StoredKey), uploaddir, ContentType, StoredName, FileSize)
    If Code = 0 Then
      RecordHere = RecordChanged(Conn, "UPDATE " & SqlTableName(tablestr) & " SET " & SqlName(picturefield) & " = " & SqlLiteral(StoredName, "TEXT") & " WHERE " & SqlName(mainidfieldstr) & " = " & KeyLiteral, SqlTableName(tablestr), SqlName(mainidfieldstr), KeyLiteral)
      If RecordHere Then
        responsestr = "The file was uploaded and renamed to " & HtmlText(StoredName) & ".<BR>" & "The file has the size of " & FileSize & " bytes:<BR>"
      Else
        Code = 8
        Set Fso = Server.CreateObject("Scripting.FileSystemObject")
        If Fso.FileExists(LCase(uploaddir & StoredName)) Then Fso.DeleteFile LCase(uploaddir & StoredName)
      End If
    End If
    If Code = 8 Then responsestr = HtmlText(RecordNotFoundText(mainidfieldstr, mainidkey)) & "<BR>"
    If Code <> 0 Then
      responsestr = responsestr & "Error by uploading!<BR>" & "Error no: " & Code & "<BR>" & "Filename: " & HtmlText(StoredName) & "<BR>" & "Filetype: " & HtmlText(ContentType) & "<BR>" & "Filesize: " & FileSize & "<BR>"
    End If
  End If
  Conn.Close
End Sub

' The upload box of the record form page.
Sub VORNUploadForm(aspfile, state, uploaddir, newfilename, dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, responsestr, KeyIsAnumber)
  Dim CleanState, DeleteAddress
  CleanState = Replace("" & state, "&piccmd=picdelete", "")
  CleanState = Replace(CleanState, "dummy=1&", "")
  CleanState = Replace(CleanState, "&&", "&")
  DeleteAddress = Replace(aspfile & "?dummy=1&" & CleanState & "&piccmd=picdelete", "&&", "&")
  Response.Write "<table class=" & QU & "formpagetable" & QU & ">" & CrLf
  Response.Write "<tr><td class=" & QU & "formpagetablelabel" & QU & ">Picture Upload</td></tr>" & CrLf
  Response.Write "<tr><td><form enctype=" & QU & "multipart/form-data" & QU & " method=" & QU & "POST" & QU & " action=" & QU & HtmlText(aspfile & "?dummy=1&" & CleanState) & QU & ">" & CrLf
  Response.Write "<input type=" & QU & "hidden" & QU & " name=" & QU & "RequestToken" & QU & " value=" & QU & HtmlText(SessionToken()) & QU & ">" & CrLf
  Response.Write "<input type=" & QU & "file" & QU & " name=" & QU & "fileupload" & QU & " aria-label=" & QU & "Picture Upload" & QU & " class=" & QU & "formpagetablefield" & QU & ">" & CrLf
  Response.Write "<input type=" & QU & "submit" & QU & " name=" & QU & "Action" & QU & " value=" & QU & "Upload" & QU & " class=" & QU & "formpagebutton" & QU & ">" & CrLf
  Response.Write "</form>" & CrLf
  Response.Write "<form method=" & QU & "POST" & QU & " action=" & QU & HtmlText(DeleteAddress) & QU & ">" & CrLf
  Response.Write "<input type=" & QU & "hidden" & QU & " name=" & QU & "RequestToken" & QU & " value=" & QU & HtmlText(SessionToken()) & QU & ">" & CrLf
  Response.Write "<input type=" & QU & "submit" & QU & " value=" & QU & "Delete picture" & QU & " class=" & QU & "formpagebutton" & QU & ">" & CrLf
  Response.Write "</form></td></tr>" & CrLf
  Response.Write "<tr><td class=" & QU & "formpagetablelabel" & QU & ">" & responsestr & "</td></tr>" & CrLf
  Response.Write "</table>" & CrLf
End Sub
