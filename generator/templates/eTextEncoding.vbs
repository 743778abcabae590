' Text for HTML content or a quoted attribute.
Function HtmlText(TheValue)
  Dim TmpStr
  HtmlText = ""
  If IsNull(TheValue) Then Exit Function
  TmpStr = Replace(CStr(TheValue), "&", "&amp;")
  TmpStr = Replace(TmpStr, "<", "&lt;")
  TmpStr = Replace(TmpStr, ">", "&gt;")
  TmpStr = Replace(TmpStr, Chr(34), "&quot;")
  HtmlText = Replace(TmpStr, "'", "&#39;")
End Function

' Text for inside a JavaScript string literal in either quote, also within
' an HTML script block or attribute.
Function JsText(TheValue)
  Dim TmpStr
  JsText = ""
  If IsNull(TheValue) Then Exit Function
  TmpStr = Replace(CStr(TheValue), "\", "\\")
  TmpStr = Replace(TmpStr, "'", "\x27")
  TmpStr = Replace(TmpStr, Chr(34), "\x22")
  TmpStr = Replace(TmpStr, Chr(13), "\r")
  TmpStr = Replace(TmpStr, Chr(10), "\n")
  TmpStr = Replace(TmpStr, "<", "\x3C")
  TmpStr = Replace(TmpStr, ">", "\x3E")
  JsText = Replace(TmpStr, "&", "\x26")
End Function

' A query-string value.
Function UrlText(TheValue)
  UrlText = ""
  If IsNull(TheValue) Then Exit Function
  UrlText = Server.URLEncode(CStr(TheValue))
End Function
