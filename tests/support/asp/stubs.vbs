' The server objects a generated page runs against in the test tier, for
' wine's VBScript engine: Request, Response, Session, Server and recording
' ADO objects. Inputs come from a UTF-16 file written by the test; every
' event goes at once to a UTF-16 results file, one record a line, fields
' separated by tabs (\t \r \n \\ escaped, \N for Null), so a run that stops
' at an error still leaves what it did.
' Written for this engine: no Join, Erase, TypeName(Nothing), indexing of a
' call's result or of a member variable, one declaration per Public/Private
' line: it lacks or mishandles all of these. It lacks ChrW and AscW too,
' which pages may use: they are supplied below.
' In the IIS-like mode (VornIis) the page is a Windows-1252 page on a server
' of another code page, VornServerCodePage: the response's code page
' (Response.CodePage, else Session.CodePage, else the server's) is what the
' request's values are read in and what leaves the server is written in.

Dim VornFso, VornOut, VornEnded, VornTables, VornCounts, VornRefusals, VornRoot, VornIis, VornUnitsFile, VornUnits
Dim VornServerCodePage, VornWrittenFile, VornWritten
Dim Request, Response, Session, Server, Application

Function VornEscape(v)
    Dim s
    If IsNull(v) Then
        VornEscape = "\N"
        Exit Function
    End If
    If IsObject(v) Then
        ' Its default value where it has one (a whole request collection).
        On Error Resume Next
        s = "<object>"
        s = "" & v
        On Error GoTo 0
    ElseIf IsArray(v) Then
        s = "<array>"
    Else
        s = CStr(v)
    End If
    s = Replace(s, "\", "\\")
    s = Replace(s, vbTab, "\t")
    s = Replace(s, vbCr, "\r")
    VornEscape = Replace(s, vbLf, "\n")
End Function

Function VornUnescape(s)
    Dim i, n, c, r
    If s = "\N" Then
        VornUnescape = Null
        Exit Function
    End If
    ' Long request values (a login's length bound) without a character walk.
    If InStr(s, "\") = 0 Then
        VornUnescape = s
        Exit Function
    End If
    r = ""
    i = 1
    n = Len(s)
    Do While i <= n
        c = Mid(s, i, 1)
        If c = "\" And i < n Then
            i = i + 1
            c = Mid(s, i, 1)
            If c = "t" Then
                c = vbTab
            ElseIf c = "r" Then
                c = vbCr
            ElseIf c = "n" Then
                c = vbLf
            End If
        End If
        r = r & c
        i = i + 1
    Loop
    VornUnescape = r
End Function

Sub VornLog(kind, a, b)
    VornOut.WriteLine kind & vbTab & VornEscape(a) & vbTab & VornEscape(b)
End Sub

' Hands a value back to the test (RunResult::results).
Sub VornResult(name, value)
    VornLog "result", name, value
End Sub

' ChrW and AscW as IIS has them (AscW is negative from U+8000 on): the
' character of a UTF-16 unit is the one at its place in a file of every
' unit from 1 to 65535, read at the first use.
Sub VornReadUnits()
    Dim f
    If Not IsEmpty(VornUnits) Then Exit Sub
    Set f = VornFso.OpenTextFile(VornUnitsFile, 1, False, -1)
    VornUnits = f.ReadAll
    f.Close
End Sub

Function ChrW(code)
    Dim n
    n = CLng(code)
    If n < -32768 Or n > 65535 Then Err.Raise 5, "ChrW", "Invalid procedure call or argument"
    If n < 0 Then n = n + 65536
    If n = 0 Then
        ChrW = Chr(0)
    Else
        VornReadUnits
        ChrW = Mid(VornUnits, n, 1)
    End If
End Function

Function AscW(text)
    Dim c, n
    c = Left(CStr(text), 1)
    If c = "" Then Err.Raise 5, "AscW", "Invalid procedure call or argument"
    n = Asc(c)
    If n < 1 Or n > 127 Or Chr(n) <> c Then
        VornReadUnits
        n = InStr(1, VornUnits, c, 0)
    End If
    If n > 32767 Then n = n - 65536
    AscW = CInt(n)
End Function

' The text as a code page writes it, read back by a Windows-1252 browser:
' "?" for a character the code page lacks (a surrogate pair is one
' character). Another code page than Windows-1252 takes each unit's reading
' from a table of every unit (two places each, U+FFFF filling the second
' for a one-byte character).
Function VornAnsi(text, codePage)
    Dim s, r, i, c, gaps
    s = CStr(text)
    Set gaps = New RegExp
    gaps.Pattern = "[^\x00-\x7F]"
    If Not gaps.Test(s) Then
        VornAnsi = s
        Exit Function
    End If
    If codePage <> 1252 And IsEmpty(VornWritten) Then
        Set c = VornFso.OpenTextFile(VornWrittenFile, 1, False, -1)
        VornWritten = c.ReadAll
        c.Close
    End If
    r = ""
    i = 1
    Do While i <= Len(s)
        c = Mid(s, i, 1)
        If Chr(Asc(c)) <> c Or (codePage <> 1252 And Asc(c) > 127) Then
            If (AscW(c) And &HFC00&) = &HD800& And (AscW(Mid(s, i + 1, 1) & " ") And &HFC00&) = &HDC00& Then
                c = "?"
                i = i + 1
            ElseIf codePage = 1252 Then
                c = "?"
            Else
                c = Replace(Mid(VornWritten, 2 * (AscW(c) And &HFFFF&) - 1, 2), ChrW(65535), "")
            End If
        End If
        r = r & c
        i = i + 1
    Loop
    VornAnsi = r
End Function

' The response's code page: its own when the page set it, else the
' session's, which is the server's unless a page set it.
Function VornCodePage()
    VornCodePage = Response.CodePage
End Function

' The code pages a run can write: Windows-1252 and the server's.
Sub VornCheckCodePage(n)
    If CLng(n) <> 1252 And CLng(n) <> VornServerCodePage Then
        Err.Raise vbObjectError + 7004, "CodePage", "the test tier holds code pages 1252 and " & VornServerCodePage & " only, not " & n
    End If
End Sub

' What leaves the server: in the IIS-like mode, the text in the response's
' code page as a Windows-1252 browser reads it.
Function VornSent(text)
    If Not VornIis Or VarType(text) <> vbString Then
        VornSent = text
    Else
        VornSent = VornAnsi(text, VornCodePage())
    End If
End Function

Function VornRealObject(progId)
    Set VornRealObject = CreateObject(progId)
End Function

Function VornNewDictionary()
    Dim d
    Set d = CreateObject("Scripting.Dictionary")
    d.CompareMode = 1
    Set VornNewDictionary = d
End Function

' ---------------------------------------------------------------- Request

' A whole request collection: its raw text as default, its names, its count.
' Its values as the server reads them in Windows-1252 (Items) and in its own
' code page (ServerItems); the response's code page picks one.
Class VornCollection
    Public Items
    Public ServerItems
    Public Raw
    Private Sub Class_Initialize()
        Set Items = VornNewDictionary()
        Set ServerItems = VornNewDictionary()
        Raw = ""
    End Sub
    Public Default Property Get Text()
        Text = Raw
    End Property
    Public Property Get Count()
        Count = Items.Count
    End Property
    Public Property Get Names()
        Names = Items.Keys
    End Property
    Public Function Item(k)
        Item = Value(k)
    End Function
    Public Function Key(i)
        Dim a
        a = Items.Keys
        Key = a(i - 1)
    End Function
    Public Function Has(k)
        Has = Items.Exists(k)
    End Function
    Public Function Value(k)
        Value = Empty
        If Not Items.Exists(k) Then Exit Function
        If VornIis And VornCodePage() <> 1252 Then Value = ServerItems(k) Else Value = Items(k)
    End Function
    ' A value, and how the server's own code page reads it (v when left out).
    Public Sub Add(k, v)
        AddRead k, v, v
    End Sub
    Public Sub AddRead(k, v, serverRead)
        If Items.Exists(k) Then
            Items(k) = Items(k) & ", " & v
            ServerItems(k) = ServerItems(k) & ", " & serverRead
        Else
            Items.Add k, v
            ServerItems.Add k, serverRead
        End If
    End Sub
End Class

Class VornRequest
    Public QueryStringAll
    Public FormAll
    Public ServerVariablesAll
    Public CookiesAll
    Private Sub Class_Initialize()
        Set QueryStringAll = New VornCollection
        Set FormAll = New VornCollection
        Set ServerVariablesAll = New VornCollection
        Set CookiesAll = New VornCollection
    End Sub
    Public Property Get QueryString(k)
        QueryString = QueryStringAll.Value(k)
    End Property
    Public Property Get Form(k)
        Form = FormAll.Value(k)
    End Property
    Public Property Get ServerVariables(k)
        ServerVariables = ServerVariablesAll.Value(k)
    End Property
    Public Property Get Cookies(k)
        Cookies = CookiesAll.Value(k)
    End Property
    ' Request("name"): query string, form, cookies, then server variables.
    Public Default Property Get Item(k)
        Item = Empty
        If QueryStringAll.Has(k) Then
            Item = QueryStringAll.Value(k)
        ElseIf FormAll.Has(k) Then
            Item = FormAll.Value(k)
        ElseIf CookiesAll.Has(k) Then
            Item = CookiesAll.Value(k)
        ElseIf ServerVariablesAll.Has(k) Then
            Item = ServerVariablesAll.Value(k)
        End If
    End Property
    Public Property Get TotalBytes()
        TotalBytes = Len(FormAll.Raw)
    End Property
    Public Function BinaryRead(n)
        Err.Raise vbObjectError + 7002, "Request", "BinaryRead is not part of the test stub"
    End Function
End Class

' ---------------------------------------------------------------- Response

Class VornResponse
    Public Buffer
    Public ContentType
    Public Charset
    Public Expires
    Public ExpiresAbsolute
    Public CacheControl
    Public Status
    Public LCID
    Private CodePage_
    ' The session's until the page sets its own.
    Public Property Get CodePage()
        If IsEmpty(CodePage_) Then CodePage = Session.CodePage Else CodePage = CodePage_
    End Property
    Public Property Let CodePage(n)
        VornCheckCodePage n
        CodePage_ = CLng(n)
    End Property
    Public Sub Write(text)
        If Not VornEnded Then VornLog "write", VornSent(text), ""
    End Sub
    ' The page's literal text: its bytes go out as they stand in the file,
    ' whatever the response's code page.
    Public Sub WriteBlock(text)
        If Not VornEnded Then VornLog "write", text, ""
    End Sub
    Public Sub BinaryWrite(data)
        Write data
    End Sub
    Public Sub Redirect(url)
        If VornEnded Then Exit Sub
        VornLog "redirect", VornSent(url), ""
        EndResponse
    End Sub
    ' Response.End (renamed for the run: a script class cannot have a member
    ' called End). Stops the page as the server does; code that goes on after
    ' it (under On Error Resume Next) writes and runs nothing more.
    Public Sub EndResponse()
        If VornEnded Then Exit Sub
        VornEnded = True
        VornLog "end", "", ""
        Err.Raise vbObjectError + 7001, "Response", "the response ended"
    End Sub
    Public Sub AddHeader(name, value)
        If Not VornEnded Then VornLog "header", name, value
    End Sub
    Public Property Let Cookies(name, value)
        If Not VornEnded Then VornLog "cookie", name, value
    End Property
    Public Sub Clear()
    End Sub
    Public Sub Flush()
    End Sub
End Class

' ---------------------------------------------------------------- Session

Class VornSession
    Private Values
    Public SessionID
    Public Timeout
    Public LCID
    Private CodePage_
    ' The server's until a page sets it; then every later page of the
    ' session has it too.
    Public Property Get CodePage()
        If IsEmpty(CodePage_) Then CodePage = VornServerCodePage Else CodePage = CodePage_
    End Property
    Public Property Let CodePage(n)
        VornCheckCodePage n
        CodePage_ = CLng(n)
    End Property
    Private Sub Class_Initialize()
        Set Values = VornNewDictionary()
        SessionID = "424242"
        Timeout = 20
    End Sub
    Public Default Property Get Item(k)
        If Not Values.Exists(k) Then
            Item = Empty
        ElseIf IsObject(Values(k)) Then
            Set Item = Values(k)
        Else
            Item = Values(k)
        End If
    End Property
    Public Property Let Item(k, v)
        ' The server runs nothing after the response ended.
        If VornEnded Then Exit Property
        Values(k) = v
        VornLog "session", k, v
    End Property
    Public Property Set Item(k, v)
        ' The server runs nothing after the response ended.
        If VornEnded Then Exit Property
        Set Values(k) = v
        VornLog "session", k, v
    End Property
    Public Sub Abandon()
        Values.RemoveAll
        VornLog "abandon", "", ""
    End Sub
    ' Fills a value without recording it (the session before the page).
    Public Sub Preset(k, v)
        Values(k) = v
    End Sub
End Class

' ---------------------------------------------------------------- Application

' The values all sessions share. A write outside Lock ... Unlock is an
' error here: on the server two requests could interleave it.
Class VornApplication
    Private Values
    Private Locked
    Private Sub Class_Initialize()
        Set Values = VornNewDictionary()
        Locked = False
    End Sub
    Public Default Property Get Item(k)
        If Values.Exists(k) Then Item = Values(k) Else Item = Empty
    End Property
    Public Property Let Item(k, v)
        If VornEnded Then Exit Property
        If Not Locked Then Err.Raise vbObjectError + 7003, "Application", "written without Lock"
        Values(k) = v
        VornLog "application", k, v
    End Property
    Public Sub Lock()
        Locked = True
    End Sub
    Public Sub Unlock()
        Locked = False
    End Sub
    ' Fills a value without recording it (the application before the page).
    Public Sub Preset(k, v)
        Values(k) = v
    End Sub
End Class

' ---------------------------------------------------------------- Server

Class VornServer
    Public ScriptTimeout
    Public Function HTMLEncode(text)
        Dim s, r, i, c, a
        s = VornSent(CStr(text))
        r = ""
        For i = 1 To Len(s)
            c = Mid(s, i, 1)
            a = Asc(c)
            If c = "&" Then
                c = "&amp;"
            ElseIf c = "<" Then
                c = "&lt;"
            ElseIf c = ">" Then
                c = "&gt;"
            ElseIf c = """" Then
                c = "&quot;"
            ElseIf a >= 160 And a <= 255 Then
                c = "&#" & a & ";"
            End If
            r = r & c
        Next
        HTMLEncode = r
    End Function
    Public Function URLEncode(text)
        Dim s, r, i, c, a
        s = VornSent(CStr(text))
        r = ""
        For i = 1 To Len(s)
            c = Mid(s, i, 1)
            a = Asc(c)
            If c = " " Then
                c = "+"
            ElseIf Not ((a >= 48 And a <= 57) Or (a >= 65 And a <= 90) Or (a >= 97 And a <= 122)) Then
                c = "%" & Right("0" & Hex(a), 2)
            End If
            r = r & c
        Next
        URLEncode = r
    End Function
    ' A site path ("/app/x.asp") or a relative one, inside the run's folder.
    Public Function MapPath(path)
        Dim p
        p = Replace(CStr(path), "/", "\")
        If Left(p, 1) <> "\" Then p = "\" & p
        MapPath = VornRoot & p
    End Function
    Public Function CreateObject(progId)
        Select Case LCase(progId)
            Case "adodb.connection"
                Set CreateObject = New VornConnection
            Case "adodb.recordset"
                Set CreateObject = New VornRecordset
            Case Else
                Set CreateObject = VornRealObject(progId)
        End Select
    End Function
End Class

' ---------------------------------------------------------------- ADO

' One canned result (see RunInput::tables).
Class VornTable
    Public Match
    Public Columns
    Public Rows
    Public Used
    Private Sub Class_Initialize()
        Set Rows = CreateObject("Scripting.Dictionary")
        Used = False
    End Sub
End Class

Function VornAnswer(sql)
    Dim i, t, rs
    Set rs = New VornRecordset
    For i = 0 To VornTables.Count - 1
        Set t = VornTables(i)
        If Not t.Used Then
            If t.Match = "" Or InStr(1, sql, t.Match, 1) > 0 Then
                t.Used = True
                rs.Fill t.Columns, t.Rows
                Exit For
            End If
        End If
    Next
    Set VornAnswer = rs
End Function

' One canned count of rows changed (see RunInput::rowsChanged).
Class VornCount
    Public Match
    Public Rows
    Public Used
End Class

' One refusal of a statement (see RunInput::refused).
Class VornRefusal
    Public Match
    Public Message
    Public Used
End Class

' The first unused refusal whose match occurs in the statement raises its
' message.
Sub VornRefuse(sql)
    VornRefuseWhere sql, False
End Sub

' The first unused refusal whose match is the name of the call (a
' transaction call) raises its message.
Sub VornRefuseCall(name)
    VornRefuseWhere name, True
End Sub

' The first unused refusal whose match is the text (whole), or occurs in it,
' raises its message.
Sub VornRefuseWhere(text, whole)
    Dim i, c, hit
    For i = 0 To VornRefusals.Count - 1
        Set c = VornRefusals(i)
        If Not c.Used Then
            If whole Then
                hit = (StrComp(c.Match, text, 1) = 0)
            Else
                hit = (c.Match = "" Or InStr(1, text, c.Match, 1) > 0)
            End If
            If hit Then
                c.Used = True
                Err.Raise &H80004005, "Microsoft OLE DB Provider for ODBC Drivers", c.Message
            End If
        End If
    Next
End Sub

' The rows a statement changed: the first unused count whose match occurs
' in it, else one.
Function VornRowsChanged(sql)
    Dim i, c
    VornRowsChanged = 1
    For i = 0 To VornCounts.Count - 1
        Set c = VornCounts(i)
        If Not c.Used Then
            If c.Match = "" Or InStr(1, sql, c.Match, 1) > 0 Then
                c.Used = True
                VornRowsChanged = c.Rows
                Exit Function
            End If
        End If
    Next
End Function

Class VornConnection
    Public ConnectionString
    Public Provider
    Public State
    Public CommandTimeout
    Public ConnectionTimeout
    Public CursorLocation
    Public Mode
    Private OpenRefused
    Private Sub Class_Initialize()
        State = 0
        Provider = "MSDASQL.1"
        OpenRefused = False
    End Sub
    ' A refusal named "Open" refuses the connection: every later call on
    ' it raises ADO's own error, as on a connection that never opened.
    Public Sub Open(cs)
        ConnectionString = cs
        VornLog "open", cs, ""
        OpenRefused = True
        VornRefuseCall "Open"
        OpenRefused = False
        State = 1
    End Sub
    Private Sub NotOpen()
        If OpenRefused Then Err.Raise 3704, "ADODB.Connection", _
            "Operation is not allowed when the object is closed."
    End Sub
    Public Function Execute(sql)
        If VornEnded Then
            Set Execute = New VornRecordset
            Exit Function
        End If
        NotOpen
        VornLog "sql", sql, ""
        VornRefuse sql
        Set Execute = VornAnswer(sql)
    End Function
    ' Execute with RecordsAffected (renamed for the run: a script class
    ' cannot have optional arguments).
    Public Function ExecuteCounted(sql, affected)
        If VornEnded Then
            Set ExecuteCounted = New VornRecordset
            Exit Function
        End If
        NotOpen
        VornLog "sql", sql, ""
        VornRefuse sql
        affected = VornRowsChanged(sql)
        Set ExecuteCounted = VornAnswer(sql)
    End Function
    Public Sub Close()
        NotOpen
        State = 0
    End Sub
    ' The transaction calls are recorded in order with the statements (see
    ' RunResult::transactions); a refusal named after the call refuses it,
    ' and a refused call is not recorded.
    Public Sub BeginTrans()
        NotOpen
        VornTransaction "BeginTrans"
    End Sub
    Public Sub CommitTrans()
        VornTransaction "CommitTrans"
    End Sub
    Public Sub RollbackTrans()
        VornTransaction "RollbackTrans"
    End Sub
End Class

Sub VornTransaction(name)
    If VornEnded Then Exit Sub
    VornRefuseCall name
    VornLog "transaction", name, ""
End Sub

Class VornField
    Public Name
    Public Value_
    Public Default Property Get Value()
        Value = Value_
    End Property
End Class

' A forward-only recordset as Connection.Execute gives: RecordCount is -1.
Class VornRecordset
    Private Cols
    Private Data
    Private Pos
    Private Count_
    Public State
    Private Sub Class_Initialize()
        Cols = Array()
        Set Data = CreateObject("Scripting.Dictionary")
        Pos = 0
        Count_ = 0
        State = 1
    End Sub
    Public Sub Fill(columns, rows)
        Cols = columns
        Set Data = rows
        Count_ = rows.Count
    End Sub
    Public Property Get EOF()
        EOF = (Pos >= Count_)
    End Property
    Public Property Get BOF()
        BOF = (Pos < 0 Or Count_ = 0)
    End Property
    Public Property Get RecordCount()
        RecordCount = -1
    End Property
    Public Sub MoveNext()
        If Pos >= Count_ Then NoCurrentRecord
        Pos = Pos + 1
    End Sub
    Public Sub MoveFirst()
        Pos = 0
    End Sub
    Public Sub Close()
        State = 0
    End Sub
    Private Sub NoCurrentRecord()
        Err.Raise 3021, "ADODB.Field", "Either BOF or EOF is True, or the current record has " & _
            "been deleted. Requested operation requires a current record."
    End Sub
    Private Function ColumnIndex(k)
        Dim i
        If VarType(k) = vbString Then
            For i = 0 To UBound(Cols)
                If StrComp(Cols(i), k, 1) = 0 Then
                    ColumnIndex = i
                    Exit Function
                End If
            Next
        ElseIf k >= 0 And k <= UBound(Cols) Then
            ColumnIndex = k
            Exit Function
        End If
        Err.Raise 3265, "ADODB.Recordset", "Item cannot be found in the collection " & _
            "corresponding to the requested name or ordinal."
    End Function
    ' rs("name") or rs(0): the value in the current record.
    Public Default Property Get Item(k)
        Dim i, row
        i = ColumnIndex(k)
        If Pos >= Count_ Then NoCurrentRecord
        row = Data(Pos)
        Item = row(i)
    End Property
    ' rs.Fields.Count, which the run rewrites to this.
    Public Property Get FieldCount()
        FieldCount = UBound(Cols) + 1
    End Property
    ' rs.Fields("name") or rs.Fields(0): the field, with Name and Value.
    Public Property Get Fields(k)
        Dim f, i, row
        i = ColumnIndex(k)
        Set f = New VornField
        f.Name = Cols(i)
        If Pos < Count_ Then
            row = Data(Pos)
            f.Value_ = row(i)
        End If
        Set Fields = f
    End Property
End Class

' ---------------------------------------------------------------- start and end

Function VornFields(line)
    Dim parts, i
    parts = Split(line, vbTab)
    For i = 0 To UBound(parts)
        parts(i) = VornUnescape(parts(i))
    Next
    VornFields = parts
End Function

Function VornRest(parts)
    Dim r, i
    ReDim r(UBound(parts) - 1)
    For i = 1 To UBound(parts)
        r(i - 1) = parts(i)
    Next
    VornRest = r
End Function

Sub VornStart(inputFile, outputFile, root, unitsFile, iis, serverCodePage, writtenFile)
    Dim f, parts, t, c
    Set VornFso = CreateObject("Scripting.FileSystemObject")
    Set VornOut = VornFso.CreateTextFile(outputFile, True, True)
    VornEnded = False
    VornRoot = root
    VornUnitsFile = unitsFile
    VornIis = iis
    VornServerCodePage = serverCodePage
    VornWrittenFile = writtenFile
    Set VornTables = CreateObject("Scripting.Dictionary")
    Set VornCounts = CreateObject("Scripting.Dictionary")
    Set VornRefusals = CreateObject("Scripting.Dictionary")
    Set Request = New VornRequest
    Set Response = New VornResponse
    Set Session = New VornSession
    Set Server = New VornServer
    Set Application = New VornApplication
    ' The inputs end with an "end" record: this engine's AtEndOfStream is not
    ' reliable on UTF-16 files.
    Set f = VornFso.OpenTextFile(inputFile, 1, False, -1)
    Do
        parts = VornFields(f.ReadLine)
        Select Case parts(0)
            Case "end"
                Exit Do
            Case "query"
                Request.QueryStringAll.AddRead parts(1), parts(2), parts(3)
            Case "form"
                Request.FormAll.AddRead parts(1), parts(2), parts(3)
            Case "var"
                Request.ServerVariablesAll.Add parts(1), parts(2)
            Case "cookie"
                Request.CookiesAll.Add parts(1), parts(2)
            Case "queryraw"
                Request.QueryStringAll.Raw = parts(1)
            Case "formraw"
                Request.FormAll.Raw = parts(1)
            Case "session"
                Session.Preset parts(1), parts(2)
            Case "application"
                Application.Preset parts(1), parts(2)
            Case "table"
                Set t = New VornTable
                t.Match = parts(1)
                parts = VornRest(parts)
                t.Columns = VornRest(parts)
                VornTables.Add VornTables.Count, t
            Case "row"
                t.Rows.Add t.Rows.Count, VornRest(parts)
            Case "count"
                Set c = New VornCount
                c.Match = parts(1)
                c.Rows = CLng(parts(2))
                c.Used = False
                VornCounts.Add VornCounts.Count, c
            Case "refuse"
                Set c = New VornRefusal
                c.Match = parts(1)
                c.Message = parts(2)
                c.Used = False
                VornRefusals.Add VornRefusals.Count, c
        End Select
    Loop
    f.Close
    VornLog "begin", "", ""
End Sub

Sub VornFinish()
    VornLog "done", "", ""
    VornOut.Close
End Sub
