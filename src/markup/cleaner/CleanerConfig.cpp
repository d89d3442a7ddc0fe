/*
 * Turns the cleaner dialog's choices into the text of tidy's option file, and classifies a page by
 * its bytes and charset. The enum helpers map each choice to tidy's value word. IsUtf8Document and
 * CleansInOwnCharset decide whether a page goes over as UTF-8, and BuildCleanerConfig takes such a
 * flag as utf8Document to add the two encoding lines.
 */
#include "markup/cleaner/CleanerConfig.h"

#include "common/PageCharset.h"

#include <QList>

#include <algorithm>

namespace {

QByteArray yesNo(bool on)
{
    return on ? QByteArrayLiteral("yes") : QByteArrayLiteral("no");
}

// Each switch lets its last value fall through to the return after it, so that value and any value
// outside the enumeration give the same word: an unknown indent gives "no".
QByteArray indentValue(CleanerIndent indent)
{
    switch (indent) {
    case CleanerIndent::Auto: return "auto";
    case CleanerIndent::Yes: return "yes";
    case CleanerIndent::No: break;
    }
    return "no";
}

QByteArray docTypeValue(CleanerDocType docType)
{
    switch (docType) {
    case CleanerDocType::Auto: return "auto";
    case CleanerDocType::Strict: return "strict";
    case CleanerDocType::Loose: return "loose";
    case CleanerDocType::Omit: break;
    }
    return "omit";
}

QByteArray encodingValue(CleanerEncoding encoding)
{
    switch (encoding) {
    case CleanerEncoding::Raw: return "raw";
    case CleanerEncoding::Latin1: return "latin1";
    case CleanerEncoding::Utf8: return "utf8";
    case CleanerEncoding::Iso2022: return "iso2022";
    case CleanerEncoding::Ascii: break;
    }
    return "ascii";
}

// An option the cleaning program no longer has: kept in its place as a comment line, so the file
// still says what the dialog asked for.
QByteArray withdrawn(const QByteArray &line)
{
    return "// " + line + " (not an option of tidy 5)";
}

} // namespace

bool IsUtf8Document(const QByteArray &text)
{
    return IsUtf8Document(text, PageCharset::ForPage(text));
}

bool IsUtf8Document(const QByteArray &text, const PageCharset &charset)
{
    // Only a UTF-8 charset whose bytes are valid UTF-8 qualifies. Then a declared "utf-8" is
    // enough; otherwise one byte above 127 is needed. "café" in UTF-8 holds 0xC3 and passes, while
    // a plain "<p>abc</p>" without that declaration gives false.
    if (charset.kind() != PageCharset::Kind::Utf8 || !IsValidUtf8(text))
        return false;
    if (PageCharset::DeclaredName(text) == "utf-8")
        return true;
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 127)
            return true;
    return false;
}

bool CleansInOwnCharset(const QByteArray &text, const PageCharset &charset)
{
    if (charset.kind() == PageCharset::Kind::Utf8)
        return IsUtf8Document(text, charset);
    // A byte the charset cannot read would reach the cleaning program as no UTF-8 at all.
    if (!IsValidUtf8(charset.toProgramText(text)))
        return false;
    // Any declared charset counts unless it is empty or one of the three ASCII names. A pure-ASCII
    // page declaring "iso-8859-1" is cleaned in its own charset; one declaring "us-ascii" only if
    // a byte is above 127.
    const QByteArray declared = PageCharset::DeclaredName(text);
    if (!declared.isEmpty() && declared != "us-ascii" && declared != "ascii" && declared != "ansi_x3.4-1968")
        return true;
    return std::any_of(text.cbegin(), text.cend(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

// With the default options the file carries, among others, "wrap: 66", "indent: no", "doctype:
// omit" and "char-encoding: ascii". A withdrawn option becomes a line such as "// drop-font-tags:
// no" followed by the note.
QByteArray BuildCleanerConfig(const CleanerOptions &o, bool utf8Document)
{
    // "quite" is not tidy's "quiet" and is meant so: tidy ignores it and writes its summary to the log.
    // "hide-endtags" and "add-xml-pi" are called "omit-optional-tags" and "add-xml-decl" now.
    const QList<QByteArray> lines = {
        "quite: yes",
        "write-back: yes",
        "error-file: error.log",
        "show-warnings: yes",
        "tidy-mark: no",
        "markup: yes",
        "omit-optional-tags: " + yesNo(o.hideEndTags),
        "word-2000: no",
        "logical-emphasis: no",
        "drop-empty-paras: no",
        "enclose-text: no",
        "keep-time: no",
        withdrawn("split: no"),
        "wrap: " + o.wrap.toUtf8(),
        "wrap-attributes: " + yesNo(o.wrapAttributes),
        "wrap-script-literals: " + yesNo(o.wrapScriptLiterals),
        "tab-size: " + o.tabSize.toUtf8(),
        "indent: " + indentValue(o.indent),
        "indent-spaces: " + o.indentSpaces.toUtf8(),
        "indent-attributes: " + yesNo(o.indentAttributes),
        "doctype: " + docTypeValue(o.docType),
        "char-encoding: " + encodingValue(o.encoding),
        "numeric-entities: " + yesNo(o.numericEntities),
        "quote-marks: " + yesNo(o.quoteMarks),
        "quote-nbsp: " + yesNo(o.quoteNbsp),
        "quote-ampersand: " + yesNo(o.quoteAmpersand),
        "break-before-br: " + yesNo(o.breakBeforeBr),
        "fix-backslash: " + yesNo(o.fixBackslash),
        "uppercase-tags: " + yesNo(o.uppercaseTags),
        "uppercase-attributes: " + yesNo(o.uppercaseAttributes),
        "clean: " + yesNo(o.cleanCss),
        withdrawn("drop-font-tags: " + yesNo(o.dropFontTags)),
        "fix-bad-comments: " + yesNo(o.fixBadComments),
        "wrap-asp: " + yesNo(o.wrapAsp),
        "wrap-jste: " + yesNo(o.wrapJste),
        "wrap-php: " + yesNo(o.wrapPhp),
        "input-xml: " + yesNo(o.inputXml),
        "output-xml: " + yesNo(o.outputXml),
        "add-xml-decl: " + yesNo(o.addXmlPi),
        "output-xhtml: " + yesNo(o.outputXhtml),
    };
    QByteArray file;
    // Every line, the last included, ends with CR LF, so the encoding lines can be appended
    // straight after.
    for (const QByteArray &line : lines)
        file += line + "\r\n";
    // These come after "char-encoding", which sets both directions, so that they win.
    if (utf8Document)
        file += "input-encoding: utf8\r\noutput-encoding: utf8\r\n";
    return file;
}
