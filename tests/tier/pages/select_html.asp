<% Select Case Request.QueryString("cmd") %>
<p>between</p>
<% Case "a" %>
<p>a</p>
<% End Select %>
