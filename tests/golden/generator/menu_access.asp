<%@ CODEPAGE=1252 %><% On Error Resume Next : Response.CodePage = 1252 : Response.Charset = "windows-1252" : On Error GoTo 0 %><!--#include File ="globalsub.asp"-->
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<meta name="GENERATOR" content="VORN Version 6.0.0">
<title>VORN Version 6.0.0, Database : Orders</title>
<base target="_self">
<link rel="stylesheet" type="text/css" href="globalcss.css">

</head>
<body class="menupage">
<table  width="100%" border="0" height="100%">
<tr><td valign="top" align="middle"></td></tr>
<tr>
<td align="Center" valign="Middle" >
   <table border="0" cellpadding="2" cellspacing="0" class="menupagetable">
    <tr>
     <td class="menupagetableheader" align="center">
<table border="0" cellpadding="2" cellspacing="0" width="100%">
<tr>
<td align="left"><img border="0" src="lefttop.bmp" alt=""></td>
<td  align="center" class="menupagetableheader" style="border-style: solid; border-width: 0">
Orders menu
</td>
<td align="right"><input type="button" value="X"  style="font-family: Tahoma; font-weight: bold; font-size: 8pt"></td>
</tr>
</table>
     </td>
   </tr>
<tr><td>&nbsp;</td></tr>
    <tr>
     <td align="Left" class="menupagetablelabel">
      &nbsp;&nbsp;<input type="button" value="    " onClick="parent.location='ordersform.asp'" title="Click here to add/edit create and copy records" onMouseOver="window.status=this.title" onMouseOut="window.status=''"  Class="menupagebutton"> Add/Edit delete records
     </td>
    </tr>
    <tr>
     <td align="Left" class="menupagetablelabel">
      &nbsp;&nbsp;<input type="button" value="    " onClick="parent.location='orderslist.asp'" title="Click here to list all records" onMouseOver="window.status=this.title" onMouseOut="window.status=''"  Class="menupagebutton"> List view
     </td>
    </tr>
    <tr>
     <td align="Left" class="menupagetablelabel">
      &nbsp;&nbsp;<input type="button" value="    " onClick="parent.location='orderssearch.asp'" title="Click here to search in your database records" onMouseOver="window.status=this.title" onMouseOut="window.status=''"  Class="menupagebutton"> Search records
     </td>
    </tr>
    <tr>
     <td align="Left" class="menupagetablelabel">
      &nbsp;&nbsp;<input type="button" value="    " onClick="parent.location='orderssql.asp'" title="Click here to execute manual SQl statements in your database" onMouseOver="window.status=this.title" onMouseOut="window.status=''"  Class="menupagebutton"> Manual SQL
     </td>
    </tr>
    <tr>
     <td align="Left" class="menupagetablelabel">
      &nbsp;&nbsp;<input type="button" value="    " onClick="parent.location='http://home.example/'" title="Click here to end your VORN application" onMouseOver="window.status=this.title" onMouseOut="window.status=''"  Class="menupagebutton"> Close
     </td>
    </tr>
   </table>
</td></tr>
<tr><td valign="top" align="middle"></td></tr>
</table>
</body>
</html>
