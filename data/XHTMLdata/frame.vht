"<frame src='' />"
SRC,Custom,URL
NAME,Custom,Text
SCROLLING,Custom,List
FRAMEBORDER,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
noresize,Custom,Text
