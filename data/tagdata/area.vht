"<AREA SHAPE='rect' COORDS='' HREF=''>"
SHAPE,Custom,List
COORDS,Custom,Text
HREF,Custom,URL
ALT,Custom,Text
NOHREF,Flag,None
TARGET,Custom,List
