/*
 * Converts an area's status text to and from the onmouseover script window.status='...'; return
 * true. Assignment escapes every byte that would end or break the single-quoted string and copies
 * the server blocks found by HtmlTokenizer::serverBlocks unchanged. ExtractStatusText walks the
 * value the same way in reverse: it unescapes, copies blocks whole and refuses anything that is
 * not one plain assignment.
 */
#include "imagemap/StatusScript.h"

#include "common/HtmlTokenizer.h"

#include <vector>

namespace StatusScript {

namespace {

constexpr QByteArrayView Assign("window.status='");
constexpr QByteArrayView Status("window.status");

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char Unescaped(char c)
{
    switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return c;
    }
}

} // namespace

QByteArray Assignment(QByteArrayView statusText)
{
    QByteArray script(Assign.toByteArray());
    const std::vector<HtmlSpan> blocks = HtmlTokenizer::serverBlocks(statusText);
    auto block = blocks.cbegin();
    for (qsizetype i = 0; i < statusText.size(); ++i) {
        if (block != blocks.cend() && block->offset == i) {
            script += statusText.sliced(block->offset, block->length);
            // Moves i to the block's last byte, so the loop's ++i resumes right after the block.
            // The blocks are walked in order with a single iterator.
            i = block->end() - 1;
            ++block;
            continue;
        }
        switch (const char c = statusText[i]) {
        case '\\': script += "\\\\"; break;
        case '\'': script += "\\'"; break;
        case '\r': script += "\\r"; break;
        case '\n': script += "\\n"; break;
        default: script += c;
        }
    }
    return script + "'; return true";
}

QByteArray ExtractStatusText(const QByteArray &Value)
{
    if (!HtmlTokenizer::equalsIgnoreCase(QByteArrayView(Value).first(qMin(Value.size(), Assign.size())), Assign))
        return Value;
    const std::vector<HtmlSpan> blocks = HtmlTokenizer::serverBlocks(Value);
    auto block = blocks.cbegin();
    QByteArray text;
    qsizetype i = Assign.size();
    for (;; ++i) {
        // A string with no closing apostrophe gives an empty text.
        if (i >= Value.size())
            return {}; // the string never ends
        // Skips blocks that end before i, such as ones lying within the prefix, so that only a
        // block starting at i is copied.
        while (block != blocks.cend() && block->end() <= i)
            ++block;
        if (block != blocks.cend() && block->offset == i) {
            text += QByteArrayView(Value).sliced(block->offset, block->length);
            i = block->end() - 1;
            continue;
        }
        const char c = Value[i];
        if (c == '\'')
            break;
        // A backslash that is the value's last byte is kept as it is.
        if (c == '\\' && i + 1 < Value.size())
            text += Unescaped(Value[++i]);
        else
            text += c;
    }
    // After the closing apostrophe, only blanks and then ";" or the end are accepted.
    // "window.status='Hi'; return true" gives Hi, while "window.status='Hi'+x" gives nothing.
    for (++i; i < Value.size() && IsBlank(Value[i]); ++i) {
    }
    if (i < Value.size() && Value[i] != ';')
        return {}; // more script follows the string: not a plain status assignment
    if (HtmlTokenizer::toLower(text).contains(Status))
        return {};
    return text;
}

} // namespace StatusScript
