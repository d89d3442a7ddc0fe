"<IMG SRC='' ALT=''>"
SRC,Custom,URL
ALT,Custom,Text
WIDTH,Custom,Text
HEIGHT,Custom,Text
BORDER,Custom,Text
ALIGN,Custom,List
HSPACE,Custom,Text
VSPACE,Custom,Text
USEMAP,Custom,URL
ISMAP,Flag,None
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
onClick,Custom,Text
onMouseOver,Custom,Text
onMouseOut,Custom,Text
