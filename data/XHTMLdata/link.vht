"<link rel='stylesheet' href='' />"
REL,Custom,Text
HREF,Custom,URL
TYPE,Custom,Text
MEDIA,Custom,Text
