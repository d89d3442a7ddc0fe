/*
 * Keeps a page as a list of byte lines and scans it with plain text rules. Loading by SetList or
 * LoadFromStream ends with StripComments, which joins the lines with CR LF, cuts the comments out
 * and splits the result again, so a comment spanning lines merges them. The two scans,
 * ListAttributeTags and ExtractAttributes, read that joined text and add what they find to the
 * caller's list.
 */
#include "common/HtmlParser.h"

#include <QIODevice>

namespace {

// Lines are joined with CR LF whatever break ended them on input.
const QByteArray lineBreak = "\r\n";

QList<QByteArray> splitLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines << text.mid(start, end - start);
        // CR LF, lone CR and lone LF each end one line, so "a\n\rb" gives "a", "" and "b"; a break
        // at the end adds no empty last line, and empty text gives no lines.
        if (end < text.size() && text[end] == '\r')
            ++end;
        if (end < text.size() && text[end] == '\n')
            ++end;
        start = end;
    }
    return lines;
}

bool endsAttributeName(char c)
{
    // Only these four bytes end a name scanned backwards from "="; a tab or ">" does not.
    return c == '\n' || c == '\r' || c == ' ' || c == '<';
}
bool endsQuotedValue(char c)
{
    return c == '"' || c == '\n' || c == '\r';
}
bool endsPlainValue(char c)
{
    return c == ' ' || c == '>' || c == '\n' || c == '\r';
}

QByteArray withoutLeadingBlanks(const QByteArray &text)
{
    qsizetype start = 0;
    // Control bytes count as blanks too; the unsigned cast keeps bytes above 127 from being taken
    // for them.
    while (start < text.size() && static_cast<unsigned char>(text[start]) <= ' ')
        ++start;
    return text.mid(start);
}

} // namespace

void THtmlParser::SetList(const QList<QByteArray> &lines)
{
    m_lines = lines;
    StripComments();
}

void THtmlParser::LoadFromStream(QIODevice &stream)
{
    m_lines = splitLines(stream.readAll());
    StripComments();
}

QByteArray THtmlParser::joinedText() const
{
    return m_lines.join(lineBreak);
}

void THtmlParser::setText(const QByteArray &text)
{
    m_lines = splitLines(text);
}

void THtmlParser::StripComments()
{
    const QByteArray text = joinedText();
    // Without any "<!--" the lines stay exactly as given, not rejoined and split again.
    if (!text.contains("<!--"))
        return;
    // Removing a comment can join the bytes around it into a new "<!--", which starts a comment
    // too; so the kept bytes are checked as they grow rather than the input alone.
    QByteArray kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        kept += text[i];
        if (!kept.endsWith("<!--"))
            continue;
        kept.chop(4);
        // The search for "-->" starts after the "<!--", so "<!-->" does not close itself and
        // "<!---->" is the shortest comment.
        const qsizetype close = text.indexOf("-->", i + 1);
        if (close < 0)
            break;
        // Lands on the ">" of "-->"; the loop's ++i resumes after it.
        i = close + 2;
    }
    setText(kept);
}

void THtmlParser::ListAttributeTags(QList<QByteArray> &result) const
{
    const QByteArray text = joinedText();
    QByteArray buffer;
    for (const char c : text) {
        if (c == '<') {
            // A "<" always starts over, so "<a <b=c>" lists only "<b=c>", and text between tags is
            // discarded here.
            buffer = "<";
        } else if (c == '>') {
            // Text with no "<" before a ">" is tested too: "x=1>" at the start is listed as
            // "x=1>".
            if (buffer.contains('='))
                result << buffer + '>';
            buffer.clear();
        } else {
            buffer += c;
        }
    }
    if (!buffer.isEmpty())
        result << buffer;
}

void THtmlParser::ExtractAttributes(const QByteArray &name, bool withNames, QList<QByteArray> &result,
                                    const QByteArray &text) const
{
    // Leading blanks are dropped only from the lines, never from a given Text.
    const QByteArray work = text.isEmpty() ? withoutLeadingBlanks(joinedText()) : text;
    if (work.isEmpty()) {
        result.clear();
        return;
    }
    const QByteArray wantedName = name.toLower();
    const qsizetype size = work.size();
    qsizetype rest = 0; // the scan has consumed everything before this index
    for (qsizetype equals = work.indexOf('=', rest); equals >= 0; equals = work.indexOf('=', rest)) {
        // Blanks around the "=" do not count.
        qsizetype nameEnd = equals;
        while (nameEnd > rest && work[nameEnd - 1] == ' ')
            --nameEnd;
        qsizetype nameStart = nameEnd;
        // For `<a href = "x.htm">` the name scan stops at the blank before "href", the value
        // starts after the quote and ends before the closing one, giving "href" and "x.htm".
        while (nameStart > rest && !endsAttributeName(work[nameStart - 1]))
            --nameStart;
        qsizetype valueStart = equals + 1;
        while (valueStart < size && work[valueStart] == ' ')
            ++valueStart;

        const bool quoted = valueStart < size && work[valueStart] == '"';
        if (quoted)
            ++valueStart;
        qsizetype valueEnd = valueStart;
        while (valueEnd < size && !(quoted ? endsQuotedValue(work[valueEnd]) : endsPlainValue(work[valueEnd])))
            ++valueEnd;

        const QByteArray attributeName = work.mid(nameStart, nameEnd - nameStart);
        if (wantedName.isEmpty() || attributeName.toLower() == wantedName) {
            const QByteArray value = work.mid(valueStart, valueEnd - valueStart);
            result << (withNames ? attributeName + '=' + value : value);
        }
        // Skipping the ending byte and the whole value means an "=" inside a value already read
        // starts no attribute: "a=b=c" reads "b=c".
        rest = valueEnd + 1; // past the byte that ended the value
    }
}
