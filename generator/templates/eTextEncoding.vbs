' Text for HTML content or a quoted attribute.
Function HtmlText(TheValue)
  Dim TmpStr
  HtmlText = ""
  If IsNull(TheValue) Then Exit Function
  TmpStr = Replace(CStr(TheValue), "&", "&amp;")
  TmpStr = Replace(TmpStr, "<", "&lt;")
  TmpStr = Replace(TmpStr, ">", "&gt;")
  TmpStr = Replace(TmpStr, Chr(34), "&quot;")
  HtmlText = CodePageSafe(Replace(TmpStr, "'", "&#39;"), "html")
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
  JsText = CodePageSafe(Replace(TmpStr, "&", "\x26"), "js")
End Function

' A query-string value: the Windows-1252 bytes of the text percent-encoded,
' all but letters and digits, a blank as "+". A character the code page
' lacks goes as the reference a Windows-1252 form sends for it ("&#N;"),
' which the page reading the address turns back into the character.
Function UrlText(TheValue)
  Dim TmpStr, i, Code, Out
  UrlText = ""
  If IsNull(TheValue) Then Exit Function
  TmpStr = CodePageSafe(CStr(TheValue), "html")
  Out = ""
  For i = 1 To Len(TmpStr)
    Code = CodePageByte(AscW(Mid(TmpStr, i, 1)) And &HFFFF&)
    If (Code >= 48 And Code <= 57) Or (Code >= 65 And Code <= 90) Or (Code >= 97 And Code <= 122) Then
      Out = Out & Mid(TmpStr, i, 1)
    ElseIf Code = 32 Then
      Out = Out & "+"
    Else
      Out = Out & "%" & Right("0" & Hex(Code), 2)
    End If
  Next
  UrlText = Out
End Function
