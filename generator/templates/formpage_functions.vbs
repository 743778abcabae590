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
