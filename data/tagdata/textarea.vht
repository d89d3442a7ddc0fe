"<TEXTAREA NAME='' ROWS='4' COLS='40'>","</TEXTAREA>"
NAME,Custom,Text
ROWS,Custom,Text
COLS,Custom,Text
WRAP,Custom,List
READONLY,Flag,None
DISABLED,Flag,None
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
