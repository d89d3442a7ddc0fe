"<META NAME='' CONTENT=''>"
NAME,Custom,Text
CONTENT,Custom,Text
HTTP-EQUIV,Custom,Text
