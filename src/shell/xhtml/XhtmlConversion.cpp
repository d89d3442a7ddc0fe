#include "shell/xhtml/XhtmlConversion.h"

#include "common/HtmlEntities.h"
#include "common/HtmlTokenizer.h"
#include "shell/xhtml/TidyLibrary.h"
#include "shell/xhtml/XhtmlContentCheck.h"

#include <QFileInfo>

#include <algorithm>

namespace {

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

// Where the messages of the conversion running on this thread go, and the functions to read them
// with: the library's message callback gets nothing but the message.
struct MessageSink {
    const TidyFunctions &tidy;
    QList<TidyMessageRow> &messages;
};
thread_local MessageSink *currentSink = nullptr;

Bool TIDY_CALL collectMessage(TidyMessage message)
{
    const TidyFunctions &tidy = currentSink->tidy;
    const TidyReportLevel level = tidy.getMessageLevel(message);
    // The summary and the advice paragraphs are not messages about the page.
    if (level >= TidyDialogueSummary)
        return no;
    TidyMessageRow row;
    row.row = std::max(0, tidy.getMessageLine(message) - 1);
    row.column = std::max(0, tidy.getMessageColumn(message) - 1);
    row.text = QString::fromUtf8(tidy.getMessageDefault(message));
    row.picture = pictureOfLevel(level);
    currentSink->messages.append(row);
    return no;
}

// Frees the library's document and buffers however the conversion ends; while it lasts, the
// document's messages go to Sink.
class TidySession
{
public:
    explicit TidySession(MessageSink &sink) : tidy(sink.tidy), doc(tidy.create())
    {
        currentSink = &sink;
        tidy.bufInit(&input);
        tidy.bufInit(&output);
        tidy.setMessageCallback(doc, collectMessage);
    }
    ~TidySession()
    {
        tidy.bufFree(&input);
        tidy.bufFree(&output);
        tidy.release(doc);
        currentSink = nullptr;
    }
    TidySession(const TidySession &) = delete;
    TidySession &operator=(const TidySession &) = delete;

    const TidyFunctions &tidy;
    TidyDoc doc;
    TidyBuffer input;
    TidyBuffer output;
};

// Options that keep what the page says, whatever the option file holds: references stay as
// written (decoding them into the raw output truncated every character above 255), the bytes pass
// through, empty elements and paragraphs stay, attribute values and tabs are not rewritten.
void setContentKeepingOptions(const TidyFunctions &tidy, TidyDoc doc)
{
    tidy.setCharEncoding(doc, "raw");
    tidy.optSetBool(doc, TidyPreserveEntities, yes);
    tidy.optSetBool(doc, TidyDropEmptyElems, no);
    tidy.optSetBool(doc, TidyDropEmptyParas, no);
    tidy.optSetBool(doc, TidyFixUri, no);
    tidy.optSetBool(doc, TidyLiteralAttribs, yes);
    tidy.optSetBool(doc, TidyKeepTabs, yes);
}

// The library keeps references as written (see setContentKeepingOptions), and with them every "&"
// that starts none, which XML does not allow: those in text and attribute values are written as
// &amp; first. Scripts and style sheets are left alone; the library wraps them as character data.
QByteArray quoteBareAmpersandsOfPage(const QByteArray &page)
{
    QByteArray result;
    HtmlTokenizer tokenizer(page);
    HtmlToken token;
    qsizetype copied = 0;
    const auto quote = [&](HtmlSpan span) {
        result += QByteArrayView(page).sliced(copied, span.offset - copied);
        result += HtmlEntities::quoteBareAmpersands(QByteArrayView(page).sliced(span.offset, span.length));
        copied = span.end();
    };
    while (tokenizer.next(token)) {
        if (token.kind == HtmlTokenKind::Text)
            quote(token.span);
        else if (token.isTag())
            for (const HtmlAttribute &attribute : token.attributes)
                if (attribute.hasValue && !attribute.isServerBlock)
                    quote(attribute.unquoted);
    }
    result += QByteArrayView(page).sliced(copied);
    return result;
}

// The text of every <textarea> is set aside before the conversion and put back after it byte for
// byte: the library would otherwise move markup written in it out as live elements.
class TextareaKeeper
{
public:
    QByteArray setAside(const QByteArray &page)
    {
        m_prefix = "keptTextarea";
        while (page.contains(m_prefix))
            m_prefix += 'x';
        QByteArray result;
        HtmlTokenizer tokenizer(page);
        HtmlToken token;
        qsizetype copied = 0;
        qsizetype textStart = -1;
        while (tokenizer.next(token)) {
            if (token.isStartTag("textarea") && !token.selfClosing) {
                textStart = token.span.end();
            } else if (token.isEndTag("textarea") && textStart >= 0) {
                result += QByteArrayView(page).sliced(copied, textStart - copied);
                result += marker(m_texts.size());
                m_texts.append(page.sliced(textStart, token.span.offset - textStart));
                copied = token.span.offset;
                textStart = -1;
            }
        }
        result += QByteArrayView(page).sliced(copied);
        return result;
    }

    // False when the converted page does not hold each marker exactly once.
    bool putBack(QByteArray &converted) const
    {
        for (qsizetype index = 0; index < m_texts.size(); ++index) {
            const QByteArray mark = marker(index);
            const qsizetype at = converted.indexOf(mark);
            if (at < 0 || converted.indexOf(mark, at + 1) >= 0)
                return false;
            converted.replace(at, mark.size(), m_texts.at(index));
        }
        return true;
    }

private:
    QByteArray marker(qsizetype index) const { return m_prefix + QByteArray::number(index) + 'k'; }

    QByteArray m_prefix;
    QList<QByteArray> m_texts;
};

// The library wraps the text of a <script> or <style> without a type in a bare CDATA section,
// which is a syntax error in the script and spoils the first rule of the style sheet; it is
// commented out as the library does for typed elements.
QByteArray commentOutBareCData(const QByteArray &page)
{
    QByteArray result;
    HtmlTokenizer tokenizer(page);
    HtmlToken token;
    qsizetype copied = 0;
    bool inStyle = false;
    while (tokenizer.next(token)) {
        if (token.kind == HtmlTokenKind::StartTag) {
            inStyle = token.hasName("style");
            continue;
        }
        if (token.kind != HtmlTokenKind::RawText)
            continue;
        const QByteArray text = page.sliced(token.span.offset, token.span.length);
        const QByteArray trimmed = text.trimmed();
        if (!trimmed.startsWith("<![CDATA[") || !trimmed.endsWith("]]>"))
            continue;
        const qsizetype open = token.span.offset + text.indexOf("<![CDATA[");
        const qsizetype close = token.span.offset + text.lastIndexOf("]]>");
        result += QByteArrayView(page).sliced(copied, open - copied);
        result += inStyle ? "/*<![CDATA[*/" : "//<![CDATA[";
        result += QByteArrayView(page).sliced(open + 9, close - open - 9);
        result += inStyle ? "/*]]>*/" : "//]]>";
        copied = close + 3;
    }
    result += QByteArrayView(page).sliced(copied);
    return result;
}

} // namespace

QByteArray XhtmlStrictDocumentType()
{
    return QByteArrayLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                             "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
}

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
    return ConvertToXhtml(text, optionFile, TidyLibrary::System());
}

XhtmlConversionResult ConvertToXhtml(const QByteArray &pageText, const QString &optionFile, TidyLibrary &library)
{
    // A UTF-8 byte order mark would make the library read the page as UTF-8 and write it as raw
    // bytes, which cuts every character above 255: the mark is set aside and comes back in front.
    static const QByteArray byteOrderMark = QByteArrayLiteral("\xef\xbb\xbf");
    const bool marked = pageText.startsWith(byteOrderMark);
    const QByteArray text = marked ? pageText.sliced(byteOrderMark.size()) : pageText;
    XhtmlConversionResult result;
    result.optionFileFound = QFileInfo(optionFile).isFile();
    const TidyFunctions *functions = library.Functions();
    if (!functions) {
        TidyMessageRow row;
        row.text = library.ErrorString();
        row.picture = pictureOfLevel(TidyFatal);
        result.messages.append(row);
        return result;
    }
    const TidyFunctions &tidy = *functions;
    MessageSink sink{tidy, result.messages};
    TidySession session(sink);

    if (result.optionFileFound) {
        tidy.loadConfig(session.doc, QFile::encodeName(optionFile).constData());
    } else {
        tidy.optSetBool(session.doc, TidyXhtmlOut, yes);
        tidy.optSetBool(session.doc, TidyMark, no);
    }
    setContentKeepingOptions(tidy, session.doc);
    if (!text.toLower().contains("<!doctype"))
        tidy.optSetInt(session.doc, TidyDoctypeMode, TidyDoctypeOmit);

    TextareaKeeper textareas;
    QByteArray input = textareas.setAside(quoteBareAmpersandsOfPage(text));
    if (!input.isEmpty())
        tidy.bufAppend(&session.input, input.data(), static_cast<uint>(input.size()));
    // The library's own sequence; with errors in the page it writes nothing.
    int status = tidy.parseBuffer(session.doc, &session.input);
    if (status >= 0)
        status = tidy.cleanAndRepair(session.doc);
    if (status >= 0)
        status = tidy.runDiagnostics(session.doc);
    if (status >= 0)
        tidy.saveBuffer(session.doc, &session.output);
    if (!session.output.bp || session.output.size == 0)
        return result;
    QByteArray converted(reinterpret_cast<const char *>(session.output.bp),
                         static_cast<qsizetype>(session.output.size));
    // The library discards what it finds out of place (a label and a list inside a datalist, say)
    // with no more than a warning; a page that loses content is left as it is.
    if (const QString dropped = DroppedContent(input, converted); !dropped.isEmpty()) {
        TidyMessageRow row;
        row.text = dropped;
        row.picture = 2;
        result.messages.append(row);
        return result;
    }
    if (!textareas.putBack(converted)) {
        TidyMessageRow row;
        row.text = QStringLiteral("The text of a <textarea> element could not be kept; the page was not converted.");
        row.picture = 2;
        result.messages.append(row);
        return result;
    }
    result.converted = true;
    result.text = (marked ? byteOrderMark : QByteArray()) + ReplaceDocumentType(commentOutBareCData(converted));
    return result;
}
