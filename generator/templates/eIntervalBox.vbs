' The caller's query without the paging bar's own keys (curpage, interval,
' and the oldcurpage / olinterval of older addresses), so that an address
' keeps its length however often the bar is used.
Function PagingQuery(cmd)
  Dim Items, i, KeyStr, TmpStr
  TmpStr = ""
  Items = Split("" & cmd, "&")
  For i = 0 To UBound(Items)
    KeyStr = LCase(Items(i))
    If InStr(KeyStr, "=") > 0 Then KeyStr = Left(KeyStr, InStr(KeyStr, "=") - 1)
    Select Case KeyStr
    Case "", "curpage", "interval", "oldcurpage", "olinterval"
    Case Else
      TmpStr = TmpStr & "&" & Items(i)
    End Select
  Next
  PagingQuery = TmpStr
End Function

' Writes the paging bar of a list or search page; returns nothing.
Function IntervalBox(Curpage, Interval, Totalrecs, pagename, cmd, ftcolor, ftsize)
  Dim PageNo, PageSize, Records, Pages, Address, FontSize, StatusScripts, First, Last, i
  IntervalBox = ""
  PageSize = WholeNumber(Interval, 1, 10000, 20)
  Records = WholeNumber(Totalrecs, 0, 999999999, 0)
  Pages = Records \ PageSize
  If Records Mod PageSize > 0 Then Pages = Pages + 1
  PageNo = WholeNumber(Curpage, 1, 999999999, 1)
  If PageNo > Pages And Pages > 0 Then PageNo = Pages
  FontSize = WholeNumber(ftsize, -7, 7, 2)
  Address = pagename & "?interval=" & PageSize & PagingQuery(cmd) & "&curpage="
  StatusScripts = " onMouseOver=" & QU & "window.status=this.title;return true;" & QU & " onMouseOut=" & QU & "window.status='';return true;" & QU
  Response.Write "<font color=" & QU & HtmlText(ftcolor) & QU & " size=" & QU & FontSize & QU & ">"
  If PageNo > 1 Then
    Response.Write "<a href=" & QU & HtmlText(Address & (PageNo - 1)) & QU & " title=" & QU & "Click For Previous Records" & QU & StatusScripts & "><b><u>&lt;&lt;</u></b></a>"
  Else
    Response.Write "&lt;&lt;"
  End If
  Response.Write " Page "
  Response.Write "<select size=" & QU & "1" & QU & " aria-label=" & QU & "Page" & QU & " onChange=" & QU & "window.location.href=this.options[this.selectedIndex].value;" & QU & ">" & CrLf
  ' At most about a hundred pages around the current one, and both ends.
  First = PageNo - 50
  If First < 1 Then First = 1
  Last = PageNo + 50
  If Last > Pages Then Last = Pages
  If First > 1 Then Response.Write ListOption(Address & 1, 1, False)
  For i = First To Last
    Response.Write ListOption(Address & i, i, i = PageNo)
  Next
  If Last < Pages Then Response.Write ListOption(Address & Pages, Pages, False)
  Response.Write "</select>"
  Response.Write " of " & Pages
  If PageNo < Pages Then
    Response.Write "<a href=" & QU & HtmlText(Address & (PageNo + 1)) & QU & " title=" & QU & "Click For More Records" & QU & StatusScripts & "><b><u>&gt;&gt;</u></b></a>"
  Else
    Response.Write " &gt;&gt;"
  End If
  Response.Write "</font><br><font color=" & QU & HtmlText(ftcolor) & QU & " size=" & QU & (FontSize - 1) & QU & ">( " & Records & " record(s) in total found )</font>"
End Function
