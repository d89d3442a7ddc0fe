#pragma once
// What a page's own styles and scripts say that the compressor must respect. A page may style
// <strong> apart from <b>, show list items inline (so the blanks between them show), or keep the
// blanks of an element with a white-space rule; then the tags, or the blanks, stay as they are.
// The survey errs on the safe side: a style sheet or script the page links that cannot be read (a
// web address, a missing file) may do anything, and then the page is left as it is.
#include "publishing/compressor/HtmlCompressorPasses.h"

#include <QByteArray>
#include <QString>

namespace CompressorStyles {

struct PageStyles {
    // A linked or imported style sheet, or a linked script, could not be read.
    bool unknownResource = false;
    // What the styles say about the white space in text.
    CompressorPasses::TextLayout layout;
    // The page runs scripts (script elements, event handler attributes, javascript: addresses).
    bool hasScripts = false;
    // A selector counts elements by name (:first-of-type and the like).
    bool countsByName = false;
    QByteArray css;     // every style sheet and style attribute, lower case
    QByteArray scripts; // every script, lower case

    // True when the page may tell an element of the one name (lower case) from one of the other:
    // a rule names either, a selector counts elements by name, or a script runs, which can look
    // at any element's name.
    bool tellsApart(const char *name, const char *otherName) const;
};

// The styles of the page: its style elements and style attributes, the local style sheets it
// links or imports and the local scripts it links, found relative to pageFolder (none is read
// when pageFolder is empty).
PageStyles SurveyPageStyles(const QByteArray &page, const QString &pageFolder);

} // namespace CompressorStyles
