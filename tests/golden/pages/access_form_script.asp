<%@ CODEPAGE=1252 %><% On Error Resume Next : Response.CodePage = 1252 : Response.Charset = "windows-1252" : On Error GoTo 0 %><!--#include File ="globalsub.asp"-->
<%

On Error Resume Next
cmd = RequestValue("cmd")
ReqKey = RequestValue("CustID")
BadField = ""
Failed = False
Set Look = New KeyLookUp
DoneText = Session(AppKey("Done"))
If DoneText <> "" Then Session(AppKey("Done")) = ""

If cmd<>"New" And cmd<>"Copy" Then 
 Path= Mid(server.mappath(Request.ServerVariables("PATH_INFO")),1,instrrev(server.mappath(Request.ServerVariables("PATH_INFO")),"\"))+"images/"
 Path = Replace(Path,"/","\")
 VORNUpload "shopform.asp","cmd=Fromlist&CustID="+UrlText(ReqKey),path, "", "DSN=shop","Customers","CustID", ReqKey, "Photo",viewstr,False
End If 
Set conntemp = server.CreateObject("adodb.Connection")
conntemp.open "DSN=shop"

  Function CountRecs(TableName, FieldName, NoOfRecs)
   SqlStrCount = "Select Count(" + FieldName + ") As NoOfRecs From " + TableName
   Set rscount = conntemp.Execute(SqlStrCount)
   NoOfRecs = CLng(rscount("NoOfRecs"))
   CountRecs = A
   rscount.Close
  End Function

' A refused command runs no statement; the page's error block tells why.
Sub Refuse(Text)
 Session(AppKey("Err")) = vbObjectError + 513
 Session(AppKey("Description")) = Text
 Failed = True
End Sub

' True when Value can be written into the field as TypeWord; otherwise the
' first refused field is named in BadField and the command writes nothing.
Function ValueOk(FieldName, Value, TypeWord)
 On Error Resume Next
 ValueOk = False
 ValueOk = (IsSqlValueOk(Value, TypeWord) = True)
 If ValueOk = True Then ValueOk = (IsControlFree(Value) = True)
 If ValueOk <> True And BadField = "" Then BadField = FieldName
End Function

' A yes/no field takes only one of its own two values.
Function YesNoOk(FieldName, Value, FirstValue, SecondValue)
 On Error Resume Next
 YesNoOk = False
 If CStr(Value) = FirstValue Or CStr(Value) = SecondValue Then YesNoOk = ValueOk(FieldName, Value, "BOOLEAN")
 If YesNoOk <> True And BadField = "" Then BadField = FieldName
End Function

' True when the value sent differs from the value shown. A value the request
' does not carry (Empty: a field left out, a radio group with none ticked) is
' never written. An empty number, date or yes/no value is never written; an
' empty text only over a text. When the session shows another record,
' whatever the form sent is written.
Function Changed(NewValue, ShownValue, TypeWord, Shown)
 On Error Resume Next
 Changed = False
 If IsEmpty(NewValue) Then Exit Function
 If CStr(NewValue) = "" Then
  If TypeWord = "TEXT" Or TypeWord = "MEMO" Then Changed = (Shown <> True Or CStr(ShownValue & "") <> "")
  Exit Function
 End If
 Changed = True
 If Shown <> True Or IsNull(ShownValue) Or IsEmpty(ShownValue) Then Exit Function
 If IsSqlValueOk(NewValue, TypeWord) = True And IsSqlValueOk(ShownValue, TypeWord) = True Then
  Changed = (SqlLiteral(NewValue, TypeWord) <> SqlLiteral(ShownValue, TypeWord))
 End If
End Function

' True when the record set is at its end or cannot be read, so that a walk
' over the records never runs on after a failed statement.
Function AtEnd(rs)
 On Error Resume Next
 AtEnd = True
 AtEnd = (rs.EOF = True)
End Function

' What a group of check boxes sent: the ticked values joined ("a, b"); ""
' when the visitor cleared every box (the group's marker came alone); Empty
' when the request holds no such group.
Function BoxesValue(FieldName)
 BoxesValue = RequestValue(FieldName)
 If IsEmpty(BoxesValue) And Not IsEmpty(RequestValue(BoxGroupName(FieldName))) Then BoxesValue = ""
End Function

' True when a group of check boxes changes the value shown: a group not sent
' never does; a cleared group does unless the value shown is empty already;
' ticked boxes do unless they are the items of the value shown, in any
' order and however joined ("S,M" is shown as S and M ticked, which the
' browser sends as "S, M").
Function BoxesChanged(NewValue, ShownValue, TypeWord, Shown)
 On Error Resume Next
 BoxesChanged = False
 If IsEmpty(NewValue) Then Exit Function
 If CStr(NewValue) = "" Then
  BoxesChanged = (Shown <> True Or CStr(ShownValue & "") <> "")
  Exit Function
 End If
 BoxesChanged = True
 If Shown = True And SameItems(NewValue, ShownValue) = True Then
  BoxesChanged = False
  Exit Function
 End If
 BoxesChanged = Changed(NewValue, ShownValue, TypeWord, Shown)
End Function

' True when two lists hold the same items, each item counted once.
Function SameItems(a, b)
 On Error Resume Next
 SameItems = False
 If IsNull(a) Or IsNull(b) Then Exit Function
 SameItems = (AllListed(a, b) = True And AllListed(b, a) = True)
End Function

' True when every item of list a is an item of list b.
Function AllListed(a, b)
 Dim ItemsA, ItemsB, i, j, Found
 AllListed = False
 ItemsA = ListItems(a)
 ItemsB = ListItems(b)
 For i = 0 To UBound(ItemsA)
  Found = False
  For j = 0 To UBound(ItemsB)
   If ItemsA(i) = ItemsB(j) Then Found = True
  Next
  If Found = False Then Exit Function
 Next
 AllListed = True
End Function

' The empty value of a field: Null, or the empty text for a text field.
Function EmptyLiteral(TypeWord)
 EmptyLiteral = "NULL"
 If TypeWord = "TEXT" Or TypeWord = "MEMO" Then EmptyLiteral = "''"
End Function

' True when the joined values fit the field's size (Limit characters; 0 is
' no limit); otherwise the field is named in BadField.
Function FitsField(FieldName, Value, Limit)
 FitsField = (Limit <= 0 Or Len(CStr(Value)) <= Limit)
 If FitsField <> True And BadField = "" Then BadField = FieldName
End Function
' The checks of the form's check script, for requests that skip it.
Function FormCheckText()
 Dim v, m
 m = ""
 v = "" & RequestValue("Credit")
 If v <> "" And IsSqlValueOk(v, "CURRENCY") <> True Then m = m & "-Field ´Credit´: Must be a number" & vbLf
 FormCheckText = m
End Function

If cmd = "Save" Or cmd = "SaveNew" Or cmd = "Del" Then
 If CommandTokenOk() <> True Then
  cmd = "Fromlist"
  Refuse TokenRefusalText()
 End If
End If

Select Case cmd

Case "SaveNew"
 NewKey = ""
 FieldStr=" ("
 ValueStr = " VALUES ("
 If "" & ReqKey <> "" Then
  If ValueOk("CustID", ReqKey, "TEXT") Then
   FieldStr=FieldStr+ "[CustID], "
   ValueStr=ValueStr+SqlKeyLiteral(ReqKey, "TEXT")+", "
   NewKey = ReqKey
  End if
 End if
 v = ""
 v = RequestValue("Company Name")
 If v<>"" Then
  If ValueOk("Company Name", v, "TEXT") Then
   FieldStr=FieldStr+ "[Company Name], "
   ValueStr=ValueStr+SqlLiteral(v, "TEXT")+", "
  End if
 End if
 v = ""
 v = RequestValue("Notes")
 If v<>"" Then
  If ValueOk("Notes", v, "MEMO") Then
   FieldStr=FieldStr+ "[Notes], "
   ValueStr=ValueStr+SqlLiteral(v, "MEMO")+", "
  End if
 End if
 v = ""
 v = GetDateTimeResponse("Since")
 If v<>"" Then
  If ValueOk("Since", v, "DATETIME") Then
   FieldStr=FieldStr+ "[Since], "
   ValueStr=ValueStr+SqlLiteral(v, "DATETIME")+", "
  End if
 End if
 v = ""
 v = RequestValue("Active")
 If v<>"" Then
  If YesNoOk("Active", v, "True", "False") Then
   FieldStr=FieldStr+ "[Active], "
   ValueStr=ValueStr+SqlLiteral(v, "BOOLEAN")+", "
  End if
 End if
 v = ""
 v = RequestValue("Credit")
 If v<>"" Then
  If ValueOk("Credit", v, "CURRENCY") Then
   FieldStr=FieldStr+ "[Credit], "
   ValueStr=ValueStr+SqlLiteral(v, "CURRENCY")+", "
  End if
 End if
 NoValue = (FieldStr = " (")
 FieldStr = Mid(FieldStr, 1, Len(FieldStr) - 2) + ")"
 ValueStr = Mid(ValueStr, 1, Len(ValueStr) - 2) + ")"
 SqlStr = "Insert Into [Customers]" + FieldStr + ValueStr
 CheckText = FormCheckText()
 If BadField <> "" Then
  Refuse "The value of the field " + BadField + " can not be saved"
 ElseIf CheckText <> "" Then
  Refuse CheckText
 ElseIf NoValue Then
  Refuse "The new record is empty: enter a value in at least one field"
 ElseIf "" & ReqKey = "" Then
  Refuse NewKeyMissingText("CustID")
 Else
  Err.Clear
  conntemp.Execute (SqlStr)
  If Err <> 0 Then
   Session(AppKey("Err")) = Err.Number
   Session(AppKey("Description")) = Err.Description
   Session(AppKey("HelpContext")) = Err.HelpContext
   Session(AppKey("HelpFile;")) = Err.HelpFile
   Session(AppKey("Source")) = Err.Source
   Failed = True
   Err.Clear
  End If
 End If
 conntemp.Close
 Set conntemp = Nothing
 If Failed Then
  Session(FieldKey("CustID")) = ReqKey
  Session(FieldKey("Company Name")) = RequestValue("Company Name")
  Session(FieldKey("Notes")) = RequestValue("Notes")
  Session(FieldKey("Since")) = GetDateTimeResponse("Since")
  Session(FieldKey("Active")) = RequestValue("Active")
  Session(FieldKey("Credit")) = RequestValue("Credit")
  Session(FieldKey("Photo")) = RequestValue("Photo")
  Session(AppKey("Retry")) = "yes"
  response.redirect "shopform.asp?cmd=Copy&CustID=" + UrlText(ReqKey)
 End If
 If NewKey <> "" Then response.redirect "shopform.asp?cmd=Fromlist&CustID=" + UrlText(NewKey)
 response.redirect "shopform.asp?cmd=Last"

Case "Save"
 Set Look = LookUpKey(conntemp, "[Customers]", "[CustID]", ReqKey, "TEXT")
 StoredKey = Look.StoredKey
 Shown = False
 If Look.Outcome = "found" Then Shown = (CStr(Session(FieldKey("CustID"))) = CStr(StoredKey))
 Assigned = 0
 SqlStr = "UPDATE [Customers] SET "
 v = ""
 v = RequestValue("Company Name")
 If Shown = True And SentAsShown("Company Name", Session(FieldKey("Company Name")), "line") Then v = Session(FieldKey("Company Name"))
 If Changed(v, Session(FieldKey("Company Name")), "TEXT", Shown) Then
  If ValueOk("Company Name", v, "TEXT") Then
   Sqlstr=SqlStr+"[Company Name]="+SqlLiteral(v, "TEXT") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = RequestValue("Notes")
 If Shown = True And SentAsShown("Notes", Session(FieldKey("Notes")), "area") Then v = Session(FieldKey("Notes"))
 If Changed(v, Session(FieldKey("Notes")), "MEMO", Shown) Then
  If ValueOk("Notes", v, "MEMO") Then
   Sqlstr=SqlStr+"[Notes]="+SqlLiteral(v, "MEMO") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = GetDateTimeResponse("Since")
 If Changed(v, Session(FieldKey("Since")), "DATETIME", Shown) Then
  If ValueOk("Since", v, "DATETIME") Then
   Sqlstr=SqlStr+"[Since]="+SqlLiteral(v, "DATETIME") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = RequestValue("Active")
 If Changed(v, Session(FieldKey("Active")), "BOOLEAN", Shown) Then
  If YesNoOk("Active", v, "True", "False") Then
   Sqlstr=SqlStr+"[Active]="+SqlLiteral(v, "BOOLEAN") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = RequestValue("Credit")
 If Changed(v, Session(FieldKey("Credit")), "CURRENCY", Shown) Then
  If ValueOk("Credit", v, "CURRENCY") Then
   Sqlstr=SqlStr+"[Credit]="+SqlLiteral(v, "CURRENCY") + ", "
   Assigned = Assigned + 1
  End if
 End if
 SqlStr = Mid(SqlStr, 1, Len(SqlStr) - 2)
 CheckText = FormCheckText()
 If Look.Outcome = "invalid" Then
  KeepKeyLookUp Look, "CustID", ReqKey
  Failed = True
 ElseIf BadField <> "" Then
  Refuse "The value of the field " + BadField + " can not be saved"
 ElseIf CheckText <> "" Then
  Refuse CheckText
 ElseIf Look.Outcome <> "found" Then
  KeepKeyLookUp Look, "CustID", ReqKey
  Failed = True
 ElseIf Assigned > 0 Then
  SqlStr = SqlStr + " WHERE [CustID]=" + SqlKeyLiteral(ReqKey, "TEXT")
  Set Written = WriteKeyRecord(conntemp, SqlStr, "[Customers]", "[CustID]", SqlKeyLiteral(ReqKey, "TEXT"), False)
  If Written.Outcome <> "done" Then
   KeepKeyWrite Written, "CustID", ReqKey, "changed"
   Failed = True
  End if
 End if
 KeyAsked = (CStr(ReqKey & "") <> "")
 If Look.Outcome <> "invalid" And Look.Outcome <> "refused" Then
  KeyWanted = KeyMatchText(StoredKey, "TEXT")
  Session(AppKey("CurRec")) = 1
  Err.Clear
  SqlStr1 = "SELECT Count([CustID]) As TotalCount From [Customers]"
  Set Rs1 = conntemp.Execute(SqlStr1)
  If Err.Number = 0 Then Session(AppKey("NumOfRecs")) = CLng(Rs1("TotalCount"))
  If Err.Number = 0 Then Rs1.Close
  Set Rs1 = Nothing
  SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
  If Err.Number = 0 Then Set rs = conntemp.Execute(SqlStr)
  If Err.Number = 0 Then
   Do While KeyDiffers(rs, "CustID", KeyWanted, "TEXT")
    Session(AppKey("CurRec")) = Session(AppKey("CurRec")) + 1
    rs.MoveNext
    If Err.Number <> 0 Then Exit Do
   Loop
  End If
  If Err.Number <> 0 Then
   KeepLookUpRefusal Look
   If Failed <> True And Session(AppKey("Err")) = 0 Then
    If cmd = "Save" Or viewstr <> "" Then
     DoneText = NotLookedUpAgainText("CustID", ReqKey, cmd = "Save", Look.Message)
    Else
     KeepKeyLookUp Look, "CustID", ReqKey
    End If
   End If
  ElseIf AtEnd(rs) Then
   Look.Outcome = "none"
  End If
 End If

Case ""
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)
 If rs.EOF = True Then
  Response.redirect "shopform.asp?cmd=New"
 End If
CountRecs "[Customers]", "[CustID]", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = 1

Case "First"
CountRecs "[Customers]", "[CustID]", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = 1
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)

Case "Last"
 CountRecs "[Customers]", "[CustID]", A
 Session(AppKey("CurRec")) = a
 Session(AppKey("NumOfRecs")) = a
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While (a < Session(AppKey("NumOfRecs"))) And Not AtEnd(rs)
  a = a + 1
  rs.MoveNext
 Wend

Case "Prev"
 CountRecs "[Customers]", "[CustID]", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = Session(AppKey("CurRec")) - 1
 If Session(AppKey("CurRec")) <= 0 Then
  Session(AppKey("CurRec")) = Session(AppKey("NumOfRecs"))
 End If
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While Not AtEnd(rs) And a < Session(AppKey("CurRec"))
  a = a + 1
  rs.MoveNext
 Wend

Case "Next"
 CountRecs "[Customers]", "[CustID]", A
 Session(AppKey("NumOfRecs")) = a
 Session(AppKey("CurRec")) = Session(AppKey("CurRec")) + 1
 If Session(AppKey("CurRec")) > Session(AppKey("NumOfRecs")) Then
  Session(AppKey("CurRec")) = 1
 End If
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While Not AtEnd(rs) And a < Session(AppKey("CurRec"))
  a = a + 1
  rs.MoveNext
 Wend

Case "Del"
 Set Look = LookUpKey(conntemp, "[Customers]", "[CustID]", ReqKey, "TEXT")
 StoredKey = Look.StoredKey
 RecordHere = False
 If Look.Outcome = "found" Then
  SqlStr = "DELETE FROM [Customers] WHERE [CustID]=" + SqlKeyLiteral(ReqKey, "TEXT")
  Set Written = WriteKeyRecord(conntemp, SqlStr, "[Customers]", "[CustID]", SqlKeyLiteral(ReqKey, "TEXT"), True)
  If Written.Outcome <> "done" And Written.Outcome <> "none" Then
   KeepKeyWrite Written, "CustID", ReqKey, "deleted"
   Failed = True
  End if
  RecordHere = (Written.Outcome <> "none")
 ElseIf Look.Outcome <> "none" Then
  KeepKeyLookUp Look, "CustID", ReqKey
  Failed = True
 End if
 conntemp.Close
 Set conntemp = Nothing
 If RecordHere = False And Failed = False Then response.redirect "shopform.asp?cmd=Fromlist&CustID=" + UrlText(ReqKey)
 If RecordHere = True And Failed = False Then
  If KeyFoundOtherwise(StoredKey, ReqKey, "TEXT") Then Session(AppKey("Done")) = RecordDeletedText("CustID", StoredKey)
 End if
 response.redirect "shopform.asp"

Case "New"
 Session(AppKey("NewFrom")) = "New"

Case "Copy"
 If Session(AppKey("Retry")) <> "yes" Then Session(AppKey("NewFrom")) = "Copy"
 Session(AppKey("Retry")) = ""

Case "Fromlist"
 Set Look = LookUpKey(conntemp, "[Customers]", "[CustID]", ReqKey, "TEXT")
 StoredKey = Look.StoredKey
 If Look.Outcome = "refused" Then KeepKeyLookUp Look, "CustID", ReqKey
 KeyAsked = (CStr(ReqKey & "") <> "")
 If Look.Outcome <> "invalid" And Look.Outcome <> "refused" Then
  KeyWanted = KeyMatchText(StoredKey, "TEXT")
  Session(AppKey("CurRec")) = 1
  Err.Clear
  SqlStr1 = "SELECT Count([CustID]) As TotalCount From [Customers]"
  Set Rs1 = conntemp.Execute(SqlStr1)
  If Err.Number = 0 Then Session(AppKey("NumOfRecs")) = CLng(Rs1("TotalCount"))
  If Err.Number = 0 Then Rs1.Close
  Set Rs1 = Nothing
  SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
  If Err.Number = 0 Then Set rs = conntemp.Execute(SqlStr)
  If Err.Number = 0 Then
   Do While KeyDiffers(rs, "CustID", KeyWanted, "TEXT")
    Session(AppKey("CurRec")) = Session(AppKey("CurRec")) + 1
    rs.MoveNext
    If Err.Number <> 0 Then Exit Do
   Loop
  End If
  If Err.Number <> 0 Then
   KeepLookUpRefusal Look
   If Failed <> True And Session(AppKey("Err")) = 0 Then
    If cmd = "Save" Or viewstr <> "" Then
     DoneText = NotLookedUpAgainText("CustID", ReqKey, cmd = "Save", Look.Message)
    Else
     KeepKeyLookUp Look, "CustID", ReqKey
    End If
   End If
  ElseIf AtEnd(rs) Then
   Look.Outcome = "none"
  End If
 End If
End Select

If cmd <> "New" And cmd<>"Copy" Then
 Shown = False
 If IsObject(rs) And Look.Outcome <> "refused" Then Shown = Not AtEnd(rs)
 RecordMissing = (Shown = False And KeyAsked = True)
 If Shown = False And RecordMissing = False Then
  Set rs = conntemp.Execute("SELECT * FROM [Customers] ORDER BY [Company Name]")
  CountRecs "[Customers]", "[CustID]", A
  Session(AppKey("NumOfRecs")) = a
  Session(AppKey("CurRec")) = 1
  Shown = Not AtEnd(rs)
  If Shown = False Then Response.redirect "shopform.asp?cmd=New"
 End If
 If Shown = False Then
  Session(AppKey("CurRec")) = 0
  Session(FieldKey("CustID")) = ""
  Session(FieldKey("CustID")) = ""
  Session(FieldKey("Company Name")) = ""
  Session(FieldKey("Notes")) = ""
  Session(FieldKey("Since")) = ""
  Session(FieldKey("Active")) = ""
  Session(FieldKey("Credit")) = ""
  Session(FieldKey("Photo")) = ""
 Else
  Session(FieldKey("CustID")) = rs("CustID")
  Session(FieldKey("CustID")) = rs("CustID")
  Session(FieldKey("Company Name")) = rs("Company Name")
  Session(FieldKey("Notes")) = rs("Notes")
  Session(FieldKey("Since")) = rs("Since")
  Session(FieldKey("Active")) = rs("Active")
  Session(FieldKey("Credit")) = rs("Credit")
  Session(FieldKey("Photo")) = rs("Photo")
 End If
 If IsObject(rs) Then rs.Close
 Set rs = Nothing
End if

If cmd="New" Then
  Session(FieldKey("CustID")) = ""
  Session(FieldKey("CustID")) = ""
  Session(FieldKey("Company Name")) = "Say ""hi"" there"
  Session(FieldKey("Notes")) = ""
  Session(FieldKey("Since")) = Formatdatetime(now(),0)
  Session(FieldKey("Active")) = "True"
  Session(FieldKey("Credit")) = ""
  Session(FieldKey("Photo")) = ""
End If
conntemp.Close
Set conntemp = Nothing
%>
