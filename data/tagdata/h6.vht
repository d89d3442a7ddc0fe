"<H6>","</H6>"
ALIGN,Custom,List
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
