"<HTML>","</HTML>"
LANG,Custom,Text
