' One input of BoxType per list item, checked when the item is an item of
' curvalue (a browser sends several checked boxes as "a, b").
Function ListBoxes(BoxType, ItemsInList, Fieldname, curvalue)
  Dim Items, i, TmpStr
  Items = ListItems(ItemsInList)
  TmpStr = ""
  For i = 0 To UBound(Items)
    TmpStr = TmpStr & "<label><input type=" & QU & BoxType & QU & " name=" & QU & HtmlText(Fieldname) & QU & " value=" & QU & HtmlText(Items(i)) & QU
    If IsListItem(Items(i), curvalue) Then TmpStr = TmpStr & " checked"
    TmpStr = TmpStr & ">" & HtmlText(Items(i)) & "</label>  "
  Next
  ListBoxes = TmpStr
End Function

Function CreateCheckBox(ItemsInList, Fieldname, StyleStr, curvalue)
  CreateCheckBox = ListBoxes("checkbox", ItemsInList, Fieldname, curvalue)
End Function
