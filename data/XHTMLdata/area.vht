"<area shape='rect' coords='' href='' />"
SHAPE,Custom,List
COORDS,Custom,Text
HREF,Custom,URL
ALT,Custom,Text
TARGET,Custom,List
nohref,Custom,Text
