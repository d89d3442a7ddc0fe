"<H4>","</H4>"
ALIGN,Custom,List
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
