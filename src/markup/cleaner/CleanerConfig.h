#pragma once
// The option file "clncnfg.dat" of the code cleaner, built from the choices of its dialog: one
// tidy option a line, "name: value", lines ended by CR LF.
#include "common/PageCharset.h"

#include <QByteArray>
#include <QString>

enum class CleanerIndent { Auto, Yes, No };
enum class CleanerDocType { Omit, Auto, Strict, Loose };
enum class CleanerEncoding { Raw, Ascii, Latin1, Utf8, Iso2022 };

// The dialog's choices; the defaults are the dialog's state when it opens.
struct CleanerOptions {
    QString wrap = QStringLiteral("66"); // edits are written as typed
    QString tabSize = QStringLiteral("2");
    CleanerIndent indent = CleanerIndent::No;
    QString indentSpaces = QStringLiteral("2");
    bool indentAttributes = false;
    bool wrapAttributes = false;
    bool wrapScriptLiterals = false;
    CleanerDocType docType = CleanerDocType::Omit;
    CleanerEncoding encoding = CleanerEncoding::Ascii;
    bool numericEntities = false;
    bool quoteMarks = true;
    bool quoteNbsp = true;
    bool quoteAmpersand = true;
    bool breakBeforeBr = false;
    bool fixBackslash = true;
    bool uppercaseTags = false;
    bool uppercaseAttributes = false;
    bool cleanCss = false;
    bool dropFontTags = false;
    bool fixBadComments = false;
    bool hideEndTags = false;
    bool wrapAsp = false;
    bool wrapJste = false;
    bool wrapPhp = false;
    bool inputXml = false;
    bool outputXml = false;
    bool addXmlPi = false;
    bool outputXhtml = false;
};

// True for a page whose text is UTF-8: the page's encoding (Charset, the one the document was
// opened with; by default the one its bytes give, PageCharset::ForPage) is UTF-8, it either
// declares UTF-8 or holds characters beyond ASCII, and the cleaning program can read it as such
// (no invalid sequence). Such a page is read and written as UTF-8 whatever encoding the dialog
// names, so that its characters come back as the same bytes.
bool IsUtf8Document(const QByteArray &text);
bool IsUtf8Document(const QByteArray &text, const PageCharset &charset);

// True for a page that the cleaning program gets as UTF-8, whatever encoding the dialog names, and
// whose cleaned text comes back in the page's own charset (Charset, the one it was opened with), a
// character the charset cannot hold as a numeric reference: a UTF-8 document as above, or a page in
// another charset that holds characters beyond ASCII or declares a charset other than US-ASCII, and
// whose bytes all read in it. Its charset declaration comes back as it was written, though the
// cleaning program names UTF-8 there.
bool CleansInOwnCharset(const QByteArray &text, const PageCharset &charset);

// The 40 option lines in their fixed order, then, for a page handed over as UTF-8, the input and
// output encoding.
QByteArray BuildCleanerConfig(const CleanerOptions &options, bool utf8Document);
