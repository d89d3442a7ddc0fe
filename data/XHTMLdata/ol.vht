"<ol>","</ol>"
TYPE,Custom,List
START,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
