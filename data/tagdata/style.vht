"<STYLE TYPE='text/css'>","</STYLE>"
TYPE,Custom,Text
MEDIA,Custom,Text
