"<style type='text/css'>","</style>"
TYPE,Custom,Text
MEDIA,Custom,Text
