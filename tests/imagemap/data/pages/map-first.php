<?php include 'header.php'; ?>
<map id="m1" name = "Products">
<area shape = "rect" coords = "10,10,110,60" href="<?php echo $base; ?>/tools.php?id=1&amp;v=2" alt='Tools "and" parts' target="_blank">
<area shape=circle coords=200,35,25 href=garden.php alt=Garden>
<AREA Shape="Poly" Coords="300, 10, 350, 60, 250, 60, 300,10" HREF="lights.php" ALT="Lights"
      onmouseover="WINDOW.STATUS='Lights &amp; lamps';return true">
</map>
<map name="products"><area shape="rect" coords="0,0,5,5" href="second.php"></map>
<div class="banner"><img src="<?= $img ?>" alt="Products" usemap="#products" border="1"></div>
<img src="banner.jpg" usemap="#Products"/>
<%= footer %>
