"<TITLE>","</TITLE>"
