<%@ Language=VBScript %>
<% Option Explicit %>
<!-- #INCLUDE FILE = "inc/helpers.inc" -->
<%
Dim title
title = Greeting(Request.QueryString("name"))
%>
<html>
<body>
<input type="text" name="title" value="<%= Server.HTMLEncode(title) %>" onchange="check(this);">
<% If title <> "" Then %>
<p class="shown">"<%=title%>"</p>
<% Else %>
<p>none</p>
<% End If %>
<script type="text/javascript">
<!--
function check(box) { if (box.value == "<%=title%>") { return false; } return true; }
// -->
</script>
</body>
</html>
