<%@ Language=VBScript %>
<% Option Explicit %>
<!--#include file="includes/db.asp" -->
<html>
<head>
<title>Greenfield Primary School</title>
<link rel="stylesheet" href="school.css">
</head>
<body>
<!--#include file="includes/menu.asp" -->
<h1>Greenfield Primary School</h1>
<p>Welcome to our school website. Here you will find news, term dates and
letters to parents.</p>
<h2>Term dates</h2>
<table border="1" cellpadding="3">
<tr><th>Term</th><th>Starts</th><th>Ends</th></tr>
<%
Dim rs
Set rs = conn.Execute("SELECT * FROM terms ORDER BY starts")
Do While Not rs.EOF
%>
<tr><td><%= rs("name") %></td><td><%= rs("starts") %></td><td><%= rs("ends") %></td></tr>
<%
rs.MoveNext
Loop
%>
</table>
<p>The school office is open from 8.30 am. Please phone before 9.30 am if your child is absent.</p>
<p><a href="letters.asp?year=<%= Year(Date) %>">Letters to parents</a></p>
</body>
</html>
