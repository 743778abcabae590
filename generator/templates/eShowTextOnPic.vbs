' Attribute text for a tool tip that the status bar mirrors; placed inside a tag.
Function ShowTextOnPic(TextToShow)
  ShowTextOnPic = "title=" & QU & HtmlText(TextToShow) & QU & " onMouseOver=" & QU & "self.status=this.title;" & QU & " onMouseOut=" & QU & "self.status=''" & QU & " "
End Function
