"<FRAME SRC=''>"
SRC,Custom,URL
NAME,Custom,Text
SCROLLING,Custom,List
NORESIZE,Flag,None
FRAMEBORDER,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
