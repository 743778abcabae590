<%
' Database errors of this request, and a failed insert that the form page
' left in the session (shown once), as browser alerts. The text is escaped
' for the script string, so any error description shows as it is; an alert
' shows text, so no markup goes into it.
Sub VornErrorAlert(NumberText, DescriptionText)
 Response.Write "<script language=""JavaScript"">" & vbCrLf & "<!--" & vbCrLf & "strError = '" & JsText("Sql Script Errors Occured!" & vbLf & "Error Number= #" & NumberText & vbLf & "Error Desc.= " & DescriptionText & vbLf & vbLf & "Data not saved !!!" & vbLf) & "';" & vbCrLf & "alert (strError);" & vbCrLf & "// -->" & vbCrLf & "</script>" & vbCrLf
End Sub
If Err.Number <> 0 Then VornErrorAlert Err.Number, Err.Description
If Session(AppKey("Err")) <> 0 Then
 VornErrorAlert Session(AppKey("Err")), Session(AppKey("Description"))
 Session(AppKey("Err")) = 0
End If
%>
