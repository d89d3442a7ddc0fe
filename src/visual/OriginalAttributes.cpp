/*
 * Merges a rebuilt start tag with the original one. Both are tokenized and their attribute names
 * compared, then the output takes the original's tag name, spacing and closing bytes, with each
 * attribute either copied as written or taken from the rebuilt tag. When either tag cannot be
 * read, the tag names differ, or the shared attributes come in another order, the rebuilt bytes
 * come back unchanged.
 */
#include "visual/OriginalAttributes.h"

#include "common/HtmlTokenizer.h"

#include <optional>

namespace {

// The start tag that opens Bytes, with its attributes' names in lower case; none when Bytes does
// not open with a complete start tag whose attributes can be told apart.
struct OpeningTag {
    HtmlToken token;
    std::vector<QByteArray> names;
};

// Gives up on a first token that is not a complete start tag at offset 0, on any server block
// among the attributes, or on a name that repeats after lowering its case.
std::optional<OpeningTag> openingTagOf(QByteArrayView bytes)
{
    HtmlTokenizer tokenizer(bytes);
    OpeningTag tag;
    if (!tokenizer.next(tag.token) || tag.token.kind != HtmlTokenKind::StartTag || !tag.token.complete
        || tag.token.span.offset != 0)
        return std::nullopt;
    for (const HtmlAttribute &attribute : tag.token.attributes) {
        if (attribute.isServerBlock)
            return std::nullopt;
        QByteArray name = HtmlTokenizer::toLower(tag.token.bytes(attribute.name));
        for (const QByteArray &earlier : tag.names)
            if (earlier == name)
                return std::nullopt; // the browser keeps the first: which one is meant cannot be told here
        tag.names.push_back(std::move(name));
    }
    return tag;
}

int indexOfName(const std::vector<QByteArray> &names, const QByteArray &name)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return int(i);
    return -1;
}

} // namespace

QByteArray WithOriginalAttributes(const QByteArray &rebuilt, QByteArrayView original)
{
    const std::optional<OpeningTag> now = openingTagOf(rebuilt);
    // The original is only tokenized when the rebuilt tag could be read.
    const std::optional<OpeningTag> was = now ? openingTagOf(original) : std::nullopt;
    if (!now || !was || HtmlTokenizer::toLower(now->token.tagName()) != HtmlTokenizer::toLower(was->token.tagName()))
        return rebuilt;
    const HtmlToken &rebuiltTag = now->token;
    const HtmlToken &originalTag = was->token;
    // The attributes both have, in the same order in both.
    int lastMatched = -1;
    for (const QByteArray &name : now->names) {
        const int at = indexOfName(was->names, name);
        if (at < 0)
            continue;
        // Each shared name must sit later in the original than the one before it. For example,
        // rebuilt b, a against original a, b gives positions 1 then 0, so the rebuilt tag stands.
        if (at < lastMatched)
            return rebuilt;
        lastMatched = at;
    }
    // Begins with the original bytes up to the end of the tag name, so the name keeps its
    // spelling.
    QByteArray out = original.first(originalTag.name.end()).toByteArray();
    for (size_t i = 0; i < rebuiltTag.attributes.size(); ++i) {
        const HtmlAttribute &attribute = rebuiltTag.attributes[i];
        const int at = indexOfName(was->names, now->names[i]);
        if (at < 0) {
            out += ' ';
            out += rebuiltTag.bytes(attribute.span());
            continue;
        }
        const HtmlAttribute &written = originalTag.attributes[size_t(at)];
        // The white space before a kept attribute is copied from the end of the attribute before
        // it in the original, or from the end of the tag name, so the original spacing comes
        // along.
        const qsizetype spaceFrom = at == 0 ? originalTag.name.end() : originalTag.attributes[size_t(at - 1)].span().end();
        out += original.sliced(spaceFrom, written.name.offset - spaceFrom);
        // Compares only the unquoted value bytes, so a change of quoting alone still keeps the
        // original's spelling.
        const bool same = originalTag.bytes(written.unquoted) == rebuiltTag.bytes(attribute.unquoted);
        out += same ? originalTag.bytes(written.span()) : rebuiltTag.bytes(attribute.span());
    }
    // The original's bytes after its last attribute up to the tag's end, then everything the
    // rebuilt markup holds after its own tag.
    const qsizetype tailFrom =
        originalTag.attributes.empty() ? originalTag.name.end() : originalTag.attributes.back().span().end();
    out += original.sliced(tailFrom, originalTag.span.end() - tailFrom);
    out += QByteArrayView(rebuilt).sliced(rebuiltTag.span.end());
    return out;
}
