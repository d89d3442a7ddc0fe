"<frameset cols=''>","</frameset>"
ROWS,Custom,Text
COLS,Custom,Text
BORDER,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
