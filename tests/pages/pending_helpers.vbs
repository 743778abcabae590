' Test-only stand-ins for the helper-library functions the list and search
' pages call that the generated library does not hold yet. The test appends
' each block whose function the library lacks.
' --- ShowTextOnPic
Function ShowTextOnPic(TextToShow)
    ShowTextOnPic = "title=" & QU & TextToShow & QU & " "
End Function
' --- CreateDropDownBox
Function CreateDropDownBox(DefaultValue, ItemsInList, Fieldname, dropdownsize, StyleStr, curvalue)
    CreateDropDownBox = "<select size=" & QU & dropdownsize & QU & " name=" & QU & Fieldname & QU & "><option selected>" & HtmlText(curvalue) & "</option></select>"
End Function
' --- IntervalBox
' The paging bar: one link per page, carrying the caller's query.
Function IntervalBox(Curpage, Interval, Totalrecs, pagename, cmd, ftcolor, ftsize)
    Dim pages, n
    IntervalBox = ""
    pages = Int((CLng(Totalrecs) + CLng(Interval) - 1) / CLng(Interval))
    For n = 1 To pages
        Response.Write "<a href=" & QU & HtmlText(pagename & "?interval=" & Interval & "&" & cmd & "&curpage=" & n) & QU & ">" & n & "</a>"
    Next
End Function
