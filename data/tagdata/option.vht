"<OPTION>","</OPTION>"
VALUE,Custom,Text
SELECTED,Flag,None
DISABLED,Flag,None
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
