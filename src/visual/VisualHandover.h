#pragma once
// The hand-over of a page between its bytes and the visual editor, the one place where text
// leaves bytes.
//
// Going in, the bytes are decoded in the page's charset and every server block (<?...?>, <%...%>,
// <!--#...-->) is swapped for a placeholder that the browser keeps in place: a comment where
// markup may stand, a run of private-use characters inside a tag, in script, style, title and
// textarea bodies and in pasted markup. A meta refresh, which would take the editor's page away,
// waits outside the same way. Coming back, the placeholders give the blocks back byte for byte,
// the text is encoded in the same charset and its line breaks take the line ends the original had
// in the same places (a page of mixed line ends keeps them, see OriginalLineEnds.h), the page's
// style where the text is new.
//
// A page is edited in its body only: everything up to and including the body start tag, and
// everything from the body end tag on, comes back as the original bytes (the head, the DOCTYPE,
// comments and white space around the structure, and markup the browser moves into the body from
// before its start tag); the body start tag is rebuilt only when its attributes changed there. A
// page that leaves the body start tag out, or has content before it, has its body start where the
// browser starts it (see ImpliedBodyStart), as if an empty tag stood there; the html, head and body
// tags the browser then drops inside the body stay as written. Likewise a page with content after
// its body or html end tag (typed at the end of a file) has its body end where the browser ends
// it, after that content: those end tags stay as written, inside the bytes of the body. Inside the body only what the edits changed is rebuilt from the editor: the start
// tags whose attributes changed and the runs of content around the changes; every untouched
// element and unchanged run keeps its bytes (see EditedSpans.h). Where an element cannot be placed
// in the original, the element around it is rebuilt instead, up to the body's whole content. The editor confirms that the page
// kept its shape (the marker comment at the start of the body stayed among the body's children and
// nothing outside the body changed); otherwise the whole page is rebuilt, with the original DOCTYPE
// declaration kept as written.
//
// What the browser would not read as markup (the rest of the page after an unclosed quote,
// comment or script, after <plaintext>, or in a template left open) stays out of the editor and
// follows as written. A
// marker comment at the end of the page text shows whether the browser read the page to its end.
//
// A character put into the page from the Characters page is written in the new text as the
// reference it was given as (&euro;), as the code view writes it: the page remembers the
// reference for that character, and the text rebuilt from the editor writes the character so
// wherever it is new. Where the same character stood in the original as itself and the text there
// is alike, it keeps its bytes (see OriginalSpelling.h), in the whole page rebuilt as well.
//
// An element whose start tag changed keeps the spelling of the attributes that did not change
// (see OriginalAttributes.h).
//
// Where the page goes back with its names in lower case (ConvertToLConSwitch), only the markup
// rebuilt from the editor is converted: every byte kept as written stays so, upper-case names and
// values without quotes included.
//
// An attribute written without a value (checked, selected) goes into the page with a value of one
// such character, which tells the editor to write it without a value again where it still has none.
//
// The placeholder characters are chosen from the private-use area so that the page uses none of
// them, neither as characters nor as numeric references. A carriage return in the editor's page
// came from a reference and is written as one.
#include "common/PageCharset.h"
#include "documents/editor/EditorPositions.h"
#include "visual/EditedSpans.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>

struct PageSpelling;

class VisualHandover
{
public:
    // Body: the page has content where the browser starts its body, after a body start tag or
    // without one (see ImpliedBodyStart); Document: no body content, but an html, head or body tag;
    // Fragment: neither, rebuilt without the structure the browser adds.
    enum class Layout { Body, Document, Fragment };

    // What the editor gives back; see VisualEditorScript.js, serialize().
    struct PageMarkup {
        // The browser read the page text to its end. When it did not (the tokenizer missed an
        // unclosed construct that took the rest in), the markup lacks text the browser never saw.
        bool complete = true;
        bool bodyLayoutHeld = false; // Body layout confirmed: only Body and BodyStartTag are used
        QString bodyStartTag;        // the body start tag as serialised, empty when unchanged
        QString body;                // the body's content
        QString document;            // the whole page (doctype as DoctypeMark()) when not held
        // With the body layout held, instead of Body: the elements edited, and the names of the
        // body content's elements at load (see EditedSpans.h).
        bool editsGiven = false;
        std::vector<EditedElement> edits;
        QStringList elementNames;
    };

    // A blank page.
    VisualHandover();
    explicit VisualHandover(const QByteArray &source);

    const QByteArray &source() const { return m_source; }
    const PageCharset &charset() const { return m_charset; }
    LineEndStyle lineEnds() const { return m_lineEnds; }
    Layout layout() const { return m_layout; }
    QString layoutName() const;
    // The page has html, head or body tags of its own; when it has none and is rebuilt whole, it is
    // rebuilt without the structure the browser adds.
    bool hasStructureTags() const { return m_structureTags; }

    // The page to load; with the Body layout it starts the body's content with the marker comment
    // and closes body and html right after it (the bytes after the body stay out of the editor).
    const QString &pageText() const { return m_pageText; }
    // The text of the marker comment at the start of the body's content.
    QString bodyMarker() const { return QString(QChar(m_markBase + MarkBody)); }
    // The text of the marker comment at the end of the page text: the browser read the whole page
    // as markup when it finds that comment.
    QString endMarker() const { return QString(QChar(m_markBase + MarkEnd)); }
    // What the editor writes in place of the DOCTYPE when it rebuilds the whole page.
    QString doctypeMark() const { return QString(QChar(m_markBase + MarkDoctype)); }
    // The value that an attribute written without one (checked, selected) has in the page text,
    // so that the editor knows which attributes the page wrote so (the browser gives them an empty
    // value and serialises them as checked=""); the editor writes them without a value again.
    QString valuelessMark() const { return QString(QChar(m_markBase + MarkValueless)); }
    // The DOCTYPE declaration as written, decoded (empty when there is none); the blank page that
    // hosts the document is given it so that the page renders in the same mode.
    QString doctype() const;

    // The page's bytes from what the editor gave back (see PageMarkup::complete for the one case
    // in which that would lose text).
    // LowerCaseNewMarkup: see NewMarkup.
    QByteArray rebuild(const PageMarkup &page, bool lowerCaseNewMarkup = false) const;
    // The page's bytes with only the edited elements rebuilt, every other byte as written; no
    // bytes when an element cannot be placed in the original for certain: then Lift names an
    // edited element whose surrounding element the editor is to give instead, NoKeep an
    // untouched one whose markup it is to give, or Implied one that the browser added, whose
    // content it is to give in its place; with none, the editor gives the whole body.
    struct Splice {
        std::optional<QByteArray> bytes;
        int lift = -1;
        int noKeep = -1;
        int implied = -1;
    };
    Splice spliceEdits(const PageMarkup &page, bool lowerCaseNewMarkup = false) const;

    // The page's title written into its bytes as the text of its title element (one made at the
    // start of the head when there is none), every other byte as written; false, with nothing
    // changed, when the page is not edited in its body only or has neither before the body.
    bool setTitle(const QString &title);

    // Markup pasted into the editor: its server blocks become placeholders of this page.
    QString toPage(const QByteArray &markup);
    // Markup taken from the editor (a selection): placeholders give their blocks back; bytes in
    // the page's charset and line-break style.
    QByteArray fromPage(const QString &markup) const;

    // From now on new text of this page writes the character of Reference (&euro;, &#151;) as that
    // reference; false for one the browser reads otherwise or whose character the serialiser
    // escapes already (&amp;, &lt;, &gt;, &nbsp;).
    bool writeAsReference(const QByteArray &reference);

    // Number of server blocks swapped for placeholders so far.
    qsizetype blockCount() const { return qsizetype(m_blocks.size()); }

private:
    // Offsets from m_markBase of the private-use characters of the placeholders.
    enum : char16_t {
        MarkOpen = 0,
        MarkClose = 1,
        MarkAttribute = 2,
        MarkBody = 3,
        MarkDoctype = 4,
        MarkEnd = 5,
        MarkValueless = 6,
        MarkCount = 7
    };
    enum class BlockForm { Comment, Inline };

    void chooseMarks();
    void scanStructure();
    QString placeholder(QByteArray block, bool asAttribute);
    // Decodes source [from, to) with every server block as a placeholder; the marker comment goes
    // in at markerAt when given.
    void appendPageText(QString &out, const QByteArray &source, qsizetype from, qsizetype to, BlockForm form,
                        qsizetype markerAt = -1);
    QByteArray encodeSegment(QStringView text) const;
    // How text is written in this page's bytes, for the original spelling of rebuilt text.
    PageSpelling pageSpelling() const;
    QByteArray restore(QStringView markup, bool withDoctype) const;
    // Bytes of markup the editor wrote, as they go into the page: with LowerCase its tag and
    // attribute names in lower case and its attribute values in quotes, unless it is the text
    // content of an element that holds no tags (script, style, title, ...).
    static QByteArray newMarkup(QByteArray bytes, bool lowerCase, bool textContent = false);
    // Rebuilt bytes in place of Original with the characters written as references given back
    // their original bytes where the text is alike; unchanged while there are none.
    QByteArray withOriginalReferences(const QByteArray &rebuilt, QByteArrayView original) const;
    // The bytes up to the end of the body start tag (rewritten when its attributes changed); with
    // WholeBody the body's content follows as the editor gives it.
    QByteArray upToBodyContent(const PageMarkup &page, bool wholeBody) const;
    // The body start tag as the editor gives it, its name as written.
    QByteArray bodyStartTag(const PageMarkup &page) const;

    QByteArray m_source;
    PageCharset m_charset;
    LineEndStyle m_lineEnds = LineEndStyle::CrLf;
    Layout m_layout = Layout::Fragment;
    char16_t m_markBase = 0xE000;
    std::vector<QByteArray> m_blocks;
    qsizetype m_bodyTagStart = -1;
    // No body start tag before the body's content: the body starts at m_bodyTagStart, and a body
    // start tag after that place, if any, is at m_laterBodyTag...
    bool m_impliedBody = false;
    bool m_structureTags = false;
    qsizetype m_laterBodyTagStart = -1;
    qsizetype m_laterBodyTagEnd = -1;
    qsizetype m_bodyTagEnd = -1;
    qsizetype m_suffixStart = -1; // the bytes from here on stay out of the editor, as written
    qsizetype m_doctypeStart = -1;
    qsizetype m_doctypeEnd = -1; // after the declaration and the white space that follows it
    qsizetype m_doctypeTagEnd = -1;
    QString m_pageText;
    std::map<char32_t, QString> m_references; // see writeAsReference
};
