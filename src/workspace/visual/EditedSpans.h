#pragma once
// Where the elements that were edited in the visual editor stand in the page's original bytes, so
// that only their markup is rebuilt and every other byte of the body comes back as written.
//
// The browser's elements of the body's content (their names in document order at load) are
// aligned with the start tags of the original text, as the tokenizer reads them: in order and by
// name, with the elements the browser adds (tbody, ...) and the tags it drops left unmatched. An
// edited element's original extent runs from its start tag to its own end tag. It is taken only
// when the two readings agree about it: the end tag exists, the tags between are balanced (no end
// tag of an element opened outside, no element left open that the browser would close outside
// it), the element's matched descendants lie inside and the next matched element after it lies
// after it. Otherwise there is no answer and the caller rebuilds the whole body.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct EditedElement {
    int index = 0;       // among the body content's elements at load, in document order
    int subtreeEnd = 0;  // the index after its last descendant at load
    bool whole = false;  // its start tag changed: Markup is the element; else its content
    QString markup;
};

struct EditedSpan {
    qsizetype start = 0; // the bytes [start, end) of the original give way to the markup
    qsizetype end = 0;
    // The markup starts the content of a pre, textarea or listing with a line break, which the
    // parser takes away after the start tag, and the original content had none there: one more
    // goes in front of it. (One that the original had stays outside the span, as written.)
    bool leadingLineBreak = false;
};

// Source: the page; the body's content is [From, To). ElementNames: the browser's names of the
// content's elements at load. Edits: disjoint elements, in document order. One span per edit, or
// nothing when an edited element cannot be placed for certain.
std::optional<std::vector<EditedSpan>> LocateEditedSpans(QByteArrayView source, qsizetype from, qsizetype to,
                                                         const QStringList &elementNames,
                                                         const std::vector<EditedElement> &edits);
