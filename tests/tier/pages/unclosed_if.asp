<html>
<% If Request.QueryString("a") = "1" Then %>
<p>one</p>
</html>
