<%@ Language=VBScript %>
<html>
<head><title>Shop &amp; Help</title></head>
<body>
<%-- The old menu, kept for reference: <%= OldMenu() %>
<map name="shop"><area shape="rect" coords="0,0,9,9" href="old.asp"></map>
--%>
<img src="<%= imgPath %>/shop.gif" usemap="#shop" border="0">
<map name="shop">
  <area shape="RECTANGLE" coords="10 ,20, 30 , 40" href="javascript:alert('Hello &quot;friend&quot;')" alt="Say &lt;hi&gt;"
        onmouseover="window.status=';'; return true">
  <area shape=circ coords="60.5 60.4 10px" href="cart.asp?id=<%= id %>&amp;q=1" alt="Caf&eacute; cart"
        onMouseOver="window.status='It\'s <%= count %> items'; return true">
  <area shape="polygon" coords="100,0;150,0;125,40" href="help.asp" target="_top">
  <area shape="oval" coords="1,2,3,4" href="never.asp">
  <area href="no-shape.asp" coords="200,0,220,20">
</map>
<map name="shop"><area shape="rect" coords="5,5,6,6" href="second.asp"></map>
<area shape="rect" coords="7,7,8,8" href="stray.asp">
</body>
</html>
