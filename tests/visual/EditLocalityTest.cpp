// One bold edit on each page of a set of varied real-looking pages (tables, lists with and
// without end tags, forms, media, entities, XHTML, multi-line tags, server blocks), as written, with
// CR LF line ends and without the html, head and body tags a browser supplies: the page must differ from the original only inside the element that holds
// the word. The share of such pages is printed and must reach 95 %; no page may lose text.
#include "PageComparison.h"
#include "VisualEditorFixture.h"
#include "common/HtmlTokenizer.h"
#include "visual/VisualBridge.h"
#include "visual/VisualTableEdits.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <functional>

namespace {

// The same file may appear more than once, each time with a different word.
struct FixturePage {
    const char *file;
    const char *word; // its first occurrence in the page's text is the one made bold
};

// Every entry is run three ways below: as written, with CR LF line ends, and without bare html,
// head and body tags. So 70 entries give 210 page loads, and the 95 % threshold needs at least 200
// of them local.
const FixturePage fixturePages[] = {
    {"bakery-html4.html", "shaped"},
    {"club-xhtml.html", "rapidplay"},
    {"shop-php.php", "glazed"},
    {"recipe-html5.html", "creamy"},
    {"band-media.html", "recorded"},
    {"church-frontpage.htm", "peal"},
    {"contact-form.html", "werktags"},
    {"faq-dl.html", "dispatched"},
    {"newsletter-tables.html", "festival"},
    {"blog-post.html", "pennies"},
    {"school-asp.asp", "absent"},
    {"gallery.html", "walking"},
    {"restaurant-menu.html", "morning"},
    {"software-docs.html", "Unpack"},
    {"estate-agent.html", "presented"},
    {"clinic-ssi.shtml", "urgent"},
    {"portfolio-svg.html", "occasional"},
    {"league-table.html", "phoned"},
    {"hotel-booking.html", "servi"},
    {"wiki-export.html", "colleague"},
    // Words in elements without end tags, table cells, form labels and nested tables.
    {"bakery-html4.html", "closed"},
    {"league-table.html", "Rovers"},
    {"recipe-html5.html", "unsalted"},
    {"hotel-booking.html", "inclus"},
    {"gallery.html", "Buttermere"},
    {"newsletter-tables.html", "pruning"},
    {"software-docs.html", "several"},
    {"estate-agent.html", "Garage"},
    {"church-frontpage.htm", "Sunday"},
    {"wiki-export.html", "Shadow"},
    // A second set: tables without tbody, implied end tags, boolean attributes, media, bare
    // ampersands and references, XHTML, tags over several lines, comments, scripts, text in the body.
    {"allotment-rota.html", "feeding"},
    {"allotment-rota.html", "shed"},
    {"darts-fixtures.html", "sharp"},
    {"darts-fixtures.html", "Swan"},
    {"packing-list.html", "mallet"},
    {"course-outline.html", "trattoria"},
    {"newsletter-signup.html", "share"},
    {"newsletter-signup.html", "digest"},
    {"repair-request.html", "usually"},
    {"repair-request.html", "single"},
    {"podcast-episode.html", "craft"},
    {"wedding-video.html", "flowers"},
    {"solicitors.html", "probate"},
    {"typography-notes.html", "Ligatures"},
    {"chess-club-xhtml.html", "Thursday"},
    {"chess-club-xhtml.html", "waived"},
    {"vet-xhtml.html", "rabbits"},
    {"gallery-multiline.html", "hours"},
    {"choir-multiline.html", "Rehearsals"},
    {"choir-multiline.html", "Carol"},
    {"parish-comments.html", "noticeboard"},
    {"weather-scripts.html", "station"},
    {"weather-scripts.html", "Sunny"},
    {"bakery-old.html", "Sourdough"},
    {"guestbook-text.html", "harbour"},
    {"memorial-layout.html", "kitchen"},
    {"kennels.html", "heated"},
    {"glossary-dl.html", "equipment"},
    {"garden-tour.html", "scones"},
    {"theatre-quirks.html", "comedy"},
    {"cookery-misnested.html", "pasta"},
    {"campsite-map.html", "facilities"},
    {"shell-tips.html", "spaces"},
    {"lodge-rates.html", "Otter"},
    {"timetable-nested.html", "Saturday"},
    {"empty-bits.html", "winter"},
    {"tabbed-indent.html", "Teams"},
    {"order-php.php", "delivery"},
    {"poetry-br.html", "kitchen"},
    {"tabs-first-after-text.html", "garden"},
};

// Byte offsets into the page: start is where the start tag begins, and end is just past the end
// tag or at the tag that implicitly closes the element. -1 means not set.
struct Span {
    qsizetype start = -1;
    qsizetype end = -1;
};

// Void elements are never pushed on the stack; left open, they would be taken as the holder of the
// text after them. Names are compared exactly, so callers pass them lower-cased.
bool isVoid(QByteArrayView name)
{
    for (const char *v : {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
                          "track", "wbr"})
        if (name == v)
            return true;
    return false;
}

// An exact byte comparison; the name must already be lower-cased.
bool isOneOf(QByteArrayView name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (name == n)
            return true;
    return false;
}

// The innermost element around the word's first occurrence in text, from its start tag to its end
// (its end tag, or the tag before which a browser closes it), read with the few end-tag rules the
// fixture pages need.
Span elementAround(const QByteArray &page, const QByteArray &word)
{
    struct Open {
        QByteArray name;
        qsizetype start;
    };
    // Open elements, innermost last.
    std::vector<Open> stack;
    Span found;
    // The stack index of the element that holds the word. size_t(-1) until found, a value no real
    // index equals, so close() cannot set an end too early.
    size_t foundDepth = size_t(-1);
    // Pops every element from index upward. When the element at foundDepth is popped, its end
    // becomes found.end, which also stops the main loop.
    const auto close = [&](size_t index, qsizetype end) {
        while (stack.size() > index) {
            if (stack.size() - 1 == foundDepth)
                found.end = end;
            stack.pop_back();
        }
    };
    // Walks from the innermost element outward. A boundary element from within stops the search
    // without closing anything, so an li in a nested ul does not close the outer li. Otherwise the
    // nearest match and everything inside it close at the offset of the new tag.
    const auto closeNearest = [&](std::initializer_list<const char *> names, std::initializer_list<const char *> within,
                                  qsizetype at) {
        for (size_t i = stack.size(); i-- > 0;) {
            if (isOneOf(stack[i].name, within))
                return;
            if (isOneOf(stack[i].name, names))
                return close(i, at);
        }
    };
    HtmlTokenizer tokenizer(page);
    HtmlToken token;
    // The loop ends as soon as the word's element has an end. A page that ends with it still open
    // leaves end at -1, and the test's ASSERT_GT fails.
    while (tokenizer.next(token) && found.end < 0) {
        // Only the first text token that contains the word counts. A word split by markup inside
        // it is not found.
        if (token.kind == HtmlTokenKind::Text && found.start < 0) {
            // This is a substring test, so "servi" can match inside a longer word. Text outside
            // every element leaves start at -1, and the caller falls back for that case.
            if (token.text().toByteArray().contains(word) && !stack.empty()) {
                foundDepth = stack.size() - 1;
                found.start = stack.back().start;
            }
            continue;
        }
        if (!token.isTag())
            continue;
        // Lower-cased so that upper-case tags such as <P> match the rule lists below.
        const QByteArray name = HtmlTokenizer::toLower(token.tagName());
        if (token.kind == HtmlTokenKind::StartTag) {
            // Implied end tags. For example, in "<tr><td>Heron<td>&pound;90\r\n<tr>" the second td
            // closes the first at its own offset. The next tr closes the open tr together with the
            // td inside it.
            if (name == "li")
                closeNearest({"li"}, {"ul", "ol"}, token.span.offset);
            else if (name == "dt" || name == "dd")
                closeNearest({"dt", "dd"}, {"dl"}, token.span.offset);
            else if (name == "tr")
                closeNearest({"tr"}, {"table"}, token.span.offset);
            else if (name == "td" || name == "th")
                closeNearest({"td", "th"}, {"tr", "table"}, token.span.offset);
            else if (name == "option")
                closeNearest({"option"}, {"select"}, token.span.offset);
            // A block start tag closes an open p, unless a div, a cell, an li or the body lies
            // nearer, because the p inside those stays open.
            if (isOneOf(name, {"p", "div", "ul", "ol", "dl", "table", "h1", "h2", "h3", "form", "pre", "blockquote",
                               "fieldset", "address", "section", "details"}))
                closeNearest({"p"}, {"div", "td", "th", "li", "body"}, token.span.offset);
            // Self-closed tags such as <div/> are not pushed either, so they hold no text.
            if (!isVoid(name) && !token.selfClosing)
                stack.push_back({name, token.span.offset});
        } else {
            // An end tag closes the nearest open element of its name and everything inside it, and
            // the element's span takes in the end tag. An end tag with no open match is ignored.
            for (size_t i = stack.size(); i-- > 0;)
                if (stack[i].name == name) {
                    close(i, token.span.end());
                    break;
                }
        }
    }
    return found;
}

// Reads a page from the source tree under tests/visual/pages. A missing file gives an empty array,
// which the test rejects with the file's name.
QByteArray readPage(const char *file)
{
    QFile f(QDir(QStringLiteral(VELVOR_SOURCE_DIR "/tests/visual/pages")).filePath(QString::fromLatin1(file)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EditLocalityTest : public VisualEditorFixture
{
protected:
    // The body as the editor shows it; a server block's placeholder counts the same as text (as
    // pasted) and as a comment (as loaded).
    QString bodyMarkup()
    {
        // Matches a comment whose content is a private-use character, digits and a private-use
        // character, and replaces it by that content. This makes a server block loaded as a
        // comment compare equal to one pasted as text.
        static const QRegularExpression placeholder(
            QStringLiteral("<!--([\\x{E000}-\\x{F8FF}][0-9]+[\\x{E000}-\\x{F8FF}])-->"));
        return evaluate(QStringLiteral("document.body.innerHTML"))
            .toString()
            .replace(placeholder, QStringLiteral("\\1"));
    }
};

// pages counts every load, local counts those whose changed bytes lie inside the element, and
// spread collects a line for each of the others.
TEST_F(EditLocalityTest, ABoldEditChangesOnlyTheElementThatHoldsTheWord)
{
    VisualBridge bridge(*editor);
    int pages = 0;
    int local = 0;
    int onlyTheTags = 0; // pages that differ from the original by the bold tags alone
    QStringList spread;
    for (const FixturePage &fixture : fixturePages) {
        const QByteArray asWritten = readPage(fixture.file);
        ASSERT_FALSE(asWritten.isEmpty()) << fixture.file;
        QByteArray crlf = asWritten;
        // CR LF is first turned to LF, then every LF to CR LF, so existing CR LF is not doubled.
        // For example, "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
        crlf.replace("\r\n", "\n").replace("\n", "\r\n");
        // As a browser allows it to be written too: without the html, head and body tags that
        // carry no attributes, which it supplies itself.
        static const QRegularExpression optionalTag(QStringLiteral("<(/?)(html|head|body)\\s*>"),
                                                    QRegularExpression::CaseInsensitiveOption);
        // The Latin-1 round trip maps each byte to one character and back, so only the removed
        // tags change. Tags that carry attributes do not match the pattern and stay. A page with
        // no such tags comes out equal to asWritten.
        const QByteArray withoutOptionalTags = QString::fromLatin1(asWritten).remove(optionalTag).toLatin1();
        // Where a file already uses CR LF, or has no bare optional tags, two of these three pages
        // are identical and are still counted separately.
        for (const QByteArray &page : {asWritten, crlf, withoutOptionalTags}) {
            SCOPED_TRACE(fixture.file);
            const QByteArray word(fixture.word);
            Span element = elementAround(page, word);
            // Without body tags, text straight in the body has no element on the stack. Its span
            // becomes the run of text from just after the previous '>' to the next '<'. If no '>'
            // comes before it, lastIndexOf gives -1 and the span starts at 0.
            if (element.start < 0 && page == withoutOptionalTags) {
                // Text straight in a body without tags: the text between the tags around it.
                const qsizetype at = page.indexOf(word);
                element = {page.lastIndexOf('>', at) + 1, page.indexOf('<', at)};
            }
            ASSERT_GE(element.start, 0);
            ASSERT_GT(element.end, element.start);

            bridge.LoadSource(page);
            // Loading and serialising with no edit must give back the page byte for byte.
            EXPECT_EQ(bridge.DocumentHtml(), page);
            selectWord(QString::fromLatin1(word));
            ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
            // The DOM is captured before serialising, so the reload below checks that the saved
            // bytes rebuild this same body.
            const QString shown = bodyMarkup();
            const QByteArray edited = bridge.DocumentHtml();
            // The browser may take white space beside the word into the bold element.
            const QRegularExpression bolded(QStringLiteral("<b>\\s*%1\\s*</b>").arg(QLatin1String(word)));
            EXPECT_TRUE(bolded.match(QString::fromLatin1(edited)).hasMatch()) << edited.toStdString();
            EXPECT_EQ(TextWords(edited).join(QLatin1Char(' ')).toStdString(),
                      TextWords(page).join(QLatin1Char(' ')).toStdString());
            EXPECT_EQ(ServerBlocks(edited), ServerBlocks(page));

            // The bytes that differ lie inside the element.
            qsizetype prefix = 0;
            // Common prefix and suffix of the two versions. The suffix is bounded by shorter -
            // prefix so the two never overlap. Example: "<p>ab</p>" edited to "<p><b>ab</b></p>"
            // gives prefix 3 and suffix 4, so original bytes 3 to 5 changed, inside the p at 0 to
            // 9.
            const qsizetype shorter = qMin(page.size(), edited.size());
            while (prefix < shorter && page[prefix] == edited[prefix])
                ++prefix;
            qsizetype suffix = 0;
            while (suffix < shorter - prefix && page[page.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
                ++suffix;
            if (qEnvironmentVariableIsSet("SHOW_PAGES"))
                std::printf("%s\n--- was\n%s\n--- now\n%s\n", fixture.file,
                            page.mid(prefix, page.size() - suffix - prefix).constData(),
                            edited.mid(prefix, edited.size() - suffix - prefix).constData());
            // The bytes mean what the editor showed.
            bridge.LoadSource(edited);
            EXPECT_EQ(bodyMarkup(), shown);
            ++pages;
            // Removes every lower-case <b> and </b> from both versions alike, so bold tags that
            // were already in the page cancel out.
            const auto withoutBold = [](QByteArray bytes) { return bytes.replace("<b>", "").replace("</b>", ""); };
            if (withoutBold(edited) == withoutBold(page))
                ++onlyTheTags;
            // Local when the changed original range, from prefix to size - suffix, lies within the
            // element's span.
            if (prefix >= element.start && page.size() - suffix <= element.end)
                ++local;
            else
                spread.append(QStringLiteral("%1%2: original bytes %3-%4 changed, element %5-%6")
                                  .arg(QString::fromLatin1(fixture.file),
                                       page == withoutOptionalTags ? QStringLiteral(" (no optional tags)")
                                       : page.contains("\r\n")     ? QStringLiteral(" (CR LF)")
                                                                   : QString())
                                  .arg(prefix)
                                  .arg(page.size() - suffix)
                                  .arg(element.start)
                                  .arg(element.end));
        }
    }
    // fixturePages is never empty, so pages is never zero here.
    const double share = 100.0 * local / pages;
    std::printf("[ share    ] %d of %d pages (%.1f %%) changed only inside the edited element\n", local, pages, share);
    std::printf("[ share    ] %d of %d pages (%.1f %%) differ from the original by the bold tags alone\n", onlyTheTags,
                pages, 100.0 * onlyTheTags / pages);
    for (const QString &line : spread)
        std::printf("[ spread   ] %s\n", qPrintable(line));
    EXPECT_GE(share, 95.0);
    // Inside the element too, the untouched elements and text keep their bytes; what may change is
    // the text the edit split (its references written as characters).
    EXPECT_GE(100.0 * onlyTheTags / pages, 95.0);
}

struct DisagreeingPage {
    const char *name;
    QByteArray bytes;
    const char *word;
};

// Here byte locality is not checked, only that no text is lost and that the saved bytes reload to
// the markup shown after an italic edit.
TEST_F(EditLocalityTest, WhereTheBrowserReadsTheElementOtherwiseTheBytesStillMeanWhatItShowed)
{
    const DisagreeingPage cases[] = {
        {"formatting left open in a block", "<body>\n<div><b>Bold this</div> after\n</body>", "this"},
        {"formatting left open in a paragraph", "<body>\n<p>Bold <font color=red>this</p> tail\n</body>", "Bold"},
        {"misnested formatting", "<body>\n<b><p>Bold this</b> tail</p>\n</body>", "Bold"},
        {"paragraph moved out of a table", "<body>\n<table><tr><td>x</td></tr><p>Bold this</p></table>\n</body>",
         "Bold"},
        {"paragraph inside a paragraph", "<body>\n<p>one<p>Bold two</p>\n<p>three</body>", "Bold"},
        {"list items without end tags", "<body>\n<ul><li>Bold one<li>two</ul>\n</body>", "Bold"},
        {"cells without end tags", "<body>\n<table><tr><td>Bold<td>two\n<tr><td>three</table>\n</body>", "Bold"},
        {"self-closed div", "<body>\n<div/>Bold this</div>\n</body>", "Bold"},
    };
    VisualBridge bridge(*editor);
    for (const DisagreeingPage &c : cases) {
        SCOPED_TRACE(c.name);
        bridge.LoadSource(c.bytes);
        selectWord(QString::fromLatin1(c.word));
        ASSERT_TRUE(editor->ExecCommand(QStringLiteral("italic")));
        const QString shown = bodyMarkup();
        const QByteArray edited = bridge.DocumentHtml();
        EXPECT_EQ(TextWords(edited), TextWords(c.bytes)) << edited.toStdString();
        bridge.LoadSource(edited);
        EXPECT_EQ(bodyMarkup(), shown) << edited.toStdString();
    }
}

struct EditKind {
    const char *name;
    std::function<void()> edit;
    const char *untouched; // bytes of the original that come back unchanged
};

// Each edit runs on a fresh load of blog-post.html. Each must keep its chosen untouched bytes,
// keep every byte before "<body" unchanged, and reload to what was shown.
TEST_F(EditLocalityTest, EditsOfEveryKindComeBackAsTheEditorShowsThem)
{
    const QByteArray page = readPage("blog-post.html");
    const EditKind kinds[] = {
        {"typing over a word",
         [this] {
             selectWord(QStringLiteral("pennies"));
             ASSERT_TRUE(editor->ReplaceSelectionText(QStringLiteral("a few cents & more")));
         },
         "<pre><code>\nTip: put the plug in first,"},
        {"an attribute of a list",
         [this] {
             ASSERT_TRUE(selectBySelector(QStringLiteral("ul.tools"))
                             .setAttribute(QStringLiteral("class"), QStringLiteral("kit")));
         },
         "<a href=\"/about/\" rel=\"author\">Sam</a>, <time datetime=\"2021-11-05T09:12:00Z\">"},
        {"deleting across two list items",
         [this] {
             // The range runs from offset 5 in the first ordered-list item's text to offset 5 in
             // the second's, so the delete spans the boundary between the two items.
             ASSERT_TRUE(
                 evaluate(
                     QStringLiteral(
                         "(() => { const items = document.querySelectorAll('ol li'); const r = document.createRange(); "
                         "r.setStart(items[0].firstChild, 5); r.setEnd(items[1].firstChild, 5); const s = "
                         "getSelection(); "
                         "s.removeAllRanges(); s.addRange(r); return true; })()"))
                     .toBool());
             ASSERT_TRUE(editor->ExecCommand(QStringLiteral("delete")));
         },
         "A dripping tap wastes more water than you might think&#x200B;&mdash;"},
        {"pasting markup with a server block",
         [this] {
             selectWord(QStringLiteral("Related"));
             editor->EscapeSelection();
             ASSERT_TRUE(editor->PasteHtml("<em><?php echo $more; ?></em>"));
         },
         "<li>Turn off the water supply under the sink.</li>"},
        {"a bold undone",
         [this] {
             selectWord(QStringLiteral("Luckily"));
             ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
             ASSERT_TRUE(editor->ExecCommand(QStringLiteral("undo")));
         },
         "<h2 id=\"tools\">What you need</h2>"},
    };
    VisualBridge bridge(*editor);
    for (const EditKind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        bridge.LoadSource(page);
        kind.edit();
        const QString shown = bodyMarkup();
        const QByteArray edited = bridge.DocumentHtml();
        EXPECT_TRUE(edited.contains(kind.untouched)) << edited.toStdString();
        EXPECT_TRUE(edited.startsWith(page.left(page.indexOf("<body"))));
        bridge.LoadSource(edited);
        EXPECT_EQ(bodyMarkup().toStdString(), shown.toStdString()) << edited.toStdString();
    }
}

// Every case must serialise to expected exactly and then reload to the markup shown after the
// edit.
struct ExactEdit {
    const char *name;
    QByteArray page;
    std::function<void()> edit;
    QByteArray expected; // the page after the edit, byte for byte
};

// Inside an edited element too, what the edit did not touch keeps its bytes: the elements beside
// the edit and the text between them.
TEST_F(EditLocalityTest, UntouchedElementsBesideAnEditKeepTheirBytes)
{
    // Returns an edit that bolds the word. The pointer captured is a string literal, so it stays
    // valid when the edit runs later in the loop.
    const auto bold = [this](const char *word) {
        return [this, word] {
            selectWord(QString::fromLatin1(word));
            ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
        };
    };
    // head and tail wrap every case in CR LF lines.
    const QByteArray head = "<html><head><title>t</title></head>\r\n<body>\r\n";
    const QByteArray tail = "\r\n</body>\r\n</html>\r\n";
    // A table without tbody and without end tags for rows or cells. Four cases edit it, and the
    // tbody the browser adds must not appear in the bytes.
    const QByteArray lodges =
        "<table border=1>\r\n<tr><td>Heron<td>&pound;90\r\n<tr><td>Otter<td>&pound;110\r\n</table>";
    // The expectations show that an attribute the edit changed is written quoted, as in
    // border="2", while untouched attributes keep their hand-written form. A removed paragraph
    // leaves the line breaks on both sides of it, as in "\r\n\r\n".
    const ExactEdit cases[] = {
        {"XHTML line break and image beside the word",
         head + "<p>one<br />two <img src=a.png alt=\"\" /> three &amp; four</p>" + tail, bold("two"),
         head + "<p>one<br /><b>two</b> <img src=a.png alt=\"\" /> three &amp; four</p>" + tail},
        {"checked box beside the word",
         head + "<p><label><input type=checkbox name=m checked> Monthly digest</label></p>" + tail, bold("digest"),
         head + "<p><label><input type=checkbox name=m checked> Monthly <b>digest</b></label></p>" + tail},
        {"cell of a table without tbody or end tags", head + lodges + tail, bold("Otter"),
         head + "<table border=1>\r\n<tr><td>Heron<td>&pound;90\r\n<tr><td><b>Otter</b><td>&pound;110\r\n</table>"
             + tail},
        {"a row deleted from a table without tbody", head + lodges + tail,
         [this] {
             selectWord(QStringLiteral("Heron"));
             ASSERT_TRUE(EditTable(*editor, TableEdit::DeleteRow));
         },
         head + "<table border=1>\r\n<tr><td>Otter<td>&pound;110\r\n</table>" + tail},
        {"word directly in the body between line breaks",
         head
             + "Welcome!<br />\r\n<b>Tom</b> wrote: loved the harbour<br />\r\n<hr noshade>\r\n<a "
               "href=sign.html>Sign</a>"
             + tail,
         bold("harbour"),
         head
             + "Welcome!<br />\r\n<b>Tom</b> wrote: loved the <b>harbour</b><br />\r\n<hr noshade>\r\n<a "
               "href=sign.html>Sign</a>"
             + tail},
        {"an element deleted beside untouched ones",
         head + "<div>\r\n<p>keep &copy; one</p>\r\n<p>drop this</p>\r\n<p>keep<br/>two</p>\r\n</div>" + tail,
         [this] {
             // The DOM node is removed directly, with no editor command, so only the serialiser
             // decides what the bytes become.
             ASSERT_TRUE(
                 evaluate(QStringLiteral("(() => { document.querySelectorAll('p')[1].remove(); return true; })()"))
                     .toBool());
         },
         head + "<div>\r\n<p>keep &copy; one</p>\r\n\r\n<p>keep<br/>two</p>\r\n</div>" + tail},
        {"an attribute of a table without tbody or end tags", head + lodges + tail,
         [this] {
             ASSERT_TRUE(
                 evaluate(
                     QStringLiteral(
                         "(() => { document.querySelector('table').setAttribute('border', '2'); return true; })()"))
                     .toBool());
         },
         head + "<table border=\"2\">\r\n<tr><td>Heron<td>&pound;90\r\n<tr><td>Otter<td>&pound;110\r\n</table>" + tail},
        {"an attribute and the text of a paragraph", head + "<p class=a>one<br />two &amp; three</p>" + tail,
         [this] {
             selectWord(QStringLiteral("one"));
             ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
             ASSERT_TRUE(
                 evaluate(QStringLiteral("(() => { document.querySelector('p').className = 'b'; return true; })()"))
                     .toBool());
         },
         head + "<p class=\"b\"><b>one</b><br />two &amp; three</p>" + tail},
        // A start tag that changed keeps the attributes the edit did not touch as written.
        {"attributes set, added and removed beside attributes written by hand",
         head + "<P CLASS=k  id = 'one' title=\"q\" lang=en data-x>one <B class=k>two</B></P>\r\n<p class=k>x</p>" + tail,
         [this] {
             ASSERT_TRUE(evaluate(QStringLiteral("(() => { const p = document.querySelector('p'); "
                                                 "p.title = 'new'; p.removeAttribute('lang'); p.dir = 'rtl'; "
                                                 "return true; })()"))
                             .toBool());
         },
         head + "<P CLASS=k  id = 'one' title=\"new\" data-x dir=\"rtl\">one <B class=k>two</B></P>\r\n<p class=k>x</p>"
             + tail},
        {"an attribute of an image written without quotes",
         head + "<p>a <IMG SRC=a.png ALT='x' width = 10 ismap> b</p>" + tail,
         [this] {
             ASSERT_TRUE(
                 evaluate(QStringLiteral("(() => { document.querySelector('img').alt = 'y'; return true; })()"))
                     .toBool());
         },
         head + "<p>a <IMG SRC=a.png alt=\"y\" width = 10 ismap> b</p>" + tail},
        {"a word typed in a paragraph whose attributes are written by hand",
         head + "<p CLASS=k id = 'one' hidden=hidden>one</p>\r\n<input type=checkbox name=c checked>" + tail,
         [this] {
             ASSERT_TRUE(evaluate(QStringLiteral("(() => { const t = document.querySelector('p').firstChild; "
                                                 "t.data = t.data + ' two'; return true; })()"))
                             .toBool());
         },
         head + "<p CLASS=k id = 'one' hidden=hidden>one two</p>\r\n<input type=checkbox name=c checked>" + tail},
        {"typing in an empty paragraph", head + "<p>first &amp; one</p>\r\n<p><br></p>\r\n<p>last<br />end</p>" + tail,
         [this] {
             ASSERT_TRUE(
                 evaluate(
                     QStringLiteral("(() => { const r = document.createRange(); "
                                    "r.setStart(document.querySelectorAll('p')[1], 0); r.collapse(true); "
                                    "const s = getSelection(); s.removeAllRanges(); s.addRange(r); return true; })()"))
                     .toBool());
             // The caret sits at offset 0 of the empty paragraph. Its expected bytes "<p>new</p>"
             // show the <br> replaced by the typed text.
             ASSERT_TRUE(editor->ReplaceSelectionText(QStringLiteral("new")));
         },
         head + "<p>first &amp; one</p>\r\n<p>new</p>\r\n<p>last<br />end</p>" + tail},
        // An edit directly in the body and one deep inside: the elements around the deep one keep
        // their tags as written, and what nothing touched inside them keeps its bytes.
        {"a paragraph added to the body and a cell of a table without tbody edited", head + lodges + tail,
         [this, bold] {
             ASSERT_TRUE(evaluate(QStringLiteral("(() => { const p = document.createElement('p'); "
                                                 "p.textContent = 'new'; document.querySelector('table').before(p); "
                                                 "return true; })()"))
                             .toBool());
             // bold() only builds the edit, and the trailing call runs it after the paragraph is
             // added.
             bold("Otter")();
         },
         head + "<p>new</p><table border=1>\r\n<tr><td>Heron<td>&pound;90\r\n<tr><td><b>Otter</b><td>&pound;110\r\n</table>"
             + tail},
        {"text of a division and a word in its list without end tags",
         head + "<div class=box>\r\nintro\r\n<ul>\r\n<li>one\r\n<li>two &amp; more\r\n</ul>\r\n</div>" + tail,
         [this, bold] {
             ASSERT_TRUE(evaluate(QStringLiteral("(() => { const t = document.querySelector('div').firstChild; "
                                                 "t.data = t.data.replace('intro', 'intro!'); return true; })()"))
                             .toBool());
             // The text edit comes first, so the bold then applies in the division that has
             // already been changed.
             bold("two")();
         },
         head + "<div class=box>\r\nintro!\r\n<ul>\r\n<li>one\r\n<li><b>two</b> &amp; more\r\n</ul>\r\n</div>" + tail},
    };
    VisualBridge bridge(*editor);
    for (const ExactEdit &c : cases) {
        SCOPED_TRACE(c.name);
        bridge.LoadSource(c.page);
        c.edit();
        const QString shown = bodyMarkup();
        const QByteArray edited = bridge.DocumentHtml();
        // Compared as std::string so that a failure prints both pages as text.
        EXPECT_EQ(edited.toStdString(), c.expected.toStdString());
        bridge.LoadSource(edited);
        EXPECT_EQ(bodyMarkup().toStdString(), shown.toStdString());
    }
}

} // namespace
