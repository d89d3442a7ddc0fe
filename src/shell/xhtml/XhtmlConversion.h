#pragma once
// Converting a page to XHTML with the HTML Tidy library and the option file "XHTML.tdy". The
// bytes of the page pass through unchanged where Tidy does not rewrite markup, but for each "&"
// that stands for itself, which is written &amp; as XML wants it.
#include "common/TidyMessageRow.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TidyLibrary;

struct XhtmlConversionResult {
    bool optionFileFound = false;
    // Tidy produced a document that keeps the page's content. Without one (errors that stop it,
    // or text, elements or form controls it would drop) Text is empty and the page must be left
    // as it is; the messages tell why.
    bool converted = false;
    QByteArray text;
    QList<TidyMessageRow> messages;
};

// "<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">"
QByteArray XhtmlStrictDocumentType();
// Replaces the first "<!DOCTYPE" up to the first ">" after it (both case-sensitive) by the XHTML
// 1.0 Strict declaration; a text without "<!DOCTYPE" comes back unchanged.
QByteArray ReplaceDocumentType(const QByteArray &text);

// Parses, cleans, repairs and diagnoses the text and writes it as XHTML with its document type
// replaced as above. The options come from OptionFile; when it does not exist, the few options
// that make the result XHTML with every byte kept are used instead (optionFileFound false). A
// text without a document type gets none.
XhtmlConversionResult ConvertToXhtml(const QByteArray &text, const QString &optionFile);
// The same with the given library; without it, nothing is converted and the one message says why.
XhtmlConversionResult ConvertToXhtml(const QByteArray &text, const QString &optionFile, TidyLibrary &library);
