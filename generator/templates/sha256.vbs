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
    p = InStr(1, "{HIGHBYTES}", ch, 0)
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
