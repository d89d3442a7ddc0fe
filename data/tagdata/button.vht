"<BUTTON TYPE='button'>","</BUTTON>"
TYPE,Custom,List
NAME,Custom,Text
VALUE,Custom,Text
DISABLED,Flag,None
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
onClick,Custom,Text
onMouseOver,Custom,Text
onMouseOut,Custom,Text
