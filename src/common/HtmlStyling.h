#pragma once
// Colouring of HTML source on the shared tokenizer: which style each byte of a page gets. The
// style numbers are those of the editor's HTML colouring, so highlighting files keep their meaning.
// Plain text between markup, and only that, has the style Text: a position after a Text byte is
// always a place where the tokenizer can start again, which is how the editor restyles an edited
// page from a nearby point instead of from its beginning.
#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace HtmlStyle {
enum : int {
    Text = 0,
    Tag = 1,
    Attribute = 3,
    DoubleQuotedValue = 6,
    SingleQuotedValue = 7,
    Comment = 9,
    Entity = 10,
    StyleSheet = 14, // the text of <style>
    AspBlock = 16,
    CData = 17,
    PhpBlock = 18,
    UnquotedValue = 19,
    Declaration = 21,
    ScriptText = 41, // the text of <script>
};
}

// Receives consecutive runs: each call styles the next `length` bytes.
using HtmlStylePainter = std::function<void(qsizetype length, int style)>;

// Styles `text` from its first byte, which must be a place where the tokenizer can start (the start
// of a page, or a position after a Text byte). Whole tokens are painted until one ends at or after
// `stopAt`; returns the offset up to which the runs reach.
qsizetype PaintHtmlStyles(QByteArrayView text, qsizetype stopAt, const HtmlStylePainter &paint);

// One style byte per byte of the page.
QByteArray HtmlStylesOf(QByteArrayView text);
