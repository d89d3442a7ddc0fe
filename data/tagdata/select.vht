"<SELECT NAME=''>","</SELECT>"
NAME,Custom,Text
SIZE,Custom,Text
MULTIPLE,Flag,None
DISABLED,Flag,None
onChange,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
