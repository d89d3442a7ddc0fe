"<select name=''>","</select>"
NAME,Custom,Text
SIZE,Custom,Text
onChange,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
multiple,Custom,Text
disabled,Custom,Text
