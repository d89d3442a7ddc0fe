#include "common/HtmlTagCase.h"

#include "common/HtmlTextElements.h"
#include "common/HtmlTokenizer.h"

namespace {

// ASCII letters only: names are bytes of any encoding and other bytes stay as they are.
void appendCased(QByteArray &out, QByteArrayView name, bool lower)
{
    // A server block written into a name is code, not a name.
    if (name.contains('<')) {
        out.append(name);
        return;
    }
    for (const char c : name) {
        if (lower && c >= 'A' && c <= 'Z')
            out.append(char(c + ('a' - 'A')));
        else if (!lower && c >= 'a' && c <= 'z')
            out.append(char(c - ('a' - 'A')));
        else
            out.append(c);
    }
}

void appendTag(QByteArray &out, const HtmlToken &token, bool lowerTags, bool lowerAttributes)
{
    qsizetype copied = token.span.offset;
    const auto copyTo = [&](qsizetype offset) {
        out.append(token.source.sliced(copied, offset - copied));
        copied = offset;
    };
    copyTo(token.name.offset);
    appendCased(out, token.tagName(), lowerTags);
    copied = token.name.end();
    for (const HtmlAttribute &attribute : token.attributes) {
        if (attribute.isServerBlock)
            continue;
        copyTo(attribute.name.offset);
        appendCased(out, token.bytes(attribute.name), lowerAttributes);
        copied = attribute.name.end();
        if (!attribute.hasValue || attribute.quote != 0 || attribute.unquoted.isEmpty())
            continue;
        copyTo(attribute.value.offset);
        const QByteArrayView value = token.bytes(attribute.value);
        const char quote = value.contains('"') ? '\'' : '"';
        if (quote == '\'' && value.contains('\'')) {
            out.append(value); // neither quote can enclose it; left as written
        } else {
            out.append(quote);
            out.append(value);
            out.append(quote);
        }
        copied = attribute.value.end();
    }
    copyTo(token.span.end());
}

} // namespace

bool ConvertTagCase(bool lowerTags, bool lowerAttributes, QByteArray &result, const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    QByteArray out;
    out.reserve(text.size() + text.size() / 32);
    HtmlTokenizer tokenizer(text);
    HtmlToken token;
    // Inside textarea, title, xmp and plaintext everything up to the element's end tag is text,
    // even what looks like a tag: its case is what the page shows.
    HtmlTextElements textElements(HtmlTextElements::Kind::ShownAsText);
    while (tokenizer.next(token)) {
        if (!textElements.IsText(token) && token.isTag() && token.complete)
            appendTag(out, token, lowerTags, lowerAttributes);
        else
            out.append(token.text());
    }
    result = out;
    return true;
}
