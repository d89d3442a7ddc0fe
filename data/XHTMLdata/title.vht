"<title>","</title>"
