"<LI>","</LI>"
TYPE,Custom,List
VALUE,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
