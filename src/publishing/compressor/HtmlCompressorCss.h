#pragma once
// Reads style sheets for what the compressor must respect: which elements a rule may show inline
// (so that the blanks beside them show), whether a rule may keep white space, and whether a rule
// picks out elements by their position among those of the same name. Whatever it cannot read
// with certainty counts against compressing.
#include <QByteArray>
#include <QSet>

namespace CompressorCss {

struct SheetFacts {
    // Some declaration keeps blanks or line breaks, or has a white-space value that cannot be
    // resolved here (a custom property, a function, a comment, an unknown word).
    bool keepsWhiteSpace = false;
    // A rule may show any element at all inline (its subject is no name, class or id), or cannot be read.
    bool anyElementMayBeInline = false;
    // The subjects of the rules that may show an element inline (display other than a block's),
    // lower case: by element name, by class, by id.
    QSet<QByteArray> inlineNames;
    QSet<QByteArray> inlineClasses;
    QSet<QByteArray> inlineIds;
    // A selector counts elements by name (:first-of-type, :nth-of-type, ...): renaming an element
    // changes which ones it picks.
    bool countsByName = false;
    // A selector depends on whether an element holds white space (:empty): white space between
    // two blocks is not nothing to it.
    bool seesEmptiness = false;
};

// Adds what the lower-case style sheet says.
void readSheet(const QByteArray &css, SheetFacts &facts);

// True when the lower-case declarations of a style attribute may show their element inline.
bool declarationsMayBeInline(const QByteArray &declarations);

// True when the lower-case text holds a white-space declaration that may keep blanks.
bool keepsWhiteSpace(const QByteArray &css);

} // namespace CompressorCss
