<%
If Err.Number <> 0 Then
 VornErrorText = "Sql Script Errors Occured!" & vbLf & "Error Number= #" & Err.Number & vbLf & "Error Desc.= " & Err.Description & vbLf & vbLf & "Data not saved !!!" & vbLf
 Response.Write "<script language=""JavaScript"">" & vbCrLf & "<!--" & vbCrLf & "strError = '" & JsText(Replace(VornErrorText, "'", "´")) & "';" & vbCrLf & "alert (strError);" & vbCrLf & "// -->" & vbCrLf & "</script>" & vbCrLf
End If
If Session("Err") <> 0 Then
 VornErrorText = "Sql Script Errors Occured!" & vbLf & "Error Number= #<b>" & Session("Err") & vbLf & "Error Desc.= <b>" & Session("Description") & vbLf & vbLf & "Data not saved !!!" & vbLf
 Response.Write "<script language=""JavaScript"">" & vbCrLf & "<!--" & vbCrLf & "strError = '" & JsText(Replace(VornErrorText, "'", "´")) & "';" & vbCrLf & "alert (strError);" & vbCrLf & "// -->" & vbCrLf & "</script>" & vbCrLf
 Session("Err") = 0
End If
%>
