"<FONT>","</FONT>"
FACE,Custom,Text
SIZE,Custom,Text
COLOR,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
