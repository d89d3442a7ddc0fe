"<button type='button'>","</button>"
TYPE,Custom,List
NAME,Custom,Text
VALUE,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
onClick,Custom,Text
onMouseOver,Custom,Text
onMouseOut,Custom,Text
disabled,Custom,Text
