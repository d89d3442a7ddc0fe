"<head>","</head>"
