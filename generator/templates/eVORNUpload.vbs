' The picture field of the record form page: stores an uploaded picture
' under newfilename and records it; "piccmd=picdelete" removes the record's
' picture. responsestr carries the message back to the page.
Sub VORNUpload(aspfile, state, uploaddir, newfilename, dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, responsestr, KeyIsAnumber)
  Dim Code, ContentType, StoredName, FileSize, Conn, Rs, KeyLiteral, Fso, OldName
  KeyLiteral = PictureKeyLiteral(mainidkey, KeyIsAnumber)
  ' A delete posts the form's token; an upload is a multipart post whose
  ' token FileUpload checks.
  If Request.QueryString("piccmd") = "picdelete" Then
    If CommandTokenOk() <> True Then
      responsestr = HtmlText(TokenRefusalText()) & "<BR>"
    Else
      OldName = StoredPictureName(dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, KeyIsAnumber)
      If Not IsNull(OldName) Then
        ' Only a name the upload made for this record's key is ever deleted.
        If IsUploadName(Trim(OldName), mainidkey) Then
          Set Fso = Server.CreateObject("Scripting.FileSystemObject")
          If Fso.FileExists(uploaddir & Trim(OldName)) Then Fso.DeleteFile uploaddir & Trim(OldName)
        End If
        Set Conn = Server.CreateObject("ADODB.Connection")
        Conn.Open dsnstr
        Conn.Execute "UPDATE " & SqlTableName(tablestr) & " SET " & SqlName(picturefield) & " = ' ' WHERE " & SqlName(mainidfieldstr) & " = " & KeyLiteral
        Conn.Close
      End If
    End If
  ElseIf UCase(Request.ServerVariables("REQUEST_METHOD")) = "POST" And IsFormPost() <> True Then
    Code = FileUpload(newfilename, uploaddir, ContentType, StoredName, FileSize)
    If Code = 0 Then
      Set Conn = Server.CreateObject("ADODB.Connection")
      Conn.Open dsnstr
      ' Only a record that is there gets the picture; else the file goes again.
      Set Rs = Conn.Execute("SELECT " & SqlName(mainidfieldstr) & " FROM " & SqlTableName(tablestr) & " WHERE " & SqlName(mainidfieldstr) & " = " & KeyLiteral)
      If Rs.EOF Then
        Code = 8
        Set Fso = Server.CreateObject("Scripting.FileSystemObject")
        If Fso.FileExists(LCase(uploaddir & StoredName)) Then Fso.DeleteFile LCase(uploaddir & StoredName)
      Else
        Conn.Execute "UPDATE " & SqlTableName(tablestr) & " SET " & SqlName(picturefield) & " = " & SqlLiteral(StoredName, "TEXT") & " WHERE " & SqlName(mainidfieldstr) & " = " & KeyLiteral
        responsestr = "The file was uploaded and renamed to " & HtmlText(StoredName) & ".<BR>" & "The file has the size of " & FileSize & " bytes:<BR>"
      End If
      Rs.Close
      Conn.Close
    End If
    If Code <> 0 Then
      responsestr = responsestr & "Error by uploading!<BR>" & "Error no: " & Code & "<BR>" & "Filename: " & HtmlText(StoredName) & "<BR>" & "Filetype: " & HtmlText(ContentType) & "<BR>" & "Filesize: " & FileSize & "<BR>"
    End If
  End If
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
