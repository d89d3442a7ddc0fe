"<FORM ACTION='' METHOD='post'>","</FORM>"
ACTION,Custom,URL
METHOD,Custom,List
NAME,Custom,Text
ENCTYPE,Custom,List
TARGET,Custom,List
onSubmit,Custom,Text
ID,Custom,Text
CLASS,Custom,Text
STYLE,Custom,Text
TITLE,Custom,Text
