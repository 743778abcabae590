<%
' Test-only stand-in for the helper library: the few functions the list and
' search pages call, with the library's contract (MySQL literals).
Dim CR, LF, CrLf
CR = Chr(13)
LF = Chr(10)
CrLf = Chr(13) & Chr(10)
QU = Chr(34)
Qs = Chr(39)

Function StubIsNumber(v)
    Dim s, i, c, digits, dot
    StubIsNumber = False
    If IsNull(v) Or IsEmpty(v) Then
        Exit Function
    End If
    s = Trim(CStr(v))
    If s = "" Then
        Exit Function
    End If
    i = 1
    If Left(s, 1) = "-" Then
        i = 2
    End If
    digits = 0
    dot = False
    Do While i <= Len(s)
        c = Mid(s, i, 1)
        If c >= "0" And c <= "9" Then
            digits = digits + 1
        ElseIf c = "." And Not dot Then
            dot = True
        Else
            Exit Function
        End If
        i = i + 1
    Loop
    StubIsNumber = digits > 0
End Function

Function FixDbFieldSave(v)
    If IsNull(v) Or IsEmpty(v) Then
        FixDbFieldSave = ""
        Exit Function
    End If
    FixDbFieldSave = Replace(Replace(CStr(v), "\", "\\"), "'", "''")
End Function

Function FixDbFieldSaveNumber(v)
    If StubIsNumber(v) Then
        FixDbFieldSaveNumber = Trim(CStr(v))
    Else
        FixDbFieldSaveNumber = "0"
    End If
End Function

Function SqlDate(v)
    Dim d
    d = CDate(v)
    SqlDate = "'" & Year(d) & "-" & Right("0" & Month(d), 2) & "-" & Right("0" & Day(d), 2) & " " & Right("0" & Hour(d), 2) & ":" & Right("0" & Minute(d), 2) & ":" & Right("0" & Second(d), 2) & "'"
End Function

Function IsSqlValueOk(v, typeWord)
    IsSqlValueOk = False
    If IsNull(v) Or IsEmpty(v) Then
        Exit Function
    End If
    Select Case UCase(typeWord)
    Case "NUMBER", "CURRENCY"
        IsSqlValueOk = StubIsNumber(v)
    Case "DATETIME"
        ' This engine's IsDate refuses dates that CDate reads.
        On Error Resume Next
        IsSqlValueOk = Not IsNull(CDate(v))
        If Err.Number <> 0 Then
            IsSqlValueOk = False
        End If
    Case "BOOLEAN"
        Select Case LCase(Trim(CStr(v)))
        Case "true", "false", "-1", "0"
            IsSqlValueOk = True
        End Select
    Case Else
        IsSqlValueOk = True
    End Select
End Function

Function SqlLiteral(v, typeWord)
    Select Case UCase(typeWord)
    Case "NUMBER", "CURRENCY"
        SqlLiteral = Trim(CStr(v))
    Case "DATETIME"
        SqlLiteral = SqlDate(v)
    Case "BOOLEAN"
        If LCase(Trim(CStr(v))) = "true" Or Trim(CStr(v)) = "-1" Then
            SqlLiteral = "True"
        Else
            SqlLiteral = "False"
        End If
    Case Else
        SqlLiteral = "'" & FixDbFieldSave(v) & "'"
    End Select
End Function

Function WholeNumber(v, low, high, default)
    Dim s, i, n
    WholeNumber = default
    If IsNull(v) Or IsEmpty(v) Then
        Exit Function
    End If
    s = Trim(CStr(v))
    If s = "" Or Len(s) > 9 Then
        Exit Function
    End If
    For i = 1 To Len(s)
        If Mid(s, i, 1) < "0" Or Mid(s, i, 1) > "9" Then
            Exit Function
        End If
    Next
    n = CLng(s)
    If n >= low And n <= high Then
        WholeNumber = n
    End If
End Function

Function HtmlText(v)
    If IsNull(v) Or IsEmpty(v) Then
        HtmlText = ""
        Exit Function
    End If
    HtmlText = Replace(Replace(Replace(Replace(Replace(CStr(v), "&", "&amp;"), "<", "&lt;"), ">", "&gt;"), """", "&quot;"), "'", "&#39;")
End Function

Function JsText(v)
    Dim s
    s = Replace(CStr(v & ""), "\", "\x5C")
    s = Replace(Replace(s, "'", "\x27"), """", "\x22")
    s = Replace(Replace(s, Chr(13), "\x0D"), Chr(10), "\x0A")
    JsText = Replace(Replace(s, "<", "\x3C"), ">", "\x3E")
End Function

Function UrlText(v)
    If IsNull(v) Or IsEmpty(v) Then
        UrlText = ""
        Exit Function
    End If
    UrlText = Server.URLEncode(CStr(v))
End Function

Function FillEmpty(v)
    If IsNull(v) Or IsEmpty(v) Then
        FillEmpty = ""
        Exit Function
    End If
    If Trim(CStr(v)) = "" Or CStr(v) = "&nbsp;" Then
        FillEmpty = ""
        Exit Function
    End If
    FillEmpty = HtmlText(Trim(CStr(v)))
End Function

Function FillEmptyNumber(v)
    If IsNull(v) Or IsEmpty(v) Then
        FillEmptyNumber = "0"
        Exit Function
    End If
    If Trim(CStr(v)) = "" Then
        FillEmptyNumber = "0"
        Exit Function
    End If
    FillEmptyNumber = Trim(CStr(v))
End Function

Function ShowTextOnPic(t)
    ShowTextOnPic = "title=" & QU & t & QU & " "
End Function

Function CreateDropDownBox(DefaultValue, ItemsInList, Fieldname, dropdownsize, StyleStr, curvalue)
    CreateDropDownBox = "<select size=" & QU & dropdownsize & QU & " name=" & QU & Fieldname & QU & "><option selected>" & HtmlText(curvalue) & "</option></select>"
End Function

' The paging bar: one link per page, carrying the caller's query.
Function IntervalBox(Curpage, Interval, Totalrecs, pagename, cmd, ftcolor, ftsize)
    Dim pages, n
    IntervalBox = ""
    pages = Int((CLng(Totalrecs) + CLng(Interval) - 1) / CLng(Interval))
    For n = 1 To pages
        Response.Write "<a href=" & QU & HtmlText(pagename & "?interval=" & Interval & "&" & cmd & "&curpage=" & n) & QU & ">" & n & "</a>"
    Next
End Function
%>
