<html>
<% Response.Write "no end %>
</html>
