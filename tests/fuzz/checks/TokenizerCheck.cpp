// The byte tokenizer: the tokens cover the input exactly, one after the other; every part of a
// token lies inside it, attributes in source order; each kind of token starts (and, when complete,
// ends) with its own delimiters; the server blocks found in a text are closed and in order.
#include "FuzzChecks.h"

#include "common/HtmlTokenizer.h"

namespace FuzzChecks {

namespace {

// A negative length fails; a zero-length part passes anywhere within the whole, even at its very
// end (whole at offset 4 with length 3 holds a part at 7 with length 0).
bool inside(HtmlSpan part, HtmlSpan whole)
{
    return part.length >= 0 && part.offset >= whole.offset && part.end() <= whole.end();
}

struct Delimiters {
    QByteArrayView open;
    QByteArrayView close;
};

// Text and RawText get empty delimiters, and every view starts and ends with an empty view, so
// those kinds pass the delimiter tests without any check.
Delimiters delimitersOf(HtmlTokenKind kind)
{
    switch (kind) {
    case HtmlTokenKind::StartTag: return {"<", ">"};
    case HtmlTokenKind::EndTag: return {"</", ">"};
    case HtmlTokenKind::Comment: return {"<!--", "-->"};
    case HtmlTokenKind::Declaration: return {"<!", ">"};
    case HtmlTokenKind::CData: return {"<![CDATA[", "]]>"};
    case HtmlTokenKind::PhpBlock: return {"<?", "?>"};
    case HtmlTokenKind::AspBlock: return {"<%", "%>"};
    case HtmlTokenKind::ServerInclude: return {"<!--#", "-->"};
    case HtmlTokenKind::Text:
    case HtmlTokenKind::RawText: break;
    }
    return {};
}

// The server blocks found in a text: closed, in order, not overlapping.
QString serverBlocksViolation(QByteArrayView text)
{
    // Each block must start at or after the end of the one before it, have a positive length and
    // end inside the text.
    qsizetype previousEnd = 0;
    for (const HtmlSpan &block : HtmlTokenizer::serverBlocks(text)) {
        if (block.offset < previousEnd || block.length <= 0 || block.end() > text.size())
            return QStringLiteral("server blocks out of order or outside the text at %1").arg(block.offset);
        const QByteArrayView bytes = text.sliced(block.offset, block.length);
        // The opener and closer must be of the same kind: "<?x" fails, and so does "<?x%>".
        const bool closed = (bytes.startsWith("<?") && bytes.endsWith("?>"))
                            || (bytes.startsWith("<%") && bytes.endsWith("%>"))
                            || (bytes.startsWith("<!--#") && bytes.endsWith("-->"));
        if (!closed)
            return QStringLiteral("a server block that is not closed at %1").arg(block.offset);
        previousEnd = block.end();
    }
    return {};
}

QString tokenViolation(const HtmlToken &token)
{
    if (!inside(token.name, token.span) || !inside(token.content, token.span))
        return QStringLiteral("a name or content outside its token");
    // Starting at the token's offset lets the first attribute stand anywhere in the token; each
    // later name must start at or after the end of the previous attribute's span.
    qsizetype attributeEnd = token.span.offset;
    for (const HtmlAttribute &attribute : token.attributes) {
        if (!inside(attribute.name, token.span))
            return QStringLiteral("an attribute outside its tag");
        if (attribute.hasValue
            && (!inside(attribute.value, token.span) || !inside(attribute.unquoted, attribute.value)))
            return QStringLiteral("an attribute value outside its tag");
        if (attribute.name.offset < attributeEnd)
            return QStringLiteral("attributes out of order or overlapping");
        attributeEnd = attribute.span().end();
        // Values are searched for server blocks as their readers hold them: copies, an empty one
        // without any data.
        if (QString wrong = serverBlocksViolation(token.attributeValue(attribute).toByteArray()); !wrong.isEmpty())
            return wrong + QStringLiteral(" of an attribute value");
    }
    const Delimiters delimiters = delimitersOf(token.kind);
    const QByteArrayView text = token.text();
    if (!text.startsWith(delimiters.open))
        return QStringLiteral("a token that does not start with its delimiter");
    // Only complete tokens need their closer, because an incomplete one is cut off by the end of
    // the input.
    if (token.complete && !text.endsWith(delimiters.close))
        return QStringLiteral("a complete token that does not end with its delimiter");
    return {};
}

} // namespace

// Walks every token and requires each one to index this very input, to start where the last one
// ended, to be non-empty, and to leave the tokenizer's position at its end. Only the last token
// may be incomplete.
QString TokenizerViolation(QByteArrayView input)
{
    HtmlTokenizer tokenizer(input);
    HtmlToken token;
    qsizetype covered = 0;
    while (tokenizer.next(token)) {
        // Compares the pointer and size rather than the contents, so a token that indexes a copy
        // of the input fails even when the bytes are equal.
        if (token.source.data() != input.data() || token.source.size() != input.size())
            return QStringLiteral("a token that indexes another input");
        if (token.span.offset != covered)
            return QStringLiteral("a gap or overlap at %1").arg(covered);
        if (token.span.length <= 0 || token.span.end() > input.size())
            return QStringLiteral("an empty token or one past the end at %1").arg(covered);
        if (tokenizer.position() != token.span.end())
            return QStringLiteral("the position is not the end of the last token at %1").arg(covered);
        if (!token.complete && token.span.end() != input.size())
            return QStringLiteral("an incomplete token before the end at %1").arg(covered);
        if (QString wrong = tokenViolation(token); !wrong.isEmpty())
            return wrong + QStringLiteral(" at %1").arg(covered);
        covered = token.span.end();
    }
    // An empty input yields no tokens and passes here with covered and size both 0.
    if (covered != input.size() || !tokenizer.atEnd())
        return QStringLiteral("the tokens end at %1 of %2").arg(covered).arg(input.size());

    // The whole input is also searched for server blocks on its own, apart from the token walk.
    return serverBlocksViolation(input);
}

} // namespace FuzzChecks
