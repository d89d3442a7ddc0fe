#pragma once
// The hand-over of a page between its bytes and the visual editor, the one place where text
// leaves bytes.
//
// Going in, the bytes are decoded in the page's charset and every server block (<?...?>, <%...%>,
// <!--#...-->) is swapped for a placeholder that the browser keeps in place: a comment where
// markup may stand, a run of private-use characters inside a tag, in script, style, title and
// textarea bodies and in pasted markup. A meta refresh, which would take the editor's page away,
// waits outside the same way. Coming back, the placeholders give the blocks back byte for byte,
// the text is encoded in the same charset and its line breaks take the page's style.
//
// A page with a body start tag is edited in its body only: everything up to and including the body
// start tag, and everything from the body end tag on, comes back as the original bytes (the head,
// the DOCTYPE, comments and white space around the structure); only the body's content is
// rebuilt from the editor, and the body start tag only when its attributes changed there. The
// editor confirms that the page kept that shape (the marker comment at the start of the body
// stayed the body's first child and nothing outside the body changed); otherwise the whole page
// is rebuilt, with the original DOCTYPE declaration kept as written.
#include "workspace/documents/editor/EditorPositions.h"
#include "workspace/visual/PageCharset.h"

#include <QByteArray>
#include <QString>

#include <vector>

class VisualHandover
{
public:
    // Body: a body start tag exists; Document: no body start tag but an html or head tag;
    // Fragment: markup without any of the three, rebuilt without the structure the browser adds.
    enum class Layout { Body, Document, Fragment };

    // What the editor gives back; see VisualEditorScript.js, serialize().
    struct PageMarkup {
        bool bodyLayoutHeld = false; // Body layout confirmed: only Body and BodyStartTag are used
        QString bodyStartTag;        // the body start tag as serialised, empty when unchanged
        QString body;                // the body's content
        QString document;            // the whole page (doctype as DoctypeMark()) when not held
    };

    // A blank page.
    VisualHandover();
    explicit VisualHandover(const QByteArray &source);

    const QByteArray &source() const { return m_source; }
    const PageCharset &charset() const { return m_charset; }
    LineEndStyle lineEnds() const { return m_lineEnds; }
    Layout layout() const { return m_layout; }
    QString layoutName() const;

    // The page to load; with the Body layout it starts the body's content with the marker comment
    // and closes body and html right after it (the bytes after the body stay out of the editor).
    const QString &pageText() const { return m_pageText; }
    // The text of the marker comment.
    QString bodyMarker() const { return QString(QChar(m_markBase + MarkBody)); }
    // What the editor writes in place of the DOCTYPE when it rebuilds the whole page.
    QString doctypeMark() const { return QString(QChar(m_markBase + MarkDoctype)); }
    // The DOCTYPE declaration as written, decoded (empty when there is none); the blank page that
    // hosts the document is given it so that the page renders in the same mode.
    QString doctype() const;

    QByteArray rebuild(const PageMarkup &page) const;

    // Markup pasted into the editor: its server blocks become placeholders of this page.
    QString toPage(const QByteArray &markup);
    // Markup taken from the editor (a selection): placeholders give their blocks back; bytes in
    // the page's charset and line-break style.
    QByteArray fromPage(const QString &markup) const;

    // Number of server blocks swapped for placeholders so far.
    qsizetype blockCount() const { return qsizetype(m_blocks.size()); }

private:
    // Offsets from m_markBase of the private-use characters of the placeholders.
    enum : char16_t { MarkOpen = 0, MarkClose = 1, MarkAttribute = 2, MarkBody = 3, MarkDoctype = 4, MarkCount = 5 };
    enum class BlockForm { Comment, Inline };

    void chooseMarks();
    void scanStructure();
    QString placeholder(QByteArray block, bool asAttribute);
    // Decodes source [from, to) with every server block as a placeholder; the marker comment goes
    // in at markerAt when given.
    void appendPageText(QString &out, const QByteArray &source, qsizetype from, qsizetype to, BlockForm form,
                        qsizetype markerAt = -1);
    QByteArray encodeSegment(QStringView text) const;
    QByteArray restore(QStringView markup, bool withDoctype) const;

    QByteArray m_source;
    PageCharset m_charset;
    LineEndStyle m_lineEnds = LineEndStyle::CrLf;
    Layout m_layout = Layout::Fragment;
    char16_t m_markBase = 0xE000;
    std::vector<QByteArray> m_blocks;
    qsizetype m_bodyTagStart = -1;
    qsizetype m_bodyTagEnd = -1;
    qsizetype m_suffixStart = -1;
    qsizetype m_doctypeStart = -1;
    qsizetype m_doctypeEnd = -1; // after the declaration and the white space that follows it
    qsizetype m_doctypeTagEnd = -1;
    QString m_pageText;
};
