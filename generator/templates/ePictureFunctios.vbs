' A file name made safe for the upload folder: no folder part, and only
' letters, digits, "_" and "-" (anything else becomes "_"), so that no name
' can leave the folder or make a file the server would run.
Function PlainFileName(TheName)
  Dim TmpStr, NamePattern
  TmpStr = "" & TheName
  TmpStr = Mid(TmpStr, InStrRev(Replace(TmpStr, "/", "\"), "\") + 1)
  Set NamePattern = New RegExp
  NamePattern.Global = True
  NamePattern.Pattern = "[^A-Za-z0-9_-]"
  PlainFileName = NamePattern.Replace(TmpStr, "_")
End Function

' The key as part of a picture name, one name for one key: lower-case
' letters and digits stay, a capital becomes "-" and its small letter
' (the file name is lower-cased on disk), and every other character "-",
' its code and "-". So no key's part holds "_" and no two keys share one.
' A request may send a key of any length: beyond a short one, the part is
' made by a replacement over the whole key for each kind of character it
' holds, not by a step for each character (the language's steps cost far
' more than its replacements).
Function PictureKeyName(TheKey)
  Dim Text, Others, Kinds, c, i
  Text = "" & TheKey
  If Len(Text) <= PictureKeyWalkMax Then
    PictureKeyName = PictureKeyWalk(Text, 1, Len(Text))
    Exit Function
  End If
  ' The characters that stay or become small letters, taken out: what is
  ' left holds every kind that becomes its code.
  Others = Text
  For i = 1 To Len(PictureKeyLetters)
    Others = Replace(Others, Mid(PictureKeyLetters, i, 1), "")
  Next
  ' "-" first: every code put in brings more of it.
  If InStr(Others, "-") > 0 Then
    Text = Replace(Text, "-", "-45-")
    Others = Replace(Others, "-", "")
  End If
  Kinds = 0
  Do While Others <> ""
    Kinds = Kinds + 1
    ' A key of very many kinds costs a step for each character instead.
    If Kinds > PictureKeyKindsMax Then
      PictureKeyName = PictureKeyWalk("" & TheKey, 1, Len("" & TheKey))
      Exit Function
    End If
    c = Left(Others, 1)
    Text = Replace(Text, c, PictureCharName(c))
    Others = Replace(Others, c, "")
  Loop
  For i = 1 To 26
    Text = Replace(Text, Mid(PictureKeyLetters, i, 1), "-" & Mid(PictureKeyLetters, i + 26, 1))
  Next
  PictureKeyName = Text
End Function

' The letters and digits, capitals first.
Const PictureKeyLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
' The longest key made step by step, and the most kinds of character made
' by replacement.
Const PictureKeyWalkMax = 100
Const PictureKeyKindsMax = 100

' PictureKeyName a character at a time, for Count characters of Text from
' First. Halves are joined, so a long key costs a few copies of itself.
Function PictureKeyWalk(Text, First, Count)
  Dim i
  If Count > 64 Then
    PictureKeyWalk = PictureKeyWalk(Text, First, Count \ 2) & PictureKeyWalk(Text, First + Count \ 2, Count - Count \ 2)
    Exit Function
  End If
  PictureKeyWalk = ""
  For i = First To First + Count - 1
    PictureKeyWalk = PictureKeyWalk & PictureCharName(Mid(Text, i, 1))
  Next
End Function

' The part of one character c.
Function PictureCharName(c)
  Dim Code
  ' An ASCII character's code is the same in every code page (Asc); any
  ' other's is its code point (AscW).
  Code = Asc(c)
  If Code < 0 Or Code > 127 Or Chr(Code) <> c Then
    Code = AscW(c)
    If Code < 0 Then Code = Code + 65536
  End If
  If (Code >= 97 And Code <= 122) Or (Code >= 48 And Code <= 57) Then
    PictureCharName = c
  ElseIf Code >= 65 And Code <= 90 Then
    PictureCharName = "-" & Chr(Code + 32)
  Else
    PictureCharName = "-" & Code & "-"
  End If
End Function

' The longest key part a picture name holds: with the time, a number and
' the extension after it the name stays within the 255 characters of a
' file name.
Const PictureKeyPartMax = 200

' The key named last, with its PictureKeyName and PictureKeyPart: one
' request names the same key more than once (the upload's name, the name
' it keeps, the delete's check), and a long key's digest is its dearest step.
Dim PictureKeyLast, PictureKeyLastName, PictureKeyLastPart

' PictureKeyName, or where that is longer than PictureKeyPartMax, its start,
' "---" (which no key's own part holds) and the SHA-256 of the whole of it:
' as long as the longest whole part, and still one for one key.
Function PictureKeyPart(TheKey)
  If IsEmpty(PictureKeyLastPart) Or PictureKeyLast <> "" & TheKey Then
    PictureKeyLast = "" & TheKey
    PictureKeyLastName = PictureKeyName(TheKey)
    PictureKeyLastPart = PictureKeyLastName
    If Len(PictureKeyLastPart) > PictureKeyPartMax Then
      PictureKeyLastPart = Left(PictureKeyLastName, PictureKeyPartMax - 67) & "---" & Sha256Hex(PictureKeyLastName)
    End If
  End If
  PictureKeyPart = PictureKeyLastPart
End Function

' The name an upload for the record with key TheKey stores its picture
' under at the time TheTime (the extension follows): the key's part, then
' month, day, year, hour, minute and second.
Function PictureUploadName(TheKey, TheTime)
  PictureUploadName = PictureKeyPart(TheKey) & "_" & Month(TheTime) & "_" & Day(TheTime) & "_" & Year(TheTime) & "_" & Hour(TheTime) & "_" & Minute(TheTime) & "_" & Second(TheTime)
End Function

' The new picture name of the record whose key is stored as StoredKey: a
' name made from the key as the request wrote it (AskedKey, "09" for the
' record 9) is made from the stored key, so that a delete through either
' finds the file.
Function PictureNameForKey(TheName, AskedKey, StoredKey)
  Dim AskedPart
  PictureNameForKey = TheName
  If "" & AskedKey = "" & StoredKey Then Exit Function
  AskedPart = PictureKeyPart(AskedKey) & "_"
  If Left("" & TheName, Len(AskedPart)) = AskedPart Then PictureNameForKey = PictureKeyPart(StoredKey) & "_" & Mid(TheName, Len(AskedPart) + 1)
End Function

' True for a name as the upload stores it for the record with key TheKey:
' PictureUploadName with the extension, and "_" and a number after it when
' that name was taken; as it stored it before long key parts had a digest,
' with the whole part; or as uploads stored it before that, the key made
' plain with month, day, year, hour and second (records still name such
' files).
Function IsUploadName(TheName, TheKey)
  Dim NamePattern, TimeAndType, WholePart
  Set NamePattern = New RegExp
  NamePattern.IgnoreCase = True
  TimeAndType = "(_[0-9]{1,2}){2}_[0-9]{4}(_[0-9]{1,2}){3}(_[0-9]+)?\.(gif|jpg|bmp)$"
  NamePattern.Pattern = "^" & PictureKeyPart(TheKey) & TimeAndType
  IsUploadName = NamePattern.Test("" & TheName)
  If IsUploadName Then Exit Function
  ' (PictureKeyPart has just made the whole part too.)
  WholePart = PictureKeyLastName
  If Len(WholePart) > PictureKeyPartMax Then
    NamePattern.Pattern = "^" & WholePart & TimeAndType
    IsUploadName = NamePattern.Test("" & TheName)
    If IsUploadName Then Exit Function
  End If
  NamePattern.Pattern = "^" & PlainFileName(TheKey) & "_[0-9]{1,2}_[0-9]{1,2}_[0-9]{4}_[0-9]{1,2}_[0-9]{1,2}\.(gif|jpg|bmp)$"
  IsUploadName = NamePattern.Test("" & TheName)
End Function

' Stores the file of a multipart form post (the part named "fileupload") in
' strPath. Returns 0 when stored, else the code of what went wrong; fills in
' the part's content type, the stored name and its size.
Function FileUpload(newfilename, strPath, strContentType, strFilename, intFileTotalBytes)
  Dim Body, ReadCount, Boundary, Delimiter, PartStart, HeaderEnd, Header, Items, i
  Dim FileItem, QuoteEnd, QuoteStart, SentName, DotAt, StoredBase, ContentStart, ContentEnd
  Dim Fso, TheFile, FullPath, Taken
  FileUpload = ""
  strContentType = ""
  strFilename = ""
  intFileTotalBytes = 0
  If UCase(Request.ServerVariables("REQUEST_METHOD")) <> "POST" Then Exit Function
  ReadCount = Request.TotalBytes
  Body = bin2str(Request.BinaryRead(ReadCount))
  If Len(Body) < Request.TotalBytes Or Len(Body) = 0 Then
    FileUpload = 1
    Exit Function
  End If
  ' The first line, with its line end, is the boundary; every later one
  ' follows a line end.
  HeaderEnd = InStr(Body, CrLf)
  If HeaderEnd < 2 Then
    FileUpload = 2
    Exit Function
  End If
  Boundary = Left(Body, HeaderEnd + 1)
  Delimiter = CrLf & Left(Boundary, Len(Boundary) - 2)
  PartStart = Len(Boundary) + 1
  Do
    HeaderEnd = InStr(PartStart, Body, CrLf)
    If HeaderEnd = 0 Then
      FileUpload = 2
      Exit Function
    End If
    Header = Mid(Body, PartStart, HeaderEnd - PartStart)
    If InStr(LCase(Header), "name=" & QU & "fileupload" & QU) > 0 Then Exit Do
    i = InStr(HeaderEnd, Body, Delimiter)
    If i = 0 Then
      FileUpload = 2
      Exit Function
    End If
    If Mid(Body, i + Len(Delimiter), 2) <> CrLf Then
      FileUpload = 2
      Exit Function
    End If
    PartStart = i + Len(Delimiter) + 2
  Loop
  ' Only the application's own form, which posts the session's token.
  If Not TokenPosted(MultipartValue(Body, "RequestToken")) Then
    FileUpload = 9
    Exit Function
  End If
  FileItem = ""
  Items = Split(Header, ";")
  For i = 0 To UBound(Items)
    If FileItem = "" And Left(LCase(Trim(Items(i))), 9) = "filename=" Then FileItem = Trim(Items(i))
  Next
  QuoteEnd = InStrRev(FileItem, QU)
  QuoteStart = 0
  If QuoteEnd > 1 Then QuoteStart = InStrRev(FileItem, QU, QuoteEnd - 1)
  If QuoteStart = 0 Then
    FileUpload = 3
    Exit Function
  End If
  SentName = Mid(FileItem, QuoteStart + 1, QuoteEnd - QuoteStart - 1)
  SentName = Mid(SentName, InStrRev(SentName, "\") + 1)
  If SentName = "" Then
    FileUpload = 3
    Exit Function
  End If
  DotAt = InStr(SentName, ".")
  Select Case LCase(Mid(SentName, DotAt + 1))
  Case "gif", "jpg", "bmp"
  Case Else
    FileUpload = 4
    Exit Function
  End Select
  If DotAt = 0 Then
    FileUpload = 4
    Exit Function
  End If
  StoredBase = PlainFileName(newfilename)
  If StoredBase = "" Then StoredBase = "picture"
  strFilename = StoredBase & Mid(SentName, DotAt)
  ' A file of that name is another upload's: this one takes the next free
  ' number instead of replacing it.
  ' (An error in a loop's condition would enter the loop: the test is a
  ' value set before.)
  Set Fso = Server.CreateObject("Scripting.FileSystemObject")
  i = 1
  Do
    Taken = False
    Taken = Fso.FileExists(LCase(strPath & strFilename))
    If Taken <> True Then Exit Do
    i = i + 1
    strFilename = StoredBase & "_" & i & Mid(SentName, DotAt)
  Loop
  ' The second header line is the part's Content-Type.
  i = InStr(HeaderEnd + 2, Body, CrLf)
  If i > 0 Then
    strContentType = Mid(Body, HeaderEnd + 2, i - HeaderEnd - 2)
    If InStr(strContentType, ":") > 0 Then strContentType = Mid(strContentType, InStr(strContentType, ":") + 1)
    strContentType = Trim(strContentType)
  End If
  ContentStart = InStr(PartStart, Body, CrLf & CrLf)
  If ContentStart = 0 Then
    FileUpload = 1
    Exit Function
  End If
  ContentStart = ContentStart + 4
  ContentEnd = InStr(ContentStart, Body, Delimiter)
  If ContentEnd = 0 Then
    FileUpload = 1
    Exit Function
  End If
  intFileTotalBytes = ContentEnd - ContentStart
  FullPath = LCase(strPath & strFilename)
  Set TheFile = Fso.CreateTextFile(FullPath, True, False)
  TheFile.Write Mid(Body, ContentStart, intFileTotalBytes)
  TheFile.Close
  If Fso.GetFile(FullPath).Size <> intFileTotalBytes Then
    FileUpload = 7
  Else
    FileUpload = 0
  End If
End Function

' The value of a plain field of a multipart body, "" when it has none.
Function MultipartValue(Body, Name)
  Dim At, ValueStart, ValueEnd
  MultipartValue = ""
  At = InStr(LCase(Body), "name=" & QU & LCase(Name) & QU & CrLf)
  If At = 0 Then Exit Function
  ValueStart = InStr(At, Body, CrLf & CrLf)
  If ValueStart = 0 Then Exit Function
  ValueStart = ValueStart + 4
  ValueEnd = InStr(ValueStart, Body, CrLf)
  If ValueEnd = 0 Then Exit Function
  MultipartValue = Mid(Body, ValueStart, ValueEnd - ValueStart)
End Function

' The bytes of a binary string as text, one character per byte. Halves are
' joined, so a large picture costs no more than a few copies of itself.
Function bin2str(bstrBinary)
  bin2str = BytesText(bstrBinary, 1, LenB(bstrBinary))
End Function

Function BytesText(Bytes, First, Count)
  Dim i, TmpStr
  If Count > 256 Then
    BytesText = BytesText(Bytes, First, Count \ 2) & BytesText(Bytes, First + Count \ 2, Count - Count \ 2)
    Exit Function
  End If
  TmpStr = ""
  For i = First To First + Count - 1
    TmpStr = TmpStr & Chr(AscB(MidB(Bytes, i, 1)))
  Next
  BytesText = TmpStr
End Function

' The key in a picture statement: a number when the key column is numeric
' (KeyIsNumber True, or Null and the key value is a number), else text as it
' stands. A numeric key that is no number is NULL, which finds no row; so is
' a key that holds a control character (see IsControlFree).
Function PictureKeyLiteral(TheKey, KeyIsNumber)
  Dim IsNumber
  PictureKeyLiteral = "NULL"
  If IsControlFree(TheKey) <> True Then Exit Function
  If VarType(KeyIsNumber) = 11 Then
    IsNumber = KeyIsNumber
  Else
    IsNumber = (VarType(TheKey) <> 8 And KeyNumberText(TheKey) <> "")
  End If
  If Not IsNumber Then
    PictureKeyLiteral = SqlTextLiteral(TheKey)
  ElseIf CheckIsNumber(TheKey) Then
    PictureKeyLiteral = SqlLiteral(TheKey, "NUMBER")
  ElseIf KeyNumberText(TheKey) <> "" Then
    ' A number of a type of its own (BIGINT, unsigned): its text.
    PictureKeyLiteral = KeyNumberText(TheKey)
  Else
    PictureKeyLiteral = "NULL"
  End If
End Function

' The stored picture name of the record, or Null when there is no record.
Function StoredPictureName(dsnstr, tablestr, mainidfieldstr, mainidkey, picturefield, KeyIsNumber)
  Dim Conn, Rs
  StoredPictureName = Null
  Set Conn = Server.CreateObject("ADODB.Connection")
  Conn.Open dsnstr
  Set Rs = Conn.Execute("SELECT " & SqlName(picturefield) & " FROM " & SqlTableName(tablestr) & " WHERE " & SqlName(mainidfieldstr) & " = " & PictureKeyLiteral(mainidkey, KeyIsNumber))
  If Not Rs.EOF Then StoredPictureName = "" & Rs.Fields(0).Value
  Rs.Close
  Conn.Close
End Function

' A file address: the folder as given, the name URL-encoded.
Function PictureAddress(picdir, TheName)
  PictureAddress = picdir & Replace(UrlText(TheName), "+", "%20")
End Function
