"<LINK REL='stylesheet' HREF=''>"
REL,Custom,Text
HREF,Custom,URL
TYPE,Custom,Text
MEDIA,Custom,Text
