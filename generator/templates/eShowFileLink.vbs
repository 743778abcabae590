Function Showfilelink(picdir, dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield)
  Dim TheName
  Showfilelink = ""
  TheName = StoredPictureName(dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, Null)
  If IsNull(TheName) Then Exit Function
  Showfilelink = "<a href=" & QU & HtmlText(PictureAddress(picdir, Trim(TheName))) & QU & ">" & HtmlText(Trim(TheName)) & "</a>"
End Function
