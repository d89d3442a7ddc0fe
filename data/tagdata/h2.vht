"<H2>","</H2>"
ALIGN,Custom,List
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
