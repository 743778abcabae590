<!--#include File ="globalsub.asp"-->
<%

On Error Resume Next
cmd = RequestValue("cmd")
ReqKey = RequestValue("CustID")
BadField = ""
Failed = False

If cmd<>"New" And cmd<>"Copy" Then 
 Path= Mid(server.mappath(Request.ServerVariables("PATH_INFO")),1,instrrev(server.mappath(Request.ServerVariables("PATH_INFO")),"\"))+"images/"
 Path = Replace(Path,"/","\")
 VORNUpload "shopform.asp","cmd=Fromlist&CustID="+UrlText(ReqKey),path, ReqKey+"_"+Cstr(month(now))+"_"+Cstr(day(now))+"_"+Cstr(year(now))+"_"+Cstr(hour(now))+"_"+Cstr(second(now)), "DSN=shop","Customers","CustID", ReqKey, "Photo",viewstr,False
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
 Session("Err") = vbObjectError + 513
 Session("Description") = Text
 Failed = True
End Sub

' True when Value can be written into the field as TypeWord; otherwise the
' first refused field is named in BadField and the command writes nothing.
Function ValueOk(FieldName, Value, TypeWord)
 On Error Resume Next
 ValueOk = False
 ValueOk = (IsSqlValueOk(Value, TypeWord) = True)
 If ValueOk <> True And BadField = "" Then BadField = FieldName
End Function

' The key of the record a command changes: never empty or absent (that
' would name no record, or every record without a key), and of its type.
Function KeyOk(FieldName, Value, TypeWord)
 On Error Resume Next
 KeyOk = False
 If Trim("" & Value) <> "" Then KeyOk = ValueOk(FieldName, Value, TypeWord)
 If KeyOk <> True And BadField = "" Then BadField = FieldName
End Function

' A yes/no field takes only one of its own two values.
Function YesNoOk(FieldName, Value, FirstValue, SecondValue)
 On Error Resume Next
 YesNoOk = False
 If CStr(Value) = FirstValue Or CStr(Value) = SecondValue Then YesNoOk = ValueOk(FieldName, Value, "BOOLEAN")
 If YesNoOk <> True And BadField = "" Then BadField = FieldName
End Function

' True when the value sent differs from the value shown. An empty number,
' date or yes/no value is never written; an empty text only over a text.
' When the session shows another record, whatever the form sent is written.
Function Changed(NewValue, ShownValue, TypeWord, Shown)
 On Error Resume Next
 Changed = False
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

' True while the record set stands on a record whose key is not KeyValue;
' the key column is not read once the records are exhausted.
Function KeyDiffers(rs, KeyName, KeyValue)
 On Error Resume Next
 KeyDiffers = False
 If rs.EOF Then Exit Function
 KeyDiffers = True
 KeyDiffers = (Trim(CStr(rs(KeyName))) <> Trim(CStr(KeyValue)))
End Function

' True when the record set is at its end or cannot be read, so that a walk
' over the records never runs on after a failed statement.
Function AtEnd(rs)
 On Error Resume Next
 AtEnd = True
 AtEnd = (rs.EOF = True)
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
 FieldStr=" ("
 ValueStr = " VALUES ("
 If ValueOk("CustID", ReqKey, "TEXT") Then
  FieldStr=FieldStr+ "[CustID], "
  ValueStr=ValueStr+SqlLiteral(ReqKey, "TEXT")+", "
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
 FieldStr = Mid(FieldStr, 1, Len(FieldStr) - 2) + ")"
 ValueStr = Mid(ValueStr, 1, Len(ValueStr) - 2) + ")"
 SqlStr = "Insert Into [Customers]" + FieldStr + ValueStr
 CheckText = FormCheckText()
 If BadField <> "" Then
  Refuse "The value of the field " + BadField + " can not be saved"
 ElseIf CheckText <> "" Then
  Refuse CheckText
 Else
  Err.Clear
  conntemp.Execute (SqlStr)
  If Err <> 0 Then
   Session("Err") = Err.Number
   Session("Description") = Err.Description
   Session("HelpContext") = Err.HelpContext
   Session("HelpFile;") = Err.HelpFile
   Session("Source") = Err.Source
   Failed = True
   Err.Clear
  End If
 End If
 conntemp.Close
 Set conntemp = Nothing
 If Failed Then
  Session("CustID") = ReqKey
  Session("Company Name") = RequestValue("Company Name")
  Session("Notes") = RequestValue("Notes")
  Session("Since") = GetDateTimeResponse("Since")
  Session("Active") = RequestValue("Active")
  Session("Credit") = RequestValue("Credit")
  Session("Photo") = RequestValue("Photo")
  Session("Retry") = "yes"
  response.redirect "shopform.asp?cmd=Copy&CustID=" + UrlText(ReqKey)
 End If
 response.redirect "shopform.asp?cmd=Last"

Case "Save"
 Shown = False
 Shown = (CStr(Session("CustID")) = CStr(ReqKey))
 Assigned = 0
 SqlStr = "UPDATE [Customers] SET "
 v = ""
 v = RequestValue("Company Name")
 If SentAsShown("Company Name", Session("Company Name")) Then v = Session("Company Name")
 If Changed(v, Session("Company Name"), "TEXT", Shown) Then
  If ValueOk("Company Name", v, "TEXT") Then
   Sqlstr=SqlStr+"[Company Name]="+SqlLiteral(v, "TEXT") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = RequestValue("Notes")
 If SentAsShown("Notes", Session("Notes")) Then v = Session("Notes")
 If Changed(v, Session("Notes"), "MEMO", Shown) Then
  If ValueOk("Notes", v, "MEMO") Then
   Sqlstr=SqlStr+"[Notes]="+SqlLiteral(v, "MEMO") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = GetDateTimeResponse("Since")
 If Changed(v, Session("Since"), "DATETIME", Shown) Then
  If ValueOk("Since", v, "DATETIME") Then
   Sqlstr=SqlStr+"[Since]="+SqlLiteral(v, "DATETIME") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = RequestValue("Active")
 If Changed(v, Session("Active"), "BOOLEAN", Shown) Then
  If YesNoOk("Active", v, "True", "False") Then
   Sqlstr=SqlStr+"[Active]="+SqlLiteral(v, "BOOLEAN") + ", "
   Assigned = Assigned + 1
  End if
 End if
 v = ""
 v = RequestValue("Credit")
 If Changed(v, Session("Credit"), "CURRENCY", Shown) Then
  If ValueOk("Credit", v, "CURRENCY") Then
   Sqlstr=SqlStr+"[Credit]="+SqlLiteral(v, "CURRENCY") + ", "
   Assigned = Assigned + 1
  End if
 End if
 SqlStr = Mid(SqlStr, 1, Len(SqlStr) - 2)
 If KeyOk("CustID", ReqKey, "TEXT") Then
  SqlStr = SqlStr + " WHERE [CustID]=" + SqlLiteral(ReqKey, "TEXT")
 End if
 CheckText = FormCheckText()
 If BadField <> "" Then
  Refuse "The value of the field " + BadField + " can not be saved"
 ElseIf CheckText <> "" Then
  Refuse CheckText
 ElseIf Assigned > 0 Then
  Err.Clear
  conntemp.Execute (SqlStr)
  If Err <> 0 Then
   Session("Err") = Err.Number
   Session("Description") = Err.Description
   Session("HelpContext") = Err.HelpContext
   Session("HelpFile;") = Err.HelpFile
   Session("Source") = Err.Source
   Failed = True
   Err.Clear
  End If
 End if
 Session("CurRec") = 1
 SqlStr1 = "SELECT Count([CustID]) As TotalCount From [Customers]"
 Set Rs1 = conntemp.Execute(SqlStr1)
 Session("NumOfRecs") = CLng(Rs1("TotalCount"))
 Rs1.Close
 Set Rs1 = Nothing
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)
 Do While KeyDiffers(rs, "CustID", ReqKey)
  Session("CurRec") = Session("CurRec") + 1
  rs.MoveNext
 Loop

Case ""
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)
 If rs.EOF = True Then
  Response.redirect "shopform.asp?cmd=New"
 End If
CountRecs "[Customers]", "[CustID]", A
 Session("NumOfRecs") = a
 Session("CurRec") = 1

Case "First"
CountRecs "[Customers]", "[CustID]", A
 Session("NumOfRecs") = a
 Session("CurRec") = 1
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)

Case "Last"
 CountRecs "[Customers]", "[CustID]", A
 Session("CurRec") = a
 Session("NumOfRecs") = a
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While (a < Session("NumOfRecs")) And Not AtEnd(rs)
  a = a + 1
  rs.MoveNext
 Wend

Case "Prev"
 CountRecs "[Customers]", "[CustID]", A
 Session("NumOfRecs") = a
 Session("CurRec") = Session("CurRec") - 1
 If Session("CurRec") <= 0 Then
  Session("CurRec") = Session("NumOfRecs")
 End If
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While Not AtEnd(rs) And a < Session("CurRec")
  a = a + 1
  rs.MoveNext
 Wend

Case "Next"
 CountRecs "[Customers]", "[CustID]", A
 Session("NumOfRecs") = a
 Session("CurRec") = Session("CurRec") + 1
 If Session("CurRec") > Session("NumOfRecs") Then
  Session("CurRec") = 1
 End If
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)
 a = 1
 While Not AtEnd(rs) And a < Session("CurRec")
  a = a + 1
  rs.MoveNext
 Wend

Case "Del"
 If KeyOk("CustID", ReqKey, "TEXT") Then
  SqlStr = "DELETE FROM [Customers] WHERE [CustID]=" + SqlLiteral(ReqKey, "TEXT")
  Err.Clear
  conntemp.Execute (SqlStr)
  If Err <> 0 Then
   Session("Err") = Err.Number
   Session("Description") = Err.Description
   Session("HelpContext") = Err.HelpContext
   Session("HelpFile;") = Err.HelpFile
   Session("Source") = Err.Source
   Failed = True
   Err.Clear
  End If
 Else
  Refuse "The value of the field " + BadField + " is not a valid key"
 End if
 conntemp.Close
 Set conntemp = Nothing
 response.redirect "shopform.asp"

Case "New"
 Session("NewFrom") = "New"

Case "Copy"
 If Session("Retry") <> "yes" Then Session("NewFrom") = "Copy"
 Session("Retry") = ""

Case "Fromlist"
 Session("CurRec") = 1
 SqlStr1 = "SELECT Count([CustID]) As TotalCount From [Customers]"
 Set Rs1 = conntemp.Execute(SqlStr1)
 Session("NumOfRecs") = CLng(Rs1("TotalCount"))
 Rs1.Close
 Set Rs1 = Nothing
 SqlStr = "SELECT * FROM [Customers] ORDER BY [Company Name]"
 Set rs = conntemp.Execute(SqlStr)
 Do While KeyDiffers(rs, "CustID", ReqKey)
  Session("CurRec") = Session("CurRec") + 1
  rs.MoveNext
 Loop
End Select

If cmd <> "New" And cmd<>"Copy" Then
 Shown = Not AtEnd(rs)
 If Shown = False Then
  Set rs = conntemp.Execute("SELECT * FROM [Customers] ORDER BY [Company Name]")
  CountRecs "[Customers]", "[CustID]", A
  Session("NumOfRecs") = a
  Session("CurRec") = 1
  Shown = Not AtEnd(rs)
 End If
 If Shown = False Then
  Response.redirect "shopform.asp?cmd=New"
 End If
  Session("CustID") = rs("CustID")
 Session("CustID") = rs("CustID")
 Session("Company Name") = rs("Company Name")
 Session("Notes") = rs("Notes")
 Session("Since") = rs("Since")
 Session("Active") = rs("Active")
 Session("Credit") = rs("Credit")
 Session("Photo") = rs("Photo")
 rs.Close
 Set rs = Nothing
End if

If cmd="New" Then
  Session("CustID") = ""
  Session("CustID") = ""
  Session("Company Name") = "Say ""hi"" there"
  Session("Notes") = ""
  Session("Since") = Formatdatetime(now(),0)
  Session("Active") = "True"
  Session("Credit") = ""
  Session("Photo") = ""
End If
conntemp.Close
Set conntemp = Nothing
%>
