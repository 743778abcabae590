Function Showpic(picdir, dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, border, width, height, clickforfullscreen)
  Dim TheName, Address, TmpStr
  TheName = StoredPictureName(dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, Null)
  If IsNull(TheName) Then TheName = ""
  If Trim(TheName) = "" Then
    Showpic = "No picture"
    Exit Function
  End If
  Address = HtmlText(PictureAddress(picdir, Trim(TheName)))
  TmpStr = "<img src=" & QU & Address & QU & " alt=" & QU & HtmlText(picturefield) & QU & " border=" & QU & HtmlText(border) & QU
  If Trim("" & width) <> "" And Trim("" & width) <> "0" Then TmpStr = TmpStr & " width=" & QU & HtmlText(width) & QU
  If Trim("" & height) <> "" And Trim("" & height) <> "0" Then TmpStr = TmpStr & " height=" & QU & HtmlText(height) & QU
  TmpStr = TmpStr & ">"
  Select Case UCase(Trim("" & clickforfullscreen))
  Case "", "NO", "FALSE"
  Case Else
    TmpStr = "<a href=" & QU & Address & QU & " target=" & QU & "_blank" & QU & ">" & TmpStr & "</a>"
  End Select
  Showpic = TmpStr
End Function
