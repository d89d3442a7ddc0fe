"<textarea name='' rows='4' cols='40'>","</textarea>"
NAME,Custom,Text
ROWS,Custom,Text
COLS,Custom,Text
WRAP,Custom,List
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
readonly,Custom,Text
disabled,Custom,Text
