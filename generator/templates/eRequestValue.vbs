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

' True when the browser sent back a shown text that holds a reference such
' as "&#321;" as it was shown: that reads back as the character, so only
' this tells that the visitor left the text as it was.
Function SentAsShown(Name, ShownValue)
 SentAsShown = False
 If VarType(ShownValue) <> 8 Then Exit Function
 If InStr(ShownValue, "&#") = 0 Then Exit Function
 SentAsShown = (Trim(CStr(RequestSent(Name) & "")) = Trim(SentText(ShownValue)))
End Function
