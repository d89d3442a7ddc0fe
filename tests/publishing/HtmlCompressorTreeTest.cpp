// The compressor must never change what a page shows or does: a real browser reads each fixture
// page before and after compression, and the two document trees must agree.
#include "publishing/compressor/HtmlCompressor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

namespace {

const QString FixtureFolder = QStringLiteral(VELVOR_SOURCE_DIR "/tests/publishing/data/compressor");

// Flattens the page's tree after its scripts ran: one line per element start and end (name and
// sorted attributes) and per text. Text is collapsed the way a browser lays it out: runs of
// white space are one blank, and none is left at the start or end of a line (next to a
// block-level box or a line break); the content of pre, textarea and the like (but not of a
// list box, whose options show their labels collapsed) is taken exactly,
// that of scripts and style sheets with runs of line breaks as one. The compressor's shorter
// synonyms (b for strong, i for em, s for strike) count as the same element; comments do not
// count.
const char *const FlattenTree = R"JS(
(function () {
  const synonyms = { strong: 'b', em: 'i', strike: 's' };
  const exact = ['pre', 'textarea', 'listing', 'xmp', 'plaintext'];
  const program = ['script', 'style'];
  // A list box shows its options' labels, white space collapsed, whatever its style says.
  const listParts = ['select', 'datalist', 'optgroup', 'option'];
  const atomic = ['img', 'input', 'button', 'select', 'textarea', 'iframe', 'object', 'embed', 'video',
                  'audio', 'canvas', 'svg', 'meter', 'progress'];
  const out = [];
  let text = '';
  let atLineStart = true;     // a blank here would show nothing
  let spaceLine = -1;         // the line of out that ends in a blank nothing visible followed yet

  function flush() {
    if (text === '') return;
    out.push('text ' + text);
    if (text.endsWith(' ')) spaceLine = out.length - 1;
    text = '';
  }
  function content() { atLineStart = false; spaceLine = -1; }
  function lineBreak() {
    if (text.endsWith(' ')) text = text.slice(0, -1);
    else if (spaceLine >= 0) out[spaceLine] = out[spaceLine].slice(0, -1);
    flush();
    spaceLine = -1;
    atLineStart = true;
  }
  function pendingBlank() { return text === '' ? spaceLine >= 0 : text.endsWith(' '); }
  function flowText(data) {
    for (const c of data) {
      if (!' \t\n\r\f'.includes(c)) {
        text += c;
        content();
      } else if (!atLineStart && !pendingBlank()) {
        text += ' ';
      }
    }
  }
  function walk(node, mode) {
    for (const child of node.childNodes) {
      if (child.nodeType === Node.TEXT_NODE) {
        if (mode === 'exact') { flush(); out.push('exact ' + JSON.stringify(child.data)); }
        else if (mode === 'program') { flush(); out.push('program ' + JSON.stringify(child.data.replace(/\n+/g, '\n'))); }
        else flowText(child.data);
      } else if (child.nodeType === Node.ELEMENT_NODE) {
        element(child, mode);
      }
    }
  }
  function element(el, mode) {
    const name = el.localName;
    const shownName = synonyms[name] || name;
    const style = getComputedStyle(el);
    const display = style.display;
    const attributes = Array.from(el.attributes, a => a.name + '=' + JSON.stringify(a.value)).sort();
    let inner = mode;
    if (program.includes(name)) inner = 'program';
    else if (listParts.includes(name)) inner = 'flow';
    else if (exact.includes(name) || style.whiteSpace.startsWith('pre') || style.whiteSpace === 'break-spaces') inner = 'exact';
    const open = '<' + shownName + (attributes.length ? ' ' + attributes.join(' ') : '') + '>';
    if (display === 'none') {
      // Not laid out: the blanks on both sides of it meet as if it were not there.
      flush();
      const saved = { atLineStart, spaceLine };
      out.push(open);
      atLineStart = true;
      spaceLine = -1;
      walk(el, inner);
      lineBreak();
      out.push('</' + shownName + '>');
      atLineStart = saved.atLineStart;
      spaceLine = saved.spaceLine;
      return;
    }
    const inline = display.startsWith('inline') || display.startsWith('ruby') || display === 'contents';
    if (inline) flush(); else lineBreak();
    out.push(open);
    walk(el, inner);
    if (inline) flush(); else lineBreak();
    out.push('</' + shownName + '>');
    if (name === 'br') lineBreak();
    else if (atomic.includes(name)) content();
  }
  element(document.documentElement, 'flow');
  lineBreak();
  return out.join('\n');
})()
)JS";

// One browser page, reused for every page read.
class Browser
{
public:
    QStringList tree(const QByteArray &html)
    {
        QSignalSpy loaded(&m_page, &QWebEnginePage::loadFinished);
        // Beside the fixtures, so that the style sheets and scripts a page links are read.
        m_page.setContent(html, QStringLiteral("text/html;charset=utf-8"), QUrl::fromLocalFile(FixtureFolder + u'/'));
        if (!loaded.wait(60000) || !loaded.first().first().toBool())
            return {QStringLiteral("(the page did not load)")};
        QString tree;
        bool answered = false;
        m_page.runJavaScript(QString::fromLatin1(FlattenTree), [&](const QVariant &result) {
            tree = result.toString();
            answered = true;
        });
        if (!QTest::qWaitFor([&] { return answered; }, 60000))
            return {QStringLiteral("(the page did not answer)")};
        return tree.split(u'\n');
    }

private:
    QWebEnginePage m_page;
};

// The first line where the two trees part, with a little context, or empty when they agree.
QString firstDifference(const QStringList &original, const QStringList &compressed)
{
    const qsizetype common = std::min(original.size(), compressed.size());
    qsizetype at = 0;
    while (at < common && original[at] == compressed[at])
        ++at;
    if (at == common && original.size() == compressed.size())
        return {};
    const auto around = [at](const QStringList &lines) {
        return lines.mid(std::max<qsizetype>(0, at - 3), 6).join(QStringLiteral("\n    "));
    };
    return QStringLiteral("line %1\n  original:\n    %2\n  compressed:\n    %3")
        .arg(at)
        .arg(around(original), around(compressed));
}

QByteArray readFixture(const QString &name)
{
    QFile file(FixtureFolder + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every pass that keeps the page's elements: the upload's passes and the quote removal. (Centred
// paragraphs and block quotes change elements on purpose.)
HtmlCompressor treeKeepingCompressor()
{
    HtmlCompressor compressor;
    compressor.Center = false;
    compressor.BlockquoteToUl = false;
    return compressor;
}

} // namespace

TEST(HtmlCompressorTreeTest, EveryFixturePageKeepsItsDocumentTree)
{
    const QStringList pages = QDir(FixtureFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    ASSERT_GE(pages.size(), 8) << qPrintable(FixtureFolder);
    const HtmlCompressor compressor = treeKeepingCompressor();
    Browser browser;
    for (const QString &name : pages) {
        const QByteArray original = readFixture(name);
        const QByteArray compressed = compressor.CompressText(original, FixtureFolder);
        EXPECT_LT(compressed.size(), original.size()) << qPrintable(name);
        const QString difference = firstDifference(browser.tree(original), browser.tree(compressed));
        EXPECT_TRUE(difference.isEmpty())
            << qPrintable(name) << ": " << qPrintable(difference) << "\ncompressed page:\n"
            << compressed.toStdString();
    }
}

// The comparison itself must see what the compressor must not do.
TEST(HtmlCompressorTreeTest, TheComparisonSeesLostBlanksAndChangedValues)
{
    const struct {
        QByteArray original;
        QByteArray damaged;
    } cases[] = {
        {"<p>Read the\n<a href=x.html>manual</a>\nnow.</p>", "<p>Read the<a href=x.html>manual</a>now.</p>"},
        {"<p><img alt=x>\n<img alt=y></p>", "<p><img alt=x><img alt=y></p>"},
        {"<p title=\"a  b\">x</p>", "<p title=\"a b\">x</p>"},
        {"<pre>a  b</pre>", "<pre>a b</pre>"},
        {"<style>p:after { content: \" >\" }</style>", "<style>p:after { content: \">\" }</style>"},
        {"<pre id=o></pre><script>o.textContent = `a\n\nb`</script>",
         "<pre id=o></pre><script>o.textContent = `a\nb`</script>"},
    };
    Browser browser;
    for (const auto &c : cases) {
        const QStringList original = browser.tree(c.original);
        EXPECT_FALSE(firstDifference(original, browser.tree(c.damaged)).isEmpty()) << c.damaged.toStdString();
        // ... and takes what shows the same as the same.
        EXPECT_TRUE(firstDifference(original, browser.tree(c.original + "\n\n")).isEmpty()) << c.original.toStdString();
    }
}
