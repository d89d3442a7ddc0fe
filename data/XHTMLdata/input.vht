"<input type='text' name='' />"
TYPE,Custom,List
NAME,Custom,Text
VALUE,Custom,Text
SIZE,Custom,Text
MAXLENGTH,Custom,Text
SRC,Custom,URL
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
onClick,Custom,Text
onMouseOver,Custom,Text
onMouseOut,Custom,Text
checked,Custom,Text
disabled,Custom,Text
readonly,Custom,Text
