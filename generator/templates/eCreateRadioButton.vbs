Function CreateRadioButton(ItemsInList, Fieldname, StyleStr, curvalue)
  CreateRadioButton = ListBoxes("radio", ItemsInList, Fieldname, curvalue)
End Function
