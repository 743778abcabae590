' One input of BoxType per list item, checked when the item is an item of
' curvalue (a browser sends several checked boxes as "a, b"). Radio buttons
' are one choice: one of them is checked at most.
Function ListBoxes(BoxType, ItemsInList, Fieldname, curvalue)
  Dim Items, i, TmpStr, Checked
  Items = ListItems(ItemsInList)
  TmpStr = ""
  Checked = False
  For i = 0 To UBound(Items)
    TmpStr = TmpStr & "<label><input type=" & QU & BoxType & QU & " name=" & QU & HtmlText(Fieldname) & QU & " value=" & QU & HtmlText(Items(i)) & QU
    If IsListItem(Items(i), curvalue) And Not (Checked And BoxType = "radio") Then
      TmpStr = TmpStr & " checked"
      Checked = True
    End If
    TmpStr = TmpStr & ">" & HtmlText(Items(i)) & "</label>  "
  Next
  ListBoxes = TmpStr
End Function

' The hidden input that goes with a group of check boxes. A group whose
' boxes are all cleared sends nothing else, so it tells "cleared" from "no
' such group in the form".
Function BoxGroupName(Fieldname)
  BoxGroupName = Fieldname & "_BOXES"
End Function

Function CreateCheckBox(ItemsInList, Fieldname, StyleStr, curvalue)
  CreateCheckBox = ListBoxes("checkbox", ItemsInList, Fieldname, curvalue) & "<input type=" & QU & "hidden" & QU & " name=" & QU & HtmlText(BoxGroupName(Fieldname)) & QU & " value=" & QU & "1" & QU & ">"
End Function
