/*
 * Checks HtmlCompressor byte for byte. A table of small inputs, each run with its own set of
 * passes, must give exactly its expected output. Further tests check four things: that server code
 * blocks come through all 256 pass combinations, that status messages arrive in a fixed order, how
 * loading, compressing once and saving files behave, and how linked or imported style sheets and
 * scripts read from beside the page change the result. Every compressor is built through
 * compressorWith from a Pass bit mask. TempTree supplies the folders for the file-based tests.
 */
#include "publishing/compressor/HtmlCompressor.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

namespace {

// Each pass has its own bit, so a case can name any mix with |. Together the eight bits span
// exactly 256 masks, which the server-block test runs through one by one. Upload below joins five
// of them; Center, Quotes and Blockquote lie outside it.
enum Pass : unsigned {
    Simple = 1 << 0,
    Center = 1 << 1,
    Quotes = 1 << 2,
    Spaces = 1 << 3,
    Returns = 1 << 4,
    AllReturns = 1 << 5,
    Webbots = 1 << 6,
    Blockquote = 1 << 7,
};
// The passes the upload runs.
constexpr unsigned Upload = Simple | Spaces | Returns | AllReturns | Webbots;

// Every flag is set from the mask, on for a set bit and off for a clear one, so no pass keeps its
// default. For example, Spaces | Returns is 8 | 16 = 24: Spaces and Returns are switched on and
// the other six are switched off.
HtmlCompressor compressorWith(unsigned passes)
{
    HtmlCompressor compressor;
    // Each masked value is either zero or the bit itself and converts to false or true. With the
    // mask 24, Simple & 24 is 0, so SimpleTags becomes false.
    compressor.SimpleTags = passes & Simple;
    compressor.Center = passes & Center;
    // The Quotes bit drives InvCommas, the pass that drops quotes around attribute values that
    // need none.
    compressor.InvCommas = passes & Quotes;
    compressor.Spaces = passes & Spaces;
    compressor.Returns = passes & Returns;
    // AllReturns is separate from Returns. In the cases, Returns alone only collapses runs of LF
    // and leaves CRLF pairs, while AllReturns also takes out CRLF breaks.
    compressor.AllReturns = passes & AllReturns;
    compressor.Webbots = passes & Webbots;
    // With the Blockquote bit clear, block quotes stay; the bit turns blockquote elements into ul,
    // as the cases show.
    compressor.BlockquoteToUl = passes & Blockquote;
    return compressor;
}

// One table row: a name printed with any failure, the pass mask, the input and the exact bytes
// expected.
struct Case {
    const char *name;
    unsigned passes;
    // The input and expected output are byte arrays, so CR, LF, tabs and quotes are compared
    // exactly.
    QByteArray input;
    QByteArray expected;
};

// The rows are grouped under comments, one rule of the compressor per group. A row whose expected
// output equals its input checks that the passes leave that text alone. Some rows join several
// independent inputs with '|' so that one string checks them together; to the compressor the '|'
// is plain text between elements.
const Case cases[] = {
    // Line breaks
    {"break between words keeps one LF", AllReturns, "a\r\nb", "a\nb"},
    {"break between block tags goes", AllReturns, "</p>\r\n<p>\r\n\r\n<div>", "</p><p><div>"},
    {"break next to an inline tag becomes a blank", AllReturns, "<p>\r\n<b>x\r\n</b>\r\n<i>y\r\n</p>",
     "<p> <b>x </b> <i>y </p>"},
    {"two empty lines between words end as one LF", AllReturns, "a\r\n\r\nb", "a\nb"},
    {"break after a blank goes", AllReturns, "a \r\nb", "a b"},
    {"runs of LF collapse with Returns alone", Returns, "a\n\n\nb\r\n\r\nc", "a\nb\r\n\r\nc"},
    {"line breaks inside a tag survive the CR steps", AllReturns, "<a\r\nhref=x>", "<a\r\nhref=x>"},
    {"LF inside a tag after a blank goes", AllReturns, "<a \nhref=x>", "<a href=x>"},
    {"comment with line breaks is passed over as a tag", AllReturns, "<!--\r\nx\r\n-->", "<!--\r\nx\r\n-->"},
    {"preformatted block keeps its breaks", AllReturns | Spaces, "<pre>\r\n\r\n a  b\r\n</pre>\r\n",
     "<pre>\r\n\r\n a  b\r\n</pre>"},
    {"text area keeps its breaks", AllReturns, "<TEXTAREA>\r\nx\r\n</textarea>", "<TEXTAREA>\r\nx\r\n</textarea>"},
    {"script is protected from deletions, not from collapsing runs", AllReturns, "<script>\nx;\n\n\ny;\n</script>\n",
     "<script>\nx;\ny;\n</script>"},
    // Web-bot comments
    {"web-bot comment goes with Returns", Returns | Webbots, "x<!--WebBot bot=\"a\" -->y", "xy"},
    {"web-bot comment goes with AllReturns", AllReturns | Webbots, "x<!--webbot bot=\"a\" -->y", "xy"},
    {"web-bot comment stays without the line-break passes", Webbots | Spaces, "x<!--webbot bot=\"a\" -->y",
     "x<!--webbot bot=\"a\" -->y"},
    {"web-bot comment stays with Webbots off", AllReturns, "x<!--webbot -->y", "x<!--webbot -->y"},
    // Blanks
    {"six blanks become one", Spaces, "a      b", "a b"},
    {"blank before a closing bracket goes", Spaces, "<a >x", "<a>x"},
    {"blanks between table, list and paragraph tags go", Spaces, "<td> <td> </td> <li> </li> <p> </p> <b> <i>",
     "<td><td></td><li></li><p></p> <b> <i>"},
    {"tags keep their letter case", Spaces, "<TD> <TD>", "<TD><TD>"},
    {"blanks in preformatted text, text areas and scripts stay", Spaces,
     "<pre>a    b</pre><textarea>a  b</textarea><script>a  b</script>",
     "<pre>a    b</pre><textarea>a  b</textarea><script>a  b</script>"},
    {"comments are not protected, style sheets are", Spaces, "<!-- a   b --><style>p  {  x: y  }</style>",
     "<!-- a b --><style>p  {  x: y  }</style>"},
    {"an unterminated text area ends the run", Spaces, "x  y<textarea>a  b", "x y<textarea>a  b"},
    // Simple tags
    {"strong, em and strike become b, i and s", Simple, "<STRONG>a</Strong><em>b</EM><strike>c</strike>",
     "<b>a</b><i>b</i><s>c</s>"},
    {"simple tags inside a script stay", Simple, "<script>'<strong>'</script>", "<script>'<strong>'</script>"},
    {"simple tags inside preformatted text change", Simple, "<pre><em>x</em></pre>", "<pre><i>x</i></pre>"},
    {"a tag with attributes keeps its own closing tag", Simple,
     "<strong class=a>x</strong> <strong>y</strong><em><em id=q>a</em>b</em></em>",
     "<strong class=a>x</strong> <b>y</b><i><em id=q>a</em>b</i></i>"},
    {"block quotes become lists only when asked", Blockquote, "<blockquote>x</BLOCKQUOTE>", "<ul>x</ul>"},
    {"block quotes stay by default", Simple, "<blockquote>x</blockquote>", "<blockquote>x</blockquote>"},
    // Centred paragraphs
    {"centred paragraph becomes a centre element", Center, "<p align=center>x</p>", "<center>x</center>"},
    {"quoted centre value too", Center, "<P ALIGN=\"CENTER\">x</P>", "<center>x</center>"},
    {"without its own close the next paragraph's close is taken", Center, "<p align=center>x<p>y</p>",
     "<center>x<p>y</center>"},
    {"other paragraphs stay", Center, "<p>x</p><p align=left>y</p>", "<p>x</p><p align=left>y</p>"},
    // Attribute quotes
    {"plain values lose their quotes, values with blanks keep them", Quotes, "<img src=\"a.gif\" alt=\"two words\">",
     "<img src=a.gif alt=\"two words\">"},
    {"input value without blank loses its quotes", Quotes, "<INPUT VALUE=\"ok\">", "<INPUT VALUE=ok>"},
    {"any attribute with blanks keeps its quotes", Quotes, "<div class=\"a b\" id=\"c\">", "<div class=\"a b\" id=c>"},
    {"a tag holding an apostrophe keeps all its quotes", Quotes, "<a href=\"x\" title='y'>",
     "<a href=\"x\" title='y'>"},
    {"empty values keep their quotes", Quotes, "<a href=\"\">", "<a href=\"\">"},
    {"values that an unquoted form would change keep their quotes", Quotes,
     "<a href=\"a=b\" x=\"a`b\" y=\"a\tb\" z=\"a<b\">", "<a href=\"a=b\" x=\"a`b\" y=\"a\tb\" z=\"a<b\">"},
    {"a value right before a slash keeps its quotes", Quotes, "<img src=\"a.gif\"/><br class=\"x\" />",
     "<img src=\"a.gif\"/><br class=x />"},
    {"blanks around the equals sign are allowed", Quotes, "<a href = \"x\">", "<a href = x>"},
    {"a bracket inside a value does not end the tag", Quotes, "<a title=\"1>2\" href=\"y\">",
     "<a title=\"1>2\" href=y>"},
    {"text outside tags, comments and scripts stay", Quotes,
     "<p class=\"a\">\"t\"</p><!-- \"c\" --><script>var a = \"<b class=\\\"x\\\">\";</script>",
     "<p class=a>\"t\"</p><!-- \"c\" --><script>var a = \"<b class=\\\"x\\\">\";</script>"},
    {"an unbalanced quote leaves the rest alone", Quotes, "<a id=\"i\" href=\"x>y", "<a id=i href=\"x>y"},
    // Server code
    {"PHP code is left whole by the upload passes", Upload,
     "<?php\n// note \n  $a = 1;\n  echo \"<strong>\";\n?>\n<p>x</p>",
     "<?php\n// note \n  $a = 1;\n  echo \"<strong>\";\n?> <p>x</p>"},
    {"PHP code and its echo inside a tag keep their quotes", Quotes,
     "<?php $a = \"b\"; ?><a href=\"<?= $u ?>\" id=\"k\">", "<?php $a = \"b\"; ?><a href=\"<?= $u ?>\" id=k>"},
    {"ASP code and the XML declaration are left whole", Quotes | Spaces | AllReturns,
     "<?xml version=\"1.0\"?>\r\n<% a  =  \"b\"\r\n%>", "<?xml version=\"1.0\"?> <% a  =  \"b\"\r\n%>"},
    {"unterminated PHP code runs to the end", Upload, "<p>a  b</p>\n<?php\n  x();\n", "<p>a b</p> <?php\n  x();\n"},
    // White space next to inline content shows as a blank: it becomes one, never nothing
    {"line breaks around a link between words", Upload, "Read the\n<a href=\"x.html\">manual</a>\nnow.",
     "Read the <a href=\"x.html\">manual</a> now."},
    {"line break between two pictures", Upload, "<img alt=x>\n<img alt=y>", "<img alt=x> <img alt=y>"},
    {"indented line between inline elements", Upload, "<b>a</b>\r\n    <i>b</i>\r\n\t<span>c</span>",
     "<b>a</b> <i>b</i> <span>c</span>"},
    {"blanks between inline elements", Spaces, "<b>a</b>   <i>b</i>\t<u>c</u>", "<b>a</b> <i>b</i> <u>c</u>"},
    {"text at the inner edges of a block keeps one blank", Upload, "<td>\r\n  text\r\n</td>", "<td> text </td>"},
    {"white space between block-level elements goes", Upload,
     "<ul>\r\n  <li>a</li>\r\n  <li>b</li>\r\n</ul>\r\n<div>\r\n\t<h1>t</h1>\r\n</div>\r\n",
     "<ul><li>a</li><li>b</li></ul><div><h1>t</h1></div>"},
    {"comments and scripts between block-level elements are looked through", Upload,
     "</div>\r\n<!-- nav -->\r\n<div>\r\n<script>x()</script>\r\n<p>",
     "</div><!-- nav --><div><script>x()</script><p>"},
    {"comments and scripts between words keep the words apart", AllReturns,
     "a\r\n<!-- c -->\r\nb\r\n<script>x()</script>\r\nc", "a\n<!-- c -->\nb\n<script>x()</script>\nc"},
    {"a web-bot comment between words leaves one break", AllReturns | Webbots, "a\r\n<!--webbot bot=\"x\" -->\r\nb",
     "a\nb"},
    {"while a link or bold is left open, white space between blocks stays one blank", Upload,
     "<p><b>open\r\n</p>\r\n<p>\r\n</b>\r\n<div>\r\n</div>\r\n<h3><a name=\"x\"/>T</h3>\r\n<hr/>",
     "<p><b>open </p> <p> </b> <div></div><h3><a name=\"x\"/>T</h3> <hr/>"},
    {"server code counts as inline content", Upload, "<td>\r\n<?= $x ?>\r\n</td>", "<td> <?= $x ?> </td>"},
    // Blanks before block-level tags go only between block-level elements, by whole tag name
    {"a label, tt and time keep the blank before them", Spaces,
     "<input type=radio id=r> <label for=r>Yes</label> <tt>t</tt> <time>now</time>",
     "<input type=radio id=r> <label for=r>Yes</label> <tt>t</tt> <time>now</time>"},
    {"other tags starting with t, l or p keep it too", Spaces,
     "<b>x</b> <param name=a> <picture>p</picture> <progress></progress> <legendary>",
     "<b>x</b> <param name=a> <picture>p</picture> <progress></progress> <legendary>"},
    {"table parts, links and titles lose it", Spaces,
     "<title>t</title> <link rel=x> <table> <thead> <tr> <th>h</th> </tr> </thead> <tbody> <tr> <td>d</td> </tr> "
     "</tbody> "
     "<tfoot> </tfoot> </table> <p>",
     "<title>t</title><link rel=x><table><thead><tr><th>h</th></tr></thead><tbody><tr><td>d</td></tr></tbody>"
     "<tfoot></tfoot></table><p>"},
    {"an inline tag before a block-level one keeps it", Spaces, "<b>x</b> <p>y</p> <pre>z</pre> <i>w</i>",
     "<b>x</b> <p>y</p><pre>z</pre> <i>w</i>"},
    // Text, attribute values, style sheets and template literals are never edited
    {"a style sheet is protected like a script", Upload | Quotes,
     "<style>\r\n  a:after {  content: \" >>>\"  }\r\n</style>",
     "<style>\r\n  a:after {  content: \" >>>\"  }\r\n</style>"},
    {"a bracket after a blank in text stays", Upload, "<p>5 > 3</p>", "<p>5 > 3</p>"},
    {"attribute values keep their blanks, brackets and line breaks", Upload,
     "<a data-x=\"1 > 0\" title=\"a  b\" alt='c\r\n  d' >x</a>",
     "<a data-x=\"1 > 0\" title=\"a  b\" alt='c\r\n  d'>x</a>"},
    {"tags inside attribute values, text areas and titles stay", Simple | Center | Quotes | Blockquote,
     "<a title=\"<strong>x</strong>\"><textarea><em>a</em> <b class=\"c\"></textarea><title><em>t</em></title>",
     "<a title=\"<strong>x</strong>\"><textarea><em>a</em> <b class=\"c\"></textarea><title><em>t</em></title>"},
    {"centred paragraphs inside scripts and comments stay", Center,
     "<script>w('<p align=center>x</p>')</script><!-- <p align=center> --><p>y</p>",
     "<script>w('<p align=center>x</p>')</script><!-- <p align=center> --><p>y</p>"},
    {"empty lines in a template literal stay", Returns, "<script>\n\n\nvar t = `a\n\n\nb`;\n\n\nx();\n</script>",
     "<script>\nvar t = `a\n\n\nb`;\nx();\n</script>"},
    {"server code reaching into a template literal keeps it whole", Returns,
     "<script>\n\n<?= \"`\" ?>\n\nx`y\n\n`\n\n</script>", "<script>\n<?= \"`\" ?>\n\nx`y\n\n`\n</script>"},
    {"a tag name is matched whole", Simple | Spaces | AllReturns,
     "<prefix>\r\n  a  b\r\n</prefix><scripted>  c</scripted><emphasis>d</emphasis>",
     "<prefix> a b </prefix><scripted> c</scripted><emphasis>d</emphasis>"},
    // Server code is byte for byte the same, wherever it stands
    {"PHP inside a tag keeps its line break", Upload | Quotes,
     "<input type=\"checkbox\" <?php // $a > 0 means on \r\nif ($a > 0) echo \"checked\"; ?>>",
     "<input type=checkbox <?php // $a > 0 means on \r\nif ($a > 0) echo \"checked\"; ?>>"},
    {"ASP inside a tag keeps its quotes", Upload | Quotes, "<option <% if sel = \"yes\" then %>selected<% end if %>>",
     "<option <% if sel = \"yes\" then %>selected<% end if %>>"},
    {"PHP inside a preformatted block ends at its own end", Upload | Quotes | Center,
     "<pre><?php echo \"</pre>  <b>Total:</b>   \" . $n; ?>", "<pre><?php echo \"</pre>  <b>Total:</b>   \" . $n; ?>"},
    {"ASP inside a script tag ends at its own end", Upload | Quotes, "<script<%</script><strong>%>",
     "<script<%</script><strong>%>"},
    {"server code inside comments, quoted values and scripts stays", Upload | Quotes,
     "<!-- <?php echo \"a   b\"; ?>   --><a title=\"<?= \"x  y\" ?>\" href=\"k\"><script>\n\n<% a\n\n%></script>",
     "<!-- <?php echo \"a   b\"; ?> --><a title=\"<?= \"x  y\" ?>\" href=k><script>\n<% a\n\n%></script>"},
    {"a server comment ends at its own end", Upload, "<%-- <%= x %>   <strong>  --%>  <p>",
     "<%-- <%= x %>   <strong>  --%> <p>"},
    // The page's own styles and scripts: a tag they may pick out keeps its name, and where a
    // white-space rule may keep blanks the text keeps its white space
    {"rules for strong and em keep both tags", Upload,
     "<style>strong { color: red } em {font-style: normal}</style><p><strong>a</strong> <em>b</em> "
     "<strike>c</strike></p>",
     "<style>strong { color: red } em {font-style: normal}</style><p><strong>a</strong> <em>b</em> <s>c</s></p>"},
    {"a rule for b keeps strong, which would take its look", Simple,
     "<style>p > B{font-weight:normal}</style><strong>x</strong><em>y</em>",
     "<style>p > B{font-weight:normal}</style><strong>x</strong><i>y</i>"},
    {"a script that looks for strong keeps it", Simple,
     "<script>document.querySelectorAll('strong')</script><strong>x</strong>",
     "<script>document.querySelectorAll('strong')</script><strong>x</strong>"},
    {"a class with white-space: pre in the style sheet keeps the text's blanks and breaks", Upload,
     "<style>.code { white-space : pre }</style>\r\n<div class=code >a    b\r\n  c</div>\r\n<p>x   y</p>",
     "<style>.code { white-space : pre }</style>\r\n<div class=code>a    b\r\n  c</div>\r\n<p>x   y</p>"},
    {"a style attribute with pre-wrap keeps them too", Upload,
     "<p style=\"WHITE-SPACE:pre-wrap\" >a   b</p>  <p>c\r\n d</p>",
     "<p style=\"WHITE-SPACE:pre-wrap\">a   b</p>  <p>c\r\n d</p>"},
    {"pre-line and break-spaces keep them", Spaces,
     "<p style='white-space: pre-line'>a  b</p><i style='white-space:break-spaces'>c  d</i>",
     "<p style='white-space: pre-line'>a  b</p><i style='white-space:break-spaces'>c  d</i>"},
    {"a script that sets white-space keeps them", Spaces, "<script>e.style.whiteSpace = v</script><p>a  b</p>",
     "<script>e.style.whiteSpace = v</script><p>a  b</p>"},
    {"white-space: normal and nowrap change nothing", Upload,
     "<p style=\"white-space: normal\">a   b</p>\r\n<p style=\"white-space:nowrap\"><strong>c   d</strong></p>",
     "<p style=\"white-space: normal\">a b</p><p style=\"white-space:nowrap\"><b>c d</b></p>"},
    {"web-bot comments still go where the blanks stay", AllReturns | Webbots,
     "<p style=\"white-space:pre\">a <!--webbot bot=\"x\" --> b</p>", "<p style=\"white-space:pre\">a  b</p>"},
    // Between two block-level elements white space goes only where every rule that may reach
    // them shows both as blocks: by name, class, id, a parent's selector or a style attribute
    {"list items shown inline keep one blank between them", Upload,
     "<style>li { display: inline }</style>\r\n<ul>\r\n  <li>Home</li>\r\n  <li>About</li>\r\n</ul>\r\n<p>x</p>",
     "<style>li { display: inline }</style><ul> <li>Home</li> <li>About</li> </ul><p>x</p>"},
    {"boxes made inline-block by class keep their blank", Spaces,
     "<style>.box{display:inline-block}</style><div class=box>a</div> <div class=box>b</div>",
     "<style>.box{display:inline-block}</style><div class=box>a</div> <div class=box>b</div>"},
    {"divs made inline by id keep their blank", Spaces,
     "<style>#left, #right { display: inline }</style><div id=left>left</div> <div id=right>right</div> <p>x</p>",
     "<style>#left, #right { display: inline }</style><div id=left>left</div> <div id=right>right</div> <p>x</p>"},
    {"sections under a parent's selector keep theirs", Spaces,
     "<style>nav > section { DISPLAY: Inline-Flex }</style><nav> <section>a</section> <section>b</section> </nav> "
     "<p>x</p>",
     "<style>nav > section { DISPLAY: Inline-Flex }</style><nav> <section>a</section> <section>b</section> </nav>"
     "<p>x</p>"},
    {"a rule inside a media rule counts", Spaces,
     "<style>@media screen { ul.menu li { display: inline } }</style><li>a</li> <li>b</li> <p>c</p> <p>d</p>",
     "<style>@media screen { ul.menu li { display: inline } }</style><li>a</li> <li>b</li> <p>c</p><p>d</p>"},
    {"a style attribute shows its element's name inline", Upload,
     "<p style=\"display:inline\">a</p>\r\n<p>b</p>\r\n<div>c</div>\r\n<div>d</div>",
     "<p style=\"display:inline\">a</p> <p>b</p> <div>c</div><div>d</div>"},
    {"display values of blocks, and pseudo-elements, change nothing", Spaces,
     "<style>li { display: block } div { display: flex !important } p { display: none } td { display: table-cell }"
     " li::before { display: inline-block } p:after { display: inline }</style>"
     "<li>a</li> <div>b</div> <p>c</p> <td>d</td> <li>e</li>",
     "<style>li { display: block } div { display: flex !important } p { display: none } td { display: table-cell }"
     " li::before { display: inline-block } p:after { display: inline }</style>"
     "<li>a</li><div>b</div><p>c</p><td>d</td><li>e</li>"},
    {"unknown display values and rules that may reach any element keep one blank everywhere", Spaces,
     "<style>li { display: var(--d) }</style><li>a</li> <li>b</li> <p>c</p> <div>d</div>",
     "<style>li { display: var(--d) }</style><li>a</li> <li>b</li> <p>c</p><div>d</div>"},
    {"a comment in a display value", Spaces, "<style>p { display: /* x */ block }</style><p>a</p> <p>b</p>",
     "<style>p { display: /* x */ block }</style><p>a</p> <p>b</p>"},
    {"a selector without a name, class or id reaches every element", Spaces,
     "<style>[data-inline] { display: inline }</style><p>a</p> <div>b</div>",
     "<style>[data-inline] { display: inline }</style><p>a</p> <div>b</div>"},
    {":not() reaches every element", Spaces, "<style>:not(.wide) { display: inline }</style><p>a</p> <div>b</div>",
     "<style>:not(.wide) { display: inline }</style><p>a</p> <div>b</div>"},
    {"an empty block stays empty only where it was", Spaces, "<style>div:empty { height: 1em }</style><div> </div>",
     "<style>div:empty { height: 1em }</style><div> </div>"},
    {"a script that may show elements inline", Spaces,
     "<script>menu.style.display = 'inline'</script><p>a</p> <p>b</p>",
     "<script>menu.style.display = 'inline'</script><p>a</p> <p>b</p>"},
    {"a script that shows blocks as blocks", Spaces, "<script>menu.style.display = 'block'</script><p>a</p> <p>b</p>",
     "<script>menu.style.display = 'block'</script><p>a</p><p>b</p>"},
    {"a script that may give an element a class shown inline", Spaces,
     "<style>.on { display: inline }</style><script>x.classList.add('on')</script><p>a</p> <p>b</p>",
     "<style>.on { display: inline }</style><script>x.classList.add('on')</script><p>a</p> <p>b</p>"},
    {"a style sheet left open still applies to what stands before it", Spaces,
     "<li>a</li> <li>b</li><style>li { display: inline }", "<li>a</li> <li>b</li><style>li { display: inline }"},
    {"so does a script left open", Simple, "<em>a</em><script>n = 1", "<em>a</em><script>n = 1"},
    // White-space values that cannot be resolved here count as keeping the blanks
    {"a custom property, a comment, a comment before the colon and an unknown word keep the blanks", Spaces,
     "<style>.a { white-space: var(--ws) }</style><p>x   y</p>|"
     "<style>.b { white-space: /* keep */ pre }</style><p>x   y</p>|"
     "<style>.c { white-space /* as set */ : pre }</style><p>x   y</p>|"
     "<style>.d { white-space: preserve-spaces }</style><p>x   y</p>|"
     "<p style='white-space:&#112;re'>x   y</p>",
     "<style>.a { white-space: var(--ws) }</style><p>x   y</p>|"
     "<style>.b { white-space: /* keep */ pre }</style><p>x   y</p>|"
     "<style>.c { white-space /* as set */ : pre }</style><p>x   y</p>|"
     "<style>.d { white-space: preserve-spaces }</style><p>x   y</p>|"
     "<p style='white-space:&#112;re'>x   y</p>"},
    {"text of a drawing that keeps its blanks", Spaces, "<svg><text xml:space=\"preserve\">a   b</text></svg>",
     "<svg><text xml:space=\"preserve\">a   b</text></svg>"},
    {"white-space rules for preformatted elements and what lies in them change nothing elsewhere", Spaces,
     "<style>pre { white-space: pre-wrap } div.code > PRE, pre code, textarea:focus { white-space: pre }"
     " @media print { pre { white-space: pre } }</style><p>x   y</p><pre>a   b</pre>",
     "<style>pre { white-space: pre-wrap } div.code > PRE, pre code, textarea:focus { white-space: pre }"
     " @media print { pre { white-space: pre } }</style><p>x y</p><pre>a   b</pre>"},
    {"but one that reaches a sibling of one keeps the blanks", Spaces,
     "<style>pre + p { white-space: pre }</style><p>x   y</p>", "<style>pre + p { white-space: pre }</style><p>x   y</p>"},
    {"as does one listing another element beside it", Spaces, "<style>pre, p { white-space: pre }</style><p>x   y</p>",
     "<style>pre, p { white-space: pre }</style><p>x   y</p>"},
    {"or one reaching into a sibling of one", Spaces, "<style>pre ~ div code { white-space: pre }</style><p>x   y</p>",
     "<style>pre ~ div code { white-space: pre }</style><p>x   y</p>"},
    {"values that collapse change nothing", Spaces,
     "<style>.a { white-space: normal !important; white-space-collapse: collapse } .b { white-space: inherit }"
     "</style><p>x   y</p>",
     "<style>.a { white-space: normal !important; white-space-collapse: collapse } .b { white-space: inherit }"
     "</style><p>x y</p>"},
    // Tags are renamed only where nothing of the page can tell them apart: no rule naming either,
    // no selector counting by name, no script at all
    {"a script that counts bold elements keeps strong", Simple,
     "<strong>a</strong><b>b</b><script>n = document.getElementsByTagName('B').length</script>",
     "<strong>a</strong><b>b</b><script>n = document.getElementsByTagName('B').length</script>"},
    {"any script may look at element names", Simple, "<em>a</em><script>go()</script>",
     "<em>a</em><script>go()</script>"},
    {"so may an event handler or a script address", Simple,
     "<body onload=\"go()\"><em>a</em>|<a href=\"JavaScript:go()\"><strike>b</strike></a>",
     "<body onload=\"go()\"><em>a</em>|<a href=\"JavaScript:go()\"><strike>b</strike></a>"},
    {"data in a script element runs nothing", Simple,
     "<script type=\"application/ld+json\">{\"a\": 1}</script><em>a</em>",
     "<script type=\"application/ld+json\">{\"a\": 1}</script><i>a</i>"},
    {"selectors that count elements by name keep every name", Simple,
     "<style>p :first-of-type { color: red }</style><strong>a</strong><em>b</em>|"
     "<style>li:NTH-OF-TYPE(2n) { color: red }</style><strike>c</strike>",
     "<style>p :first-of-type { color: red }</style><strong>a</strong><em>b</em>|"
     "<style>li:NTH-OF-TYPE(2n) { color: red }</style><strike>c</strike>"},
    // All together
    {"upload passes on a small page", Upload,
     "<html>\r\n<body>\r\n  <p>Some   <STRONG>bold</STRONG>\r\n  text.</p>\r\n</body>\r\n</html>\r\n",
     "<html><body><p>Some <b>bold</b> text.</p></body></html>"},
    {"every pass on a small page", Simple | Center | Quotes | Spaces | AllReturns | Webbots | Blockquote,
     "<p align=\"center\">\r\n<img src=\"a.gif\" alt=\"a b\">\r\n</p>\r\n<blockquote>\r\n<em>q</em>\r\n</blockquote>",
     "<center> <img src=a.gif alt=\"a b\"> </center><ul> <i>q</i> </ul>"},
};

} // namespace

TEST(HtmlCompressorTest, CompressesEachCaseExactly)
{
    // Every row runs with its own mask and its own compressor. EXPECT_EQ records a failure and
    // goes on, so one failing row does not hide the rest.
    for (const Case &c : cases) {
        const HtmlCompressor compressor = compressorWith(c.passes);
        // Comparing std::string values lets gtest print both byte strings, CR and LF included. The
        // row's name is added to the failure.
        EXPECT_EQ(compressor.CompressText(c.input).toStdString(), c.expected.toStdString()) << c.name;
    }
}

namespace {

// Server blocks: every <?...?> and <%...%> of the input (one left open runs to the end), in order.
QList<QByteArray> serverBlocks(const QByteArray &text)
{
    // Worked example: for "a<?x?>b<%y" the loop yields "<?x?>" and then "<%y", which is left open
    // and so runs to the end.
    QList<QByteArray> blocks;
    qsizetype at = 0;
    while (true) {
        // Both openers are searched from the same place and the earlier one wins. A "<%" inside an
        // open PHP block is therefore swallowed by that block instead of starting one of its own.
        const qsizetype php = text.indexOf("<?", at);
        const qsizetype asp = text.indexOf("<%", at);
        if (php < 0 && asp < 0)
            return blocks;
        // isPhp holds when there is no ASP opener, or when a PHP one comes first. The two
        // positions can never tie, since the openers differ in their second byte.
        const bool isPhp = asp < 0 || (php >= 0 && php < asp);
        const qsizetype open = isPhp ? php : asp;
        // The search for the closer starts past both bytes of the opener, so "<%>" does not close
        // itself. In the example, "?>" is searched from index 3 and found at 4.
        const qsizetype close = text.indexOf(isPhp ? "?>" : "%>", open + 2);
        // close + 2 takes the closer into the block, so end is 6 in the example. With no closer,
        // end is the size of the text (10 for "a<?x?>b<%y").
        const qsizetype end = close < 0 ? text.size() : close + 2;
        blocks << text.mid(open, end - open);
        // The next search starts after this block, so an opener inside a block never starts a new
        // block.
        at = end;
    }
}

} // namespace

TEST(HtmlCompressorTest, ServerBlocksComeThroughEveryCombinationOfPassesUnchanged)
{
    // Pages that place server code inside tags, inside end-tag names that passes rename, inside
    // comments, text areas and scripts, or around text that looks like the end of the element it
    // stands in. Some pages leave their last block open.
    const QByteArray pages[] = {
        "<input type=\"checkbox\" <?php // $a > 0 means on \r\nif ($a > 0) echo \"checked\"; ?>>\r\n<p>x</p>",
        "<select>\r\n  <option <% if sel = \"yes\" then %>selected<% end if %>>Yes</option>\r\n</select>",
        "<pre><?php echo \"</pre>  <b>Total:</b>   \" . $n; ?>",
        "<script<%</script><strong>%>",
        "<p align=\"center\">\r\n<?php if ($a) { ?>\r\n  <strong>a  b</strong>\r\n<?php } ?>\r\n</p>\r\n"
        "<blockquote><% Response.Write(\"<em>  \") %></blockquote>",
        "<!--webbot <?php echo '>'; ?> -->  <textarea><?= \"</textarea>  \" ?></textarea>\r\n\r\n<?php\n\n\n// open",
        // Code of one kind holding the opening of another: read either way, nothing is cut.
        "<!--#include <? -->  <p>x  y</p> ?>\r\n<%-- %> <strong> <? --%>   ?>\r\n<p>\r\n</p>",
        // Server code that starts inside the name of an end tag that a pass renames.
        "<strong>bold</strong<%>m r> <t</em> <strike>old</strike>\r\n<% x  %>\r\n</b>",
        "<p align=center>x</p<? echo '  a'; ?>>",
    };
    for (const QByteArray &page : pages) {
        // The first 80 bytes of the page name it in every failure inside this loop.
        SCOPED_TRACE(page.left(80).toStdString());
        const QList<QByteArray> blocks = serverBlocks(page);
        // A page with no block would pass without checking anything. ASSERT here ends the whole
        // test, not only this page.
        ASSERT_FALSE(blocks.isEmpty());
        // passes runs from 0 to 255, covering every subset of the eight bits, including no pass at
        // all.
        for (unsigned passes = 0; passes < 256; ++passes) {
            // A new compressor is built for each mask, so each of the 256 runs starts from the
            // same page with no setting left over from the run before.
            const QByteArray output = compressorWith(passes).CompressText(page);
            // Whatever the mask, the output is never longer than the page.
            EXPECT_LE(output.size(), page.size());
            qsizetype from = 0;
            for (const QByteArray &block : blocks) {
                // Each block is searched from the end of the previous match. The blocks must
                // therefore come out whole, in their original order and without overlapping; a
                // copy found only before that point does not count.
                const qsizetype found = output.indexOf(block, from);
                EXPECT_GE(found, 0) << "passes " << passes << ": " << block.toStdString()
                                    << "\nin: " << output.toStdString();
                // After a missing block the rest are skipped, since their start position would no
                // longer mean anything and would only add follow-on failures.
                if (found < 0)
                    break;
                from = found + block.size();
            }
        }
    }
}

TEST(HtmlCompressorTest, ReportsEachEnabledPassBeforeItRuns)
{
    // All passes except Returns and Webbots. Six passes are enabled, and six statuses are expected
    // in a fixed order that differs from the order of the flags: quotes first, then all returns,
    // spaces, simple tags, block quotes and centre.
    HtmlCompressor compressor = compressorWith(Simple | Center | Quotes | Spaces | AllReturns | Blockquote);
    QStringList statuses;
    // The callback gathers each status as it is reported, so the list keeps the order of the
    // reports.
    compressor.OnStatus = [&](const QString &status) { statuses << status; };
    // A one-byte input with nothing to change still reports every enabled pass.
    compressor.CompressText("x");
    // The strings are compared exactly, spelling and case included.
    EXPECT_EQ(statuses, QStringList({"Removing superflious inverted commas in tags", "Removing all returns (CRLF)",
                                     "Removing Extra Spaces", "Replacing Simple Tags", "Replacing Blockquote",
                                     "Replacing Center"}));
    statuses.clear();
    // Assigning a new compressor also replaces its OnStatus, so the callback has to be set again
    // after it.
    compressor = compressorWith(Returns);
    compressor.OnStatus = [&](const QString &status) { statuses << status; };
    compressor.CompressText("x");
    // Returns alone gives one status, and it is a different message from the one AllReturns gives.
    EXPECT_EQ(statuses, QStringList({"Removing returns (CRLF)"}));
}

TEST(HtmlCompressorTest, LoadsCompressesOnceAndSavesFiles)
{
    TempTree tree;
    // write gives back the full path of the file it wrote, which is then loaded.
    const QString source = tree.write("page.html", "<strong>a</strong>   b");
    HtmlCompressor compressor = compressorWith(Spaces);
    ASSERT_TRUE(compressor.LoadFromFile(source));
    // 22 bytes: 8 for <strong>, 1 for a, 9 for </strong>, 3 blanks and 1 for b.
    EXPECT_EQ(compressor.InputSize(), 22);
    compressor.Compress();
    // A second run without a new load does nothing, even with more passes switched on.
    compressor.SimpleTags = true;
    compressor.Compress();
    // 20 bytes: only the first run's Spaces pass took effect, turning the three blanks into one.
    EXPECT_EQ(compressor.OutputSize(), 20);
    ASSERT_TRUE(compressor.SaveToFile(tree.path("out.html")));
    EXPECT_EQ(tree.read("out.html"), QByteArray("<strong>a</strong> b"));

    // A new load starts over.
    ASSERT_TRUE(compressor.LoadFromFile(source));
    // After the reload both Spaces and SimpleTags apply, giving <b>a</b> b.
    compressor.Compress();
    ASSERT_TRUE(compressor.SaveToFile(tree.path("out.html")));
    EXPECT_EQ(tree.read("out.html"), QByteArray("<b>a</b> b"));
}

// The style sheets and scripts a page links or imports are read from beside the page: one that
// cannot be read may do anything, so the page is left as it is.
TEST(HtmlCompressorTest, LinkedStyleSheetsAndScriptsAreReadOrLeaveThePageAsItIs)
{
    // The body starts with the CRLF that follows the head. Whether that break goes, becomes one
    // blank or stays shows what the compressor concluded about display and white space from the
    // linked files.
    const QByteArray body = "\r\n<p><strong>a</strong>   b</p>";
    // In compressed the break goes, the blanks collapse and strong becomes b. In tagsKept the
    // break also goes and the blanks collapse, but strong stays. Cases that left the page unread
    // expect body itself.
    const QByteArray compressed = "<p><b>a</b> b</p>";
    const QByteArray tagsKept = "<p><strong>a</strong> b</p>";
    // Each case differs only in the head put before the same body. The head is expected back
    // unchanged, with only the body compressed or not.
    const struct {
        const char *name;
        QByteArray head;
        QByteArray expectedBody;
    } cases[] = {
        {"a plain linked sheet", "<link rel=\"stylesheet\" href=\"css/plain.css\">", compressed},
        {"an icon is no style sheet", "<link rel=icon href=\"missing.ico\">", compressed},
        {"a sheet importing a rule for strong", "<link rel=\"Alternate StyleSheet\" href=\"css/site.css\">", tagsKept},
        {"an imported sheet with white-space: pre", "<style>@import url(css/pre.css);</style>",
         "\r\n<p><b>a</b>   b</p>"},
        {"a linked sheet showing paragraphs inline", "<link rel=stylesheet href=\"css/inline.css\">",
         " <p><b>a</b> b</p>"},
        {"a sheet loaded as a style", "<link rel=preload as=style href=\"css/inline.css\">", " <p><b>a</b> b</p>"},
        {"a missing sheet", "<link rel=\"stylesheet\" href=\"css/missing.css\">", body},
        {"a sheet on the web", "<link href=\"https://example.com/x.css\" rel=\"stylesheet\">", body},
        {"an import from the web", "<style>@import \"//example.com/x.css\";</style>", body},
        {"a readable linked script, which may look at any element's name", "<script src=\"js/plain.js\"></script>",
         tagsKept},
        {"a linked script showing paragraphs inline", "<script src='js/inline.js'></script>",
         " <p><strong>a</strong> b</p>"},
        {"a missing linked script", "<script src=\"js/missing.js\"></script>", body},
        {"a script on the web", "<script async src=\"https://example.com/a.js\"></script>", body},
        {"a base address, which may point the links elsewhere",
         "<base href=\"https://example.com/\"><link rel=stylesheet href=\"css/plain.css\">", body},
        {"a script importing code of its own, which may style anything",
         "<script type=module>import { go } from './js/plain.js'</script>", body},
    };
    // The files sit where the heads' relative addresses point from page.html, each under its own
    // css or js folder.
    TempTree tree;
    tree.write("css/plain.css", "p { margin: 0 }");
    // site.css imports more/strong.css, which lies under css/, so an import is read relative to
    // the sheet that makes it. Its rule names STRONG in upper case, and the tag still keeps its
    // name.
    tree.write("css/site.css", "@import \"more/strong.css\";\np { margin: 0 }");
    tree.write("css/more/strong.css", "STRONG { color: red }");
    tree.write("css/pre.css", "p { white-space: pre }");
    // The sheet starts with a comment before its display rule. The expected " <p>..." shows the
    // rule is still read, and the break before the paragraph becomes one blank.
    tree.write("css/inline.css", "/* paragraphs in a row */\np { display: inline }");
    tree.write("js/plain.js", "document.title = 'x';");
    // The script sets display on the body's style. The matching case keeps strong and turns the
    // leading break into one blank.
    tree.write("js/inline.js", "onload = function () { document.body.style.display = 'inline'; };");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HtmlCompressor compressor = compressorWith(Upload);
        // page.html is rewritten for every case with that case's head, and is loaded from its
        // returned path.
        ASSERT_TRUE(compressor.LoadFromFile(tree.write("page.html", c.head + body)));
        compressor.Compress();
        ASSERT_TRUE(compressor.SaveToFile(tree.path("out.html")));
        // The expected text is the head exactly as written followed by the body the case gives.
        EXPECT_EQ(tree.read("out.html").toStdString(), (c.head + c.expectedBody).toStdString());
    }
}

// Sheets built to exhaust the reader: deep nesting, endless values, a sheet importing itself over
// and over. Each is read quickly; what is not read counts against compressing.
TEST(HtmlCompressorTest, SheetsBeyondWhatIsReadCountAgainstCompressing)
{
    // The blanks inside the first paragraph and the blank between the paragraphs show two
    // different effects: collapsing blanks in text, and dropping white space between block-level
    // elements.
    const QByteArray paragraphs = "<p>a   b</p> <p>c</p>";
    // CompressText is called on a const compressor, and every call works on the input it is given.
    const HtmlCompressor compressor = compressorWith(Spaces);

    // 100000 nested media rules around a single display rule. The expected output collapses the
    // text's blanks but keeps the blank between the paragraphs, which counts as possibly shown
    // inline since the sheet is not read through.
    const QByteArray nested = "<style>" + QByteArray("@media screen{").repeated(100000) + "p{display:block}"
                              + QByteArray("}").repeated(100000) + "</style>";
    EXPECT_EQ(compressor.CompressText(nested + paragraphs), nested + "<p>a b</p> <p>c</p>");

    // A white-space value that repeats "normal " 100000 times and never ends before </style>. The
    // blanks in the text count as kept, and the page comes out unchanged.
    const QByteArray endless = "<style>p{white-space:" + QByteArray("normal ").repeated(100000) + "</style>";
    EXPECT_EQ(compressor.CompressText(endless + paragraphs), endless + paragraphs);

    TempTree tree;
    // The sheet imports itself 1000 times before its only rule, which sets a colour.
    tree.write("loop.css", QByteArray("@import 'loop.css';\n").repeated(1000) + "p { color: red }");
    const QByteArray looped = "<link rel=stylesheet href=loop.css>";
    HtmlCompressor fromFile = compressorWith(Spaces);
    ASSERT_TRUE(fromFile.LoadFromFile(tree.write("page.html", looped + paragraphs)));
    fromFile.Compress();
    ASSERT_TRUE(fromFile.SaveToFile(tree.path("out.html")));
    // The blank between the paragraphs is dropped here as well: the page is compressed fully, so
    // the self-imports do not stop the compressor from ruling out an inline display for the
    // paragraphs.
    EXPECT_EQ(tree.read("out.html"), looped + "<p>a b</p><p>c</p>");
}

TEST(HtmlCompressorTest, EmptyMissingAndUnloadedFiles)
{
    TempTree tree;
    HtmlCompressor compressor;
    // Saving before anything was loaded fails and writes no file.
    EXPECT_FALSE(compressor.SaveToFile(tree.path("never.html")));
    EXPECT_FALSE(tree.exists("never.html"));

    // An empty file counts as loaded. Compressing it gives 0 bytes, and saving writes an empty
    // file.
    ASSERT_TRUE(compressor.LoadFromFile(tree.write("empty.html", "")));
    compressor.Compress();
    EXPECT_EQ(compressor.OutputSize(), 0);
    ASSERT_TRUE(compressor.SaveToFile(tree.path("empty-out.html")));
    EXPECT_EQ(tree.read("empty-out.html"), QByteArray());

    // A file that does not exist fails to load.
    EXPECT_FALSE(compressor.LoadFromFile(tree.path("missing.html")));
    // After the failed load, saving fails, and so does saving into folders that do not exist.
    EXPECT_FALSE(compressor.SaveToFile(tree.path("after-missing.html")));
    EXPECT_FALSE(compressor.SaveToFile(tree.path("no-folder/x/out.html")));
}
