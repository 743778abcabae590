' A request value from where its form sends it: the fields of a form post,
' else (or when the post has no such field) the query string; as the
' visitor typed it (PostedText).
Function RequestValue(Name)
 RequestValue = PostedText(RequestSent(Name))
End Function

' The request value as the browser sent it.
Function RequestSent(Name)
 RequestSent = Empty
 If IsFormPost() Then RequestSent = Request.Form(Name)
 If IsEmpty(RequestSent) Then RequestSent = Request.QueryString(Name)
End Function

' True when the browser sent back a shown text as it was shown, though what
' it sends is not the text itself: a reference such as "&#321;" in the text
' reads back as the character; a one-line input (Control "line") drops every
' line break, as browsers strip them from its value; a text area (Control
' "area") drops a line break at its start and, like every other control,
' sends each line break as CR LF. Only this tells that the visitor left the
' text as it was.
Function SentAsShown(Name, ShownValue, Control)
 Dim Back
 SentAsShown = False
 If VarType(ShownValue) <> 8 Then Exit Function
 If InStr(ShownValue, "&#") = 0 And InStr(ShownValue, vbCr) = 0 And InStr(ShownValue, vbLf) = 0 Then Exit Function
 Back = Replace(Replace(SentText(ShownValue), vbCrLf, vbLf), vbCr, vbLf)
 If Control = "line" Then
  Back = Replace(Back, vbLf, "")
 Else
  If Control = "area" And Left(Back, 1) = vbLf Then Back = Mid(Back, 2)
  Back = Replace(Back, vbLf, vbCrLf)
 End If
 SentAsShown = (Trim(CStr(RequestSent(Name) & "")) = Trim(Back))
End Function
