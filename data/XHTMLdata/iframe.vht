"<iframe src=''>","</iframe>"
SRC,Custom,URL
NAME,Custom,Text
WIDTH,Custom,Text
HEIGHT,Custom,Text
SCROLLING,Custom,List
FRAMEBORDER,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
