"<script type='text/javascript'>","</script>"
TYPE,Custom,Text
SRC,Custom,URL
LANGUAGE,Custom,Text
defer,Custom,Text
