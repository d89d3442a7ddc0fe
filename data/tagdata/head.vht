"<HEAD>","</HEAD>"
