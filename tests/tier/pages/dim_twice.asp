<!--#include virtual="dim_twice.inc"-->
<%
Dim counter
counter = 1
%>
