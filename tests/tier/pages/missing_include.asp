<!--#include file="inc/absent.inc"-->
<p>text</p>
