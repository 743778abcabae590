' The pages are Windows-1252. A character the code page lacks travels as a
' numeric character reference both ways: written so by the encoders, sent
' so by a browser's form, and read back as the character.

' A value as the visitor typed it. A Windows-1252 page's form sends each
' character the code page lacks as a reference "&#N;"; such a reference (or
' "&#xH;") becomes the character again, above U+FFFF a surrogate pair. A
' reference to a character the code page holds is no browser's and stays
' as typed; so does a typed reference to one it lacks, which no server can
' tell from the browser's. Empty, Null and numbers pass unchanged.
Function PostedText(TheValue)
  Dim TmpStr, Refs, Found, Digits, Code, i, Pos, Out, Part
  TmpStr = TheValue
  PostedText = TmpStr
  If VarType(TmpStr) <> 8 Then Exit Function
  If InStr(TmpStr, "&#") = 0 Then Exit Function
  Set Refs = New RegExp
  Refs.Global = True
  Refs.Pattern = "&#([0-9]{1,7}|[xX][0-9A-Fa-f]{1,6});"
  Set Found = Refs.Execute(TmpStr)
  Out = ""
  Part = ""
  Pos = 1
  For i = 0 To Found.Count - 1
    Digits = Mid(Found.Item(i).Value, 3, Found.Item(i).Length - 3)
    Code = CodeOfDigits(Digits)
    If Code > 0 And Code <= &H10FFFF And (Code < &HD800& Or Code > &HDFFF&) And CodePageByte(Code) < 0 Then
      Part = Part & Mid(TmpStr, Pos, Found.Item(i).FirstIndex + 1 - Pos) & CodePointText(Code)
      Pos = Found.Item(i).FirstIndex + Found.Item(i).Length + 1
      JoinPart Out, Part
    End If
  Next
  PostedText = Out & Part & Mid(TmpStr, Pos)
End Function

' The text as a Windows-1252 browser sends it back: each character the code
' page lacks as "&#N;".
Function SentText(TheValue)
  SentText = ""
  If IsNull(TheValue) Then Exit Function
  SentText = CodePageSafe(CStr(TheValue), "html")
End Function

' A text built piece by piece grows in a part that joins the whole once it
' is long, so that a long text costs no more than a few copies of itself.
Sub JoinPart(Whole, Part)
  If Len(Part) > 4000 Then
    Whole = Whole & Part
    Part = ""
  End If
End Sub

' The number of a reference's digits: decimal, or hexadecimal after "x".
Function CodeOfDigits(Digits)
  Dim i
  If LCase(Left(Digits, 1)) <> "x" Then
    CodeOfDigits = CLng(Digits)
    Exit Function
  End If
  CodeOfDigits = 0
  For i = 2 To Len(Digits)
    CodeOfDigits = CodeOfDigits * 16 + InStr(1, "0123456789ABCDEF", Mid(Digits, i, 1), 1) - 1
  Next
End Function

' The text of a code point: one character, or a surrogate pair above U+FFFF.
Function CodePointText(Code)
  If Code < &H10000& Then
    CodePointText = ChrW(Code)
  Else
    CodePointText = ChrW(&HD800& + (Code - &H10000&) \ 1024) & ChrW(&HDC00& + ((Code - &H10000&) Mod 1024))
  End If
End Function

' The characters of bytes 128 to 159 of Windows-1252, in byte order, as
' UTF-16 units; the bytes 160 to 255 are the characters of the same number.
Const CodePageHighUnits = ",20AC,0081,201A,0192,201E,2026,2020,2021,02C6,2030,0160,2039,0152,008D,017D,008F,0090,2018,2019,201C,201D,2022,2013,2014,02DC,2122,0161,203A,0153,009D,017E,0178,"

' The Windows-1252 byte of a UTF-16 unit or code point, -1 when the code
' page lacks it.
Function CodePageByte(Code)
  Dim Pos
  CodePageByte = -1
  If Code < 0 Or Code > &HFFFF& Then Exit Function
  If Code < 128 Or (Code >= 160 And Code <= 255) Then
    CodePageByte = Code
    Exit Function
  End If
  Pos = InStr(CodePageHighUnits, "," & Right("000" & Hex(Code), 4) & ",")
  If Pos > 0 Then CodePageByte = 128 + (Pos - 1) \ 5
End Function

' What a Windows-1252 page cannot hold: a surrogate pair (one character), a
' lone surrogate, or any other character outside the code page. Made once.
Dim CodePageGapPattern
Function CodePageGaps()
  Dim Units
  If Not IsObject(CodePageGapPattern) Then
    Units = Replace(Mid(CodePageHighUnits, 2, Len(CodePageHighUnits) - 2), ",", "\u")
    Set CodePageGapPattern = New RegExp
    CodePageGapPattern.Global = True
    CodePageGapPattern.Pattern = "[\uD800-\uDBFF][\uDC00-\uDFFF]|[^\x00-\x7F\xA0-\xFF\u" & Units & "]"
  End If
  Set CodePageGaps = CodePageGapPattern
End Function

' The text with every character that a Windows-1252 page cannot hold
' written in the given form: "html" a numeric reference of its code point,
' "js" a \uXXXX escape per UTF-16 unit. Every other character stays.
Function CodePageSafe(TheText, Form)
  Dim Gaps, Found, i, Pos, Out, Part, Unit, Code
  Set Gaps = CodePageGaps()
  Set Found = Gaps.Execute(TheText)
  If Found.Count = 0 Then
    CodePageSafe = TheText
    Exit Function
  End If
  Out = ""
  Part = ""
  Pos = 1
  For i = 0 To Found.Count - 1
    Part = Part & Mid(TheText, Pos, Found.Item(i).FirstIndex + 1 - Pos)
    Unit = AscW(Found.Item(i).Value) And &HFFFF&
    If Form = "js" Then
      Part = Part & "\u" & Right("000" & Hex(Unit), 4)
      If Found.Item(i).Length = 2 Then Part = Part & "\u" & Right("000" & Hex(AscW(Mid(Found.Item(i).Value, 2, 1)) And &HFFFF&), 4)
    Else
      Code = Unit
      If Found.Item(i).Length = 2 Then Code = &H10000& + (Unit - &HD800&) * 1024 + ((AscW(Mid(Found.Item(i).Value, 2, 1)) And &HFFFF&) - &HDC00&)
      Part = Part & "&#" & Code & ";"
    End If
    Pos = Found.Item(i).FirstIndex + Found.Item(i).Length + 1
    JoinPart Out, Part
  Next
  CodePageSafe = Out & Part & Mid(TheText, Pos)
End Function
