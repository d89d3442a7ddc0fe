#pragma once
// The few places where a browser reads a page otherwise than the byte tokenizer does, for the
// hand-over to the visual editor: elements whose content it reads as text up to their end tag
// (the tokenizer does so for script and style only), and the refresh that the editor keeps out.
#include "common/HtmlTokenizer.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Script, style, textarea, title, xmp, iframe, noembed and noframes (Name in lower case).
bool TakesTextToItsEndTag(QByteArrayView name);

// Pre, textarea and listing (Name in lower case): the parser drops a line break that opens their
// content, and the browser's serialiser does not write it back.
bool DropsLeadingLineBreak(QByteArrayView name);
// The length of the line break (CR LF, LF or CR) at At in Bytes, else 0.
qsizetype LineBreakLength(QByteArrayView bytes, qsizetype at);

// The offset of the end tag "</" + Name in LowerText at or after From (Name and LowerText in lower
// case; the name must end there), else -1.
qsizetype FindEndTag(const QByteArray &lowerText, QByteArrayView name, qsizetype from);

// Where the browser starts the body of a page that comes to its content before any body start tag:
// at the first text that is not white space, or the first tag that has no place in the head (or
// an end tag of body, html or br), read in the order the browser reads them, else at the end of
// the source; -1 when a body start tag or a frameset comes first. A byte order mark is no text.
qsizetype ImpliedBodyStart(QByteArrayView source);

// A meta refresh, which the editor keeps out of its page.
bool IsRefresh(const HtmlToken &token);

// The tokens of a page as a browser reads them: none from the content of an element that takes
// text up to its end tag (the browser ignores "/>" on these elements).
class BrowserTokens
{
public:
    explicit BrowserTokens(QByteArrayView source);
    // The tokens point into the source: a temporary would leave them dangling.
    explicit BrowserTokens(QByteArray &&) = delete;

    // Fills the next token; false once the source is used up.
    bool next(HtmlToken &token);
    // The last token was the start tag of such an element without its end tag: the browser reads
    // the rest of the source as its text.
    bool textRunsToTheEnd() const { return m_textRunsToTheEnd; }

private:
    QByteArrayView m_source;
    // After such an element's text the tokenizer starts again at its end tag: whatever it made
    // of that text (an unclosed comment, a script) must not take in the markup after it.
    std::optional<HtmlTokenizer> m_tokenizer;
    qsizetype m_base = 0; // where the tokenizer's input starts in the source
    QByteArray m_lower;   // the source in lower case, made on first need
    bool m_textRunsToTheEnd = false;
};
