<html>
<% Dim n : n = 3 %>
<script>
var n = <%= n %>;
function go() { if (n > 1 { return; } }
</script>
</html>
