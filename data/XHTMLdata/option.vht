"<option>","</option>"
VALUE,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
selected,Custom,Text
disabled,Custom,Text
