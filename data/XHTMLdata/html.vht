"<html>","</html>"
LANG,Custom,Text
