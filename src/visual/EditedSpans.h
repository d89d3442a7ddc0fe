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
// it), the element's matched descendants lie inside, no other matched element starts inside and
// the next matched element after it lies after it. Otherwise the editor is asked for the element
// around it, up to the body, whose content is rebuilt whole as the last resort. The same holds
// for the untouched elements inside an edited one that keep their bytes.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A piece of an edited element's content, in the editor's order: an element of the content at
// load that nothing touched keeps its bytes (Keep), a run of text and comments that nothing
// touched keeps the bytes between its neighbours (Same), and everything else is serialised
// (Markup, which replaces the original bytes of its run).
// The content of an element the browser added (see EditedSpans::implied) comes among its parent's
// pieces, without tags of its own. An element of the content at load whose tags stay as they were
// while something inside it changed keeps its tags as written, with its content as pieces between
// them (Open, then its content's pieces, then Close), so that what nothing touched inside it keeps
// its bytes too.
struct EditPiece {
    enum class Kind { Markup, Keep, Same, Open, Close };
    Kind kind = Kind::Markup;
    int index = 0;      // Keep, Open: the element's index at load
    int subtreeEnd = 0; // Keep, Open: the index after its last descendant at load
    QString markup;
};

struct EditedElement {
    int index = 0;      // among the body content's elements at load, in document order; -1: the body
    int subtreeEnd = 0; // the index after its last descendant at load
    bool whole = false; // its start tag changed: Markup is the element; else its content
    QString markup;
    // Piecewise: its content is given as Pieces instead of Markup, so that what nothing touched
    // inside it keeps its bytes too; with Whole, StartTag is its start tag.
    bool piecewise = false;
    std::vector<EditPiece> pieces;
    QString startTag;
};

// Either bytes of the original, or markup that replaces the original bytes [From, To).
struct SplicePart {
    bool isMarkup = false;
    qsizetype from = 0;
    qsizetype to = 0;
    QString markup;
};

struct EditedSpan {
    qsizetype start = 0; // the bytes [start, end) of the original give way to the parts
    qsizetype end = 0;
    // The markup starts the content of a pre, textarea or listing with a line break, which the
    // parser takes away after the start tag, and the original content had none there: one more
    // goes in front of it. (One that the original had stays outside the span, as written.)
    bool leadingLineBreak = false;
    // The markup is the text content of an element that holds no tags (script, style, title, ...).
    bool textContent = false;
    std::vector<SplicePart> parts;
};

struct EditedSpans {
    bool placed = false;
    std::vector<EditedSpan> spans; // one per edit, when placed
    // When not placed: an edited element that cannot be placed for certain (the editor then gives
    // the element around it instead), an untouched element that cannot (the editor then gives its
    // markup), or an element the browser added that the original has no tags for (the editor then
    // gives its content in its place); all -1 when only the whole body can be rebuilt.
    int lift = -1;
    int noKeep = -1;
    int implied = -1;
};

// Source: the page; the body's content is [From, To). ElementNames: the browser's names of the
// content's elements at load. Edits: disjoint elements, in document order.
EditedSpans LocateEditedSpans(QByteArrayView source, qsizetype from, qsizetype to, const QStringList &elementNames,
                              const std::vector<EditedElement> &edits);
