"<INPUT TYPE='text' NAME=''>"
TYPE,Custom,List
NAME,Custom,Text
VALUE,Custom,Text
SIZE,Custom,Text
MAXLENGTH,Custom,Text
CHECKED,Flag,None
DISABLED,Flag,None
READONLY,Flag,None
SRC,Custom,URL
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
onClick,Custom,Text
onMouseOver,Custom,Text
onMouseOut,Custom,Text
