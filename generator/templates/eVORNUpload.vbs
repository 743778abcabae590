' The picture field of the record form page: stores an uploaded picture
' and records it; "piccmd=picdelete" removes the record's picture.
' newfilename is the name to store it under; "" for the name the record's
' key as stored gives it now, made only once the record is found.
' responsestr carries the message back to the page. A command for a key
' that names no record, or several, changes nothing and says so; a look-up
' or write the server refuses leaves its message for the page's error
' block.
Sub VORNUpload(aspfile, state, uploaddir, newfilename, dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, responsestr, KeyIsAnumber)
  Dim Code, ContentType, StoredName, FileSize, Conn, KeyLiteral, Fso, OldName, StoredKey, Deleting, TypeWord, Look, Written, UploadName, Opened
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
  TypeWord = "TEXT"
  If KeyIsAnumber = True Then TypeWord = "NUMBER"
  ' The record, with its key as stored: the picture is named after that.
  Set Conn = Server.CreateObject("ADODB.Connection")
  ' A connection that does not open is a look-up the server did not answer.
  On Error Resume Next
  Conn.Open dsnstr
  Opened = (Err.Number = 0)
  If Opened Then
    On Error GoTo 0
    If Deleting Then
      Set Look = LookUpKeyWith(Conn, SqlTableName(tablestr), SqlName(mainidfieldstr), mainidkey, TypeWord, SqlName(picturefield))
    Else
      Set Look = LookUpKey(Conn, SqlTableName(tablestr), SqlName(mainidfieldstr), mainidkey, TypeWord)
    End If
  Else
    Set Look = New KeyLookUp
    KeepLookUpRefusal Look
    On Error GoTo 0
    If IsKeyValid(mainidkey, TypeWord) <> True Then Look.Outcome = "invalid"
  End If
  If Look.Outcome <> "found" Then
    responsestr = HtmlText(KeyLookUpText(Look, mainidfieldstr, mainidkey)) & "<BR>"
    If Look.Outcome = "refused" Then KeepKeyLookUp Look, mainidfieldstr, mainidkey
    If Not Deleting Then responsestr = responsestr & "Error by uploading!<BR>" & "Error no: 8<BR>" & "Filename: <BR>" & "Filetype: <BR>" & "Filesize: 0<BR>"
    If Opened Then Conn.Close
    Exit Sub
  End If
  StoredKey = Look.StoredKey
  KeyLiteral = SqlKeyLiteral(mainidkey, TypeWord)
  If Deleting Then
    OldName = Trim("" & Look.StoredValue)
    ' Clearing a name the record holds changes it: one the database kept
    ' keeps its file.
    Set Written = WriteKeyRecord(Conn, "UPDATE " & SqlTableName(tablestr) & " SET " & SqlName(picturefield) & " = ' ' WHERE " & SqlName(mainidfieldstr) & " = " & KeyLiteral, SqlTableName(tablestr), SqlName(mainidfieldstr), KeyLiteral, OldName <> "")
    ' The file goes with the name the record held, also when the record
    ' went meanwhile; a change undone or refused keeps it.
    If Written.Outcome = "done" Or Written.Outcome = "none" Then
      ' Only a name the upload made for this record's key is ever deleted.
      If IsUploadName(OldName, StoredKey) Or IsUploadName(OldName, mainidkey) Then
        Set Fso = Server.CreateObject("Scripting.FileSystemObject")
        If Fso.FileExists(uploaddir & OldName) Then Fso.DeleteFile uploaddir & OldName
      End If
    End If
    If Written.Outcome <> "done" Then
      responsestr = HtmlText(KeyWriteText(Written, mainidfieldstr, mainidkey, "changed")) & "<BR>"
      If Written.Outcome = "refused" Then KeepKeyWrite Written, mainidfieldstr, mainidkey, "changed"
    End If
  Else
    StoredName = ""
    ContentType = ""
    FileSize = 0
    If "" & newfilename = "" Then
      UploadName = PictureUploadName(StoredKey, Now)
    Else
      UploadName = PictureNameForKey(newfilename, mainidkey, StoredKey)
    End If
    Code = FileUpload(UploadName, uploaddir, ContentType, StoredName, FileSize)
    If Code = 0 Then
      ' A new name changes the record.
      Set Written = WriteKeyRecord(Conn, "UPDATE " & SqlTableName(tablestr) & " SET " & SqlName(picturefield) & " = " & SqlLiteral(StoredName, "TEXT") & " WHERE " & SqlName(mainidfieldstr) & " = " & KeyLiteral, SqlTableName(tablestr), SqlName(mainidfieldstr), KeyLiteral, True)
      If Written.Outcome = "done" Then
        responsestr = "The file was uploaded and renamed to " & HtmlText(StoredName) & ".<BR>" & "The file has the size of " & FileSize & " bytes:<BR>"
      Else
        ' Only records that took the picture keep its file: several that
        ' the database could not undo name it.
        Code = 8
        responsestr = HtmlText(KeyWriteText(Written, mainidfieldstr, mainidkey, "changed")) & "<BR>"
        If Written.Outcome = "refused" Then KeepKeyWrite Written, mainidfieldstr, mainidkey, "changed"
        If Written.Outcome <> "several" Or Written.Undone = True Then
          Set Fso = Server.CreateObject("Scripting.FileSystemObject")
          If Fso.FileExists(LCase(uploaddir & StoredName)) Then Fso.DeleteFile LCase(uploaddir & StoredName)
        End If
      End If
    End If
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
