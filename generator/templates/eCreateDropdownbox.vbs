' The items of a value list: "," and ";" both separate, each item is trimmed
' (blanks inside an item stay: "New York"), and two separators in a row give
' an empty item. An empty list is one empty item.
Function ListItems(ItemsInList)
  Dim TmpStr, Items, Count, Pos
  TmpStr = Replace("" & ItemsInList, ",", ";") & ";"
  ReDim Items(0)
  Count = 0
  Pos = InStr(TmpStr, ";")
  Do While Pos > 0
    ReDim Preserve Items(Count)
    Items(Count) = Trim(Left(TmpStr, Pos - 1))
    Count = Count + 1
    TmpStr = Mid(TmpStr, Pos + 1)
    Pos = InStr(TmpStr, ";")
  Loop
  ListItems = Items
End Function

' The items of a value list, each once, in the order of first appearance,
' joined by ";".
Function UniqueItems(ItemsInList)
  Dim Items, i, Seen, TmpStr
  Items = ListItems(ItemsInList)
  Set Seen = Server.CreateObject("Scripting.Dictionary")
  TmpStr = ""
  For i = 0 To UBound(Items)
    If Not Seen.Exists(Items(i)) Then
      Seen.Add Items(i), True
      If Seen.Count > 1 Then TmpStr = TmpStr & ";"
      TmpStr = TmpStr & Items(i)
    End If
  Next
  UniqueItems = TmpStr
End Function

' True when TheItem equals a whole item of the list text ("ab" is neither
' "a" nor "b"); an empty list text holds no item.
Function IsListItem(TheItem, ListText)
  Dim Items, i, ItemStr
  IsListItem = False
  If Trim("" & ListText) = "" Then Exit Function
  ItemStr = Trim("" & TheItem)
  Items = ListItems(ListText)
  For i = 0 To UBound(Items)
    If Items(i) = ItemStr Then
      IsListItem = True
      Exit Function
    End If
  Next
End Function

' One option of a select, value and text encoded.
Function ListOption(OptionValue, OptionText, IsSelected)
  ListOption = "<option"
  If IsSelected Then ListOption = ListOption & " selected"
  ListOption = ListOption & " value=" & QU & HtmlText(OptionValue) & QU & ">" & HtmlText(OptionText) & "</option>" & CrLf
End Function

' The opening tag of a select; StyleStr is attribute text from the page.
Function SelectTag(Fieldname, dropdownsize, StyleStr)
  SelectTag = "<select size=" & QU & HtmlText(dropdownsize) & QU & " name=" & QU & HtmlText(Fieldname) & QU & " " & StyleStr & ">" & CrLf
End Function

Function CreateDropDownBox(DefaultValue, ItemsInList, Fieldname, dropdownsize, StyleStr, curvalue)
  Dim Items, i, TmpStr, CurStr, DefaultStr, UseDefault
  Items = ListItems(ItemsInList)
  CurStr = Trim("" & curvalue)
  DefaultStr = Trim("" & DefaultValue)
  UseDefault = True
  TmpStr = SelectTag(Fieldname, dropdownsize, StyleStr)
  ' A current value the list does not offer is shown first, and it is the
  ' one selected.
  If CurStr <> "" And Not IsListItem(CurStr, ItemsInList) Then
    TmpStr = TmpStr & ListOption(CurStr, CurStr, True)
    UseDefault = False
  End If
  For i = 0 To UBound(Items)
    TmpStr = TmpStr & ListOption(Items(i), Items(i), UseDefault And Items(i) = DefaultStr)
    ' One choice: one option selected at most.
    If Items(i) = DefaultStr Then UseDefault = False
  Next
  CreateDropDownBox = TmpStr & "</select>" & CrLf
End Function
