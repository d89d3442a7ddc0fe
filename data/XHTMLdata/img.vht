"<img src='' alt='' />"
SRC,Custom,URL
ALT,Custom,Text
WIDTH,Custom,Text
HEIGHT,Custom,Text
BORDER,Custom,Text
ALIGN,Custom,List
HSPACE,Custom,Text
VSPACE,Custom,Text
USEMAP,Custom,URL
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
onClick,Custom,Text
onMouseOver,Custom,Text
onMouseOut,Custom,Text
ismap,Custom,Text
