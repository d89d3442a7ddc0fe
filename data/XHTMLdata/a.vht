"<a href=''>","</a>"
HREF,Custom,URL
NAME,Custom,Text
TARGET,Custom,List
REL,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
onClick,Custom,Text
onMouseOver,Custom,Text
onMouseOut,Custom,Text
