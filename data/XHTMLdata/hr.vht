"<hr />"
ALIGN,Custom,List
SIZE,Custom,Text
WIDTH,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
noshade,Custom,Text
