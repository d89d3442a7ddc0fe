/*
 * Converts HTML text to XHTML with the HTML Tidy library and collects Tidy's reports as message
 * rows. ConvertToXhtml opens a TidySession, which owns the Tidy document and its input and output
 * buffers for the length of the call. It points Tidy's app data at the result's message list and
 * installs collectMessage, so each report becomes a row with a zero-based position and a picture
 * index. Options come from the option file when it exists, otherwise from fixed defaults. Any
 * document type in the output is then replaced with the XHTML 1.0 Strict one.
 */
#include "workspace/shell/XhtmlConversion.h"

#include <QFileInfo>

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>

namespace {

// Maps info to 0, warning and accessibility to 1, error and bad document to 2, fatal to 3 and
// config to 4. Any other level maps to 0.
int pictureOfLevel(TidyReportLevel level)
{
    switch (level) {
    case TidyInfo: return 0;
    case TidyWarning:
    case TidyAccess: return 1;
    case TidyError:
    case TidyBadDocument: return 2;
    case TidyFatal: return 3;
    case TidyConfig: return 4;
    default: return 0;
    }
}

// Returning no tells Tidy that the message has been handled, so Tidy does not print it itself.
Bool TIDY_CALL collectMessage(TidyMessage message)
{
    const TidyReportLevel level = tidyGetMessageLevel(message);
    // The summary and the advice paragraphs are not messages about the page.
    if (level >= TidyDialogueSummary)
        return no;
    // The app data was set to the result's message list in ConvertToXhtml, and this cast depends
    // on that.
    auto *messages = static_cast<QList<TidyMessageRow> *>(tidyGetAppData(tidyGetMessageDoc(message)));
    TidyMessageRow row;
    row.row = std::max(0, tidyGetMessageLine(message) - 1);
    row.column = std::max(0, tidyGetMessageColumn(message) - 1);
    row.text = QString::fromUtf8(tidyGetMessageDefault(message));
    row.picture = pictureOfLevel(level);
    messages->append(row);
    return no;
}

// Frees the library's document and buffers however the conversion ends.
class TidySession
{
public:
    // Both buffers are initialised before use, so the destructor can free them even if nothing was
    // ever written to them.
    TidySession()
        : doc(tidyCreate())
    {
        tidyBufInit(&input);
        tidyBufInit(&output);
    }
    ~TidySession()
    {
        tidyBufFree(&input);
        tidyBufFree(&output);
        tidyRelease(doc);
    }
    // Copying is disabled because two copies would release the same document and buffers twice.
    TidySession(const TidySession &) = delete;
    TidySession &operator=(const TidySession &) = delete;

    TidyDoc doc;
    TidyBuffer input;
    TidyBuffer output;
};

} // namespace

QByteArray XhtmlStrictDocumentType()
{
    return QByteArrayLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                             "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
}

// Only the first "<!DOCTYPE" is replaced, and the search is case-sensitive. For example, in
// "<!DOCTYPE html>\n<p>" start is 0 and end is 14, so 15 bytes are replaced. Text without the tag,
// or with no closing ">" after it, is returned unchanged.
QByteArray ReplaceDocumentType(const QByteArray &text)
{
    const qsizetype start = text.indexOf("<!DOCTYPE");
    if (start < 0)
        return text;
    const qsizetype end = text.indexOf('>', start);
    if (end < 0)
        return text;
    QByteArray result = text;
    result.replace(start, end - start + 1, XhtmlStrictDocumentType());
    return result;
}

XhtmlConversionResult ConvertToXhtml(const QByteArray &text, const QString &optionFile)
{
    XhtmlConversionResult result;
    TidySession tidy;
    tidySetAppData(tidy.doc, &result.messages);
    tidySetMessageCallback(tidy.doc, collectMessage);

    // When the option file is found it decides all of Tidy's options. The defaults below apply
    // only when it is missing.
    result.optionFileFound = QFileInfo(optionFile).isFile();
    if (result.optionFileFound) {
        tidyLoadConfig(tidy.doc, QFile::encodeName(optionFile).constData());
    } else {
        // The defaults are XHTML output, no generator meta tag and raw character encoding.
        tidyOptSetBool(tidy.doc, TidyXhtmlOut, yes);
        tidyOptSetBool(tidy.doc, TidyMark, no);
        tidySetCharEncoding(tidy.doc, "raw");
    }
    // The lower-case copy makes this check case-insensitive. Input without a document type is kept
    // without one.
    if (!text.toLower().contains("<!doctype"))
        tidyOptSetInt(tidy.doc, TidyDoctypeMode, TidyDoctypeOmit);

    // Empty input leaves the buffer empty. The const_cast is needed only because tidyBufAppend
    // takes a non-const pointer.
    if (!text.isEmpty())
        tidyBufAppend(&tidy.input, const_cast<char *>(text.constData()), static_cast<uint>(text.size()));
    // The library's own sequence; with errors in the page it writes nothing.
    int status = tidyParseBuffer(tidy.doc, &tidy.input);
    if (status >= 0)
        status = tidyCleanAndRepair(tidy.doc);
    if (status >= 0)
        status = tidyRunDiagnostics(tidy.doc);
    if (status >= 0)
        tidySaveBuffer(tidy.doc, &tidy.output);
    // converted is set only when Tidy wrote non-empty output. Otherwise the result keeps its
    // initial text and flags, with the collected messages.
    if (tidy.output.bp && tidy.output.size > 0) {
        result.converted = true;
        result.text = ReplaceDocumentType(
            QByteArray(reinterpret_cast<const char *>(tidy.output.bp), static_cast<qsizetype>(tidy.output.size)));
    }
    return result;
}
