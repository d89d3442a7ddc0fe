"<meta name='' content='' />"
NAME,Custom,Text
CONTENT,Custom,Text
HTTP-EQUIV,Custom,Text
