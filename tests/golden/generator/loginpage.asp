<%@ CODEPAGE=1252 %><% On Error Resume Next : Response.CodePage = 1252 : Response.Charset = "windows-1252" : On Error GoTo 0 %><%
' Shown in no frame of another site: a framing page could make a visitor
' click this application's buttons unseen. Its own frame pages (same
' origin) still show it.
Response.AddHeader "X-Frame-Options", "SAMEORIGIN"
Response.AddHeader "Content-Security-Policy", "frame-ancestors 'self'"
' Failed logins slow the next ones down. A try is counted as a failure
' until it succeeds; after LoginFreeTries of them in a row, the next try
' waits from the last one a time that doubles with every further failure
' (30 seconds, a minute, two, ... at most 15 minutes). Counted per session
' and per user name over all sessions (in the application), the longer wait
' applies; a right login clears both.
Const LoginFreeTries = 5
Const LoginFirstWait = 30
Const LoginLongestWait = 900
LoginUser = CStr(Request.Form("UserInit"))
LoginPassword = CStr(Request.Form("Password"))
LoginKey = Left(Request.ServerVariables("SCRIPT_NAME"), InStrRev(Request.ServerVariables("SCRIPT_NAME"), "/")) & ":accessok_31eb4f9416d5a742"
' As typed: a browser sends a character the code page lacks as a reference
' of ten characters at the most. A longer text is refused below unread.
If Len(LoginUser) <= 10 * 100 Then LoginUser = CStr(PostedText(LoginUser))
If Len(LoginPassword) <= 10 * 100 Then LoginPassword = CStr(PostedText(LoginPassword))
LoginRight = False
If LoginUser <> "" Or LoginPassword <> "" Then
 LoginWait = LoginAttempt(LoginKey, LoginUser)
 If LoginWait > 0 Then
  Session(LoginKey)=false
  TmpStr="Too many failed logins. Please try again in " & LoginWait & " seconds."
 Else
  ' Bounded before the digest: a long typed text cannot keep the server
  ' busy. Every name within the bound costs the same digest, so the time
  ' a refusal takes does not tell which user names exist.
  If Len(LoginUser) > 0 And Len(LoginUser) <= 100 And Len(LoginPassword) > 0 And Len(LoginPassword) <= 100 Then
   LoginDigest = Sha256Hex("SALT" & SentText(UCase(LoginPassword)))
   If SentText(UCase(LoginUser)) = "ADMIN" And LoginDigest = "DIGEST" Then LoginRight = True
  End If
  If LoginRight Then
   LoginCleared LoginKey, LoginUser
   Session(LoginKey)=true
   Response.redirect "pdefault.asp"
   Response.End
  Else
   Session(LoginKey)=false
   TmpStr="Sorry !, wrong username and password"
  End If
 End If
End If

Function LoginCount(Value)
 LoginCount = 0
 If IsNumeric(Value) And Not IsEmpty(Value) Then LoginCount = CLng(Value)
End Function

' The seconds still to wait after Failures failures, the last at FailedAt.
Function LoginWaitLeft(Failures, FailedAt)
 Dim Over, Wait, Passed
 LoginWaitLeft = 0
 Over = LoginCount(Failures) - LoginFreeTries
 If Over < 0 Or Not IsNumeric(FailedAt) Or IsEmpty(FailedAt) Then Exit Function
 Wait = LoginLongestWait
 If Over < 5 Then Wait = LoginFirstWait * 2 ^ Over
 ' In whole seconds, as Now gives them.
 Passed = Int((CDbl(Now) - CDbl(FailedAt)) * 86400 + 0.5)
 ' A clock put back waits no longer than the wait itself.
 If Passed < 0 Then Passed = 0
 If Passed < Wait Then LoginWaitLeft = -Int(Passed - Wait)
End Function

' The application keeps the per-name counts in one of 1024 slots chosen by
' the name, so they stay bounded however many names are tried.
Function LoginSlot(Key, User)
 Dim Name, i, h
 Name = UCase(Left(User, 100 + 1))
 h = 0
 For i = 1 To Len(Name)
  h = (h * 31 + Asc(Mid(Name, i, 1))) Mod 65521
 Next
 LoginSlot = Key & " name " & (h Mod 1024)
End Function

' The wait this try must keep, or 0 when it may be checked; then it is
' counted as a failure until LoginCleared says otherwise.
Function LoginAttempt(Key, User)
 Dim Slot, NameWait
 Slot = LoginSlot(Key, User)
 Application.Lock
 LoginAttempt = LoginWaitLeft(Session(Key & " failures"), Session(Key & " failed at"))
 NameWait = LoginWaitLeft(Application(Slot & " failures"), Application(Slot & " failed at"))
 If NameWait > LoginAttempt Then LoginAttempt = NameWait
 If LoginAttempt = 0 Then
  Session(Key & " failures") = LoginCount(Session(Key & " failures")) + 1
  Session(Key & " failed at") = CDbl(Now)
  Application(Slot & " failures") = LoginCount(Application(Slot & " failures")) + 1
  Application(Slot & " failed at") = CDbl(Now)
 End If
 Application.Unlock
End Function

Sub LoginCleared(Key, User)
 Dim Slot
 Slot = LoginSlot(Key, User)
 Session(Key & " failures") = 0
 Application.Lock
 Application(Slot & " failures") = 0
 Application.Unlock
End Sub

' SHA-256 of a text, each character taken as its Windows-1252 byte; the
' digest as 64 lower-case hexadecimal digits. It runs over request values
' of any length (the picture name of a long key), so its loops call no
' function: a call costs the engine more than the arithmetic around it
' (some engines look every name up anew). Words are signed 32-bit Longs: the
' language has neither unsigned words nor shift operators, so sums are made
' in Doubles and brought back into the word's range by comparisons, and
' each rotation is written out with the powers of two of its count.

' The byte of a character: its place among the characters of bytes 128 to
' 255, else its ASCII code; "?" for anything else, as the page's bytes have.
Function ShaByteOf(ch)
    Dim p
    p = InStr(1, "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡¢£¤¥¦§¨©ª«¬­®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ", ch, 0)
    If p > 0 Then
        ShaByteOf = 127 + p
    Else
        p = Asc(ch)
        If p < 0 Or p > 127 Then p = 63
        ShaByteOf = p
    End If
End Function

Function Sha256Hex(text)
    Dim m, n, i, Plain
    Set Plain = New RegExp
    Plain.Pattern = "^[a-z0-9-]+$"
    If Plain.Test(text) Then
        ' Lower-case letters, digits and "-" (a picture name): each becomes
        ' its code and "," by one replacement for every one of them, the
        ' digits by way of capitals so that no code is replaced again.
        m = text
        For i = 0 To 9
            m = Replace(m, Chr(48 + i), Chr(65 + i))
        Next
        For i = 97 To 122
            m = Replace(m, Chr(i), i & ",")
        Next
        m = Replace(m, "-", "45,")
        For i = 0 To 9
            m = Replace(m, Chr(65 + i), (48 + i) & ",")
        Next
        m = Split(m, ",")
        n = UBound(m)
    Else
        n = Len(text)
        ReDim m(n)
        For i = 1 To n
            m(i - 1) = ShaByteOf(Mid(text, i, 1))
        Next
    End If
    Sha256Hex = ShaOfBytes(m, n)
End Function

' The digest of the n bytes m(0) to m(n - 1) (numbers or their decimal
' texts); m is padded in place. The words used most are declared first:
' some engines find a name by its place among the declarations.
Function ShaOfBytes(m, n)
    Dim t1, t2, a, b, c, d, e, f, g, h, j, w(63), K, x, y, i, blk, total, bits, HV, result
    K = Array(&H428A2F98, &H71374491, &HB5C0FBCF, &HE9B5DBA5, &H3956C25B, &H59F111F1, _
        &H923F82A4, &HAB1C5ED5, &HD807AA98, &H12835B01, &H243185BE, &H550C7DC3, _
        &H72BE5D74, &H80DEB1FE, &H9BDC06A7, &HC19BF174, &HE49B69C1, &HEFBE4786, _
        &H0FC19DC6, &H240CA1CC, &H2DE92C6F, &H4A7484AA, &H5CB0A9DC, &H76F988DA, _
        &H983E5152, &HA831C66D, &HB00327C8, &HBF597FC7, &HC6E00BF3, &HD5A79147, _
        &H06CA6351, &H14292967, &H27B70A85, &H2E1B2138, &H4D2C6DFC, &H53380D13, _
        &H650A7354, &H766A0ABB, &H81C2C92E, &H92722C85, &HA2BFE8A1, &HA81A664B, _
        &HC24B8B70, &HC76C51A3, &HD192E819, &HD6990624, &HF40E3585, &H106AA070, _
        &H19A4C116, &H1E376C08, &H2748774C, &H34B0BCB5, &H391C0CB3, &H4ED8AA4A, _
        &H5B9CCA4F, &H682E6FF3, &H748F82EE, &H78A5636F, &H84C87814, &H8CC70208, _
        &H90BEFFFA, &HA4506CEB, &HBEF9A3F7, &HC67178F2)
    HV = Array(&H6A09E667, &HBB67AE85, &H3C6EF372, &HA54FF53A, &H510E527F, &H9B05688C, _
        &H1F83D9AB, &H5BE0CD19)
    total = ((n + 8) \ 64 + 1) * 64
    ReDim Preserve m(total - 1)
    m(n) = 128
    For i = n + 1 To total - 1
        m(i) = 0
    Next
    bits = n * 8
    For i = 1 To 4
        m(total - i) = bits Mod 256
        bits = bits \ 256
    Next
    For blk = 0 To total - 1 Step 64
        For j = 0 To 15
            i = blk + j * 4
            w(j) = (m(i) And 127) * 16777216 + m(i + 1) * 65536 + m(i + 2) * 256 + m(i + 3) Or (m(i) And 128) <> 0 And &H80000000
        Next
        ' The schedule: s0 of w(j - 15) rotates it by 7 and 18 and shifts it by
        ' 3, s1 of w(j - 2) rotates by 17 and 19 and shifts by 10. A rotation
        ' by n is the word shifted down by n, with its sign bit put back at
        ' bit 31 - n, and its low n bits moved to the top; a sum of up to
        ' seven words comes back into range by adding 2^32 once for each
        ' range it lies beyond.
        For j = 16 To 63
            x = w(j - 15)
            y = w(j - 2)
            t2 = w(j - 16) + w(j - 7) + (((x And &H7FFFFFFF) \ 128 Or (x < 0 And 16777216) Or (x And 63) * 33554432 Or (x And 64) <> 0 And &H80000000) _
                Xor ((x And &H7FFFFFFF) \ 262144 Or (x < 0 And 8192) Or (x And 131071) * 16384 Or (x And 131072) <> 0 And &H80000000) _
                Xor ((x And &H7FFFFFFF) \ 8 Or (x < 0 And 268435456))) _
                + (((y And &H7FFFFFFF) \ 131072 Or (y < 0 And 16384) Or (y And 65535) * 32768 Or (y And 65536) <> 0 And &H80000000) _
                Xor ((y And &H7FFFFFFF) \ 524288 Or (y < 0 And 4096) Or (y And 262143) * 8192 Or (y And 262144) <> 0 And &H80000000) _
                Xor ((y And &H7FFFFFFF) \ 1024 Or (y < 0 And 2097152)))
            w(j) = t2 + 4294967296 * ((t2 >= 2147483648) + (t2 >= 6442450944) + (t2 >= 10737418240) - (t2 < -2147483648) - (t2 < -6442450944) - (t2 < -10737418240))
        Next
        a = HV(0)
        b = HV(1)
        c = HV(2)
        d = HV(3)
        e = HV(4)
        f = HV(5)
        g = HV(6)
        h = HV(7)
        ' The rounds: S1 rotates e by 6, 11 and 25, S0 rotates a by 2, 13 and 22.
        For j = 0 To 63
            t1 = h + (((e And &H7FFFFFFF) \ 64 Or (e < 0 And 33554432) Or (e And 31) * 67108864 Or (e And 32) <> 0 And &H80000000) _
                Xor ((e And &H7FFFFFFF) \ 2048 Or (e < 0 And 1048576) Or (e And 1023) * 2097152 Or (e And 1024) <> 0 And &H80000000) _
                Xor ((e And &H7FFFFFFF) \ 33554432 Or (e < 0 And 64) Or (e And 16777215) * 128 Or (e And 16777216) <> 0 And &H80000000)) _
                + (e And f Xor (Not e) And g) + K(j) + w(j)
            t2 = t1 + (((a And &H7FFFFFFF) \ 4 Or (a < 0 And 536870912) Or (a And 1) * 1073741824 Or (a And 2) <> 0 And &H80000000) _
                Xor ((a And &H7FFFFFFF) \ 8192 Or (a < 0 And 262144) Or (a And 4095) * 524288 Or (a And 4096) <> 0 And &H80000000) _
                Xor ((a And &H7FFFFFFF) \ 4194304 Or (a < 0 And 512) Or (a And 2097151) * 1024 Or (a And 2097152) <> 0 And &H80000000)) _
                + (a And b Xor a And c Xor b And c)
            h = g
            g = f
            f = e
            e = d + t1
            e = e + 4294967296 * ((e >= 2147483648) + (e >= 6442450944) + (e >= 10737418240) - (e < -2147483648) - (e < -6442450944) - (e < -10737418240))
            d = c
            c = b
            b = a
            a = t2 + 4294967296 * ((t2 >= 2147483648) + (t2 >= 6442450944) + (t2 >= 10737418240) - (t2 < -2147483648) - (t2 < -6442450944) - (t2 < -10737418240))
        Next
        x = Array(a, b, c, d, e, f, g, h)
        For j = 0 To 7
            t2 = HV(j) + x(j)
            HV(j) = t2 + 4294967296 * ((t2 >= 2147483648) - (t2 < -2147483648))
        Next
    Next
    result = ""
    For i = 0 To 7
        result = result & LCase(Right("0000000" & Hex(HV(i)), 8))
    Next
    ShaOfBytes = result
End Function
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
%>
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<meta name="GENERATOR" content="VORN Version 6.0.0">
<title>VORN Version 6.0.0, Database : Shop</title>
<base target="_self">
<link rel="stylesheet" type="text/css" href="globalcss.css">

</head>
<body class="formpage">
<table  width="100%" border="0" height="100%">
<tr><td valign="top" align="middle"></td></tr>
<tr>
<td valign="top" >
   <form method="POST" target="_self" action="default.asp">
<table border="0" cellpadding="2" cellspacing="0" class="formpagetable">
    <tr>
     <td align="center" colspan="2" class="formpagetableheader">
<table border="0" cellpadding="0" cellspacing="0" width="100%">
<tr class="formpagetableheader">
<td align="left"><img border="0" src="lefttop.bmp" alt=""></td>
<td  align="center" class="formpagetableheader" style="border-style: solid; border-width: 0">
Please log in
</td>
<td align="right"><input type="button" value="X"  style="font-family: Tahoma; font-weight: bold; font-size: 8pt"></td>
</tr>
</table>
</td>
    </tr>
    <tr>
     <td class="formpagetablelabel"><label for="UserInit">Username</label></td><td class="formpagetablelabel"><input  class="formpagetablefield" type="text" name="UserInit" id="UserInit" size="20"></td>
    </tr>
    <tr>
     <td class="formpagetablelabel"><label for="Password">Password</label></td><td class="formpagetablelabel"><input  class="formpagetablefield" type="password" name="Password" id="Password" size="20"></td>
    </tr>
    <tr>
     <td class="formpagetablelabel" align="center" colspan="2"><input type="submit" value="Login" Class="formpagebutton"></td>
    </tr>
    <tr>
     <td class="formpagetablelabel" align="center" colspan="2"><%=TmpStr%></td>
    </tr>
   </table>
   </form>
</td></tr>
<tr><td valign="top" align="middle"></td></tr>
</table>
</body>
</html>
