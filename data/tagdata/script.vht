"<SCRIPT TYPE='text/javascript'>","</SCRIPT>"
TYPE,Custom,Text
SRC,Custom,URL
LANGUAGE,Custom,Text
DEFER,Flag,None
