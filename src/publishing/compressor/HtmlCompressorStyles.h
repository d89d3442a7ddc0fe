#pragma once
// What a page's own styles and scripts say that the compressor must respect. A page may style
// <strong> apart from <b>, or keep the blanks of an element with a white-space rule; then the
// tags, or the blanks, stay as they are. The survey errs on the safe side: a style sheet that
// cannot be read (a web address, a missing file) may say anything, and so counts as naming every
// element and keeping every blank.
#include <QByteArray>
#include <QString>

namespace CompressorStyles {

struct PageStyles {
    // Some style keeps blanks or line breaks (white-space: pre, pre-wrap, pre-line,
    // break-spaces), or a script sets white-space: white space in text must stay everywhere.
    bool keepsWhiteSpace = false;
    // A linked or imported style sheet could not be read.
    bool unknownSheet = false;
    QByteArray css;     // every style sheet and style attribute, lower case
    QByteArray scripts; // every script, lower case

    // True when a rule may pick out elements of that name (lower case), so that another element
    // in its place could look otherwise.
    bool cssMayName(const char *elementName) const;
    // True when a script names the element (lower case), as it would to find or make one.
    bool scriptsName(const char *elementName) const;
};

// The styles of the page: its style elements and style attributes, and the local style sheets it
// links or imports, found relative to pageFolder (none is read when pageFolder is empty).
PageStyles SurveyPageStyles(const QByteArray &page, const QString &pageFolder);

} // namespace CompressorStyles
