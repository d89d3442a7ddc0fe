"<TR>","</TR>"
ALIGN,Custom,List
VALIGN,Custom,List
BGCOLOR,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
