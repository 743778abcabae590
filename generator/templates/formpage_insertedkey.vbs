' The key the database gave the record that the last insert on Conn made,
' read with SqlText; "" when it cannot be read. Access and MySQL answer 0
' when the insert numbered nothing.
Function InsertedKey(Conn, SqlText)
 Dim Rs, KeyValue
 On Error Resume Next
 InsertedKey = ""
 Set Rs = Conn.Execute(SqlText)
 If Err.Number <> 0 Then
  Err.Clear
  Exit Function
 End If
 If Not Rs.EOF Then
  KeyValue = Rs.Fields(0).Value
  If Not IsNull(KeyValue) Then
   If Trim(CStr(KeyValue)) <> "0" Then InsertedKey = Trim(CStr(KeyValue))
  End If
 End If
 Rs.Close
 Err.Clear
End Function
