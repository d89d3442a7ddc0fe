// The passes of the HTML compressor that work on tags: quotes, tag synonyms, centred paragraphs.
// (The white-space passes are in HtmlCompressorWhiteSpace.cpp.)
#include "publishing/compressor/HtmlCompressorPasses.h"
#include "publishing/compressor/HtmlCompressorScan.h"

#include <cstring>
#include <vector>

namespace CompressorPasses {

namespace {

using namespace CompressorMarkup;
using CompressorScan::InPlaceScan;
using CompressorScan::KeepEverything;

// A value may stand without quotes only when nothing in it could end or change the attribute.
bool mayDropQuotes(const char *value, qsizetype length)
{
    if (length == 0)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = value[i];
        if (isWhiteSpace(c) || c == '"' || c == '\'' || c == '`' || c == '=' || c == '<' || c == '>')
            return false;
    }
    return true;
}

struct QuotePass : KeepEverything {
    // Tags holding an apostrophe stay as they are, as do end tags.
    void tag(InPlaceScan &scan, const Markup &markup)
    {
        const char *tag = scan.ahead();
        if (markup.kind != MarkupKind::StartTag || std::memchr(tag, '\'', size_t(markup.length)))
            return scan.keep(markup.length);
        qsizetype at = markup.nameOffset + markup.nameLength;
        scan.keep(at);
        TagParts parts;
        while (at < markup.length) {
            const TagPart part = parts.next(tag + at, markup.length - at);
            at += part.length;
            // The value must end the attribute, or the unquoted form would run on into what follows.
            const bool endsAttribute = at >= markup.length || isWhiteSpace(tag[at]) || tag[at] == '>';
            if (part.kind == TagPartKind::QuotedValue && part.closed && tag[at - part.length] == '"' && endsAttribute
                && mayDropQuotes(tag + at - part.length + 1, part.length - 2)) {
                scan.drop(1);
                scan.keep(part.length - 2);
                scan.drop(1);
            } else {
                scan.keep(part.length);
            }
        }
    }
    void unclosedTag(InPlaceScan &scan, const Markup &markup) { tag(scan, markup); }
};

// Gives an end tag another name. Whatever follows the name (server code, stray attributes) is
// kept as it stands: only the name is the pass's to change.
void renameEndTag(InPlaceScan &scan, const Markup &markup, const char *name)
{
    const qsizetype nameEnd = markup.nameOffset + markup.nameLength;
    scan.drop(nameEnd);
    scan.put("</", 2);
    scan.put(name, qsizetype(std::strlen(name)));
    scan.keep(markup.length - nameEnd);
}

struct TagPairPass : KeepEverything {
    TagPairPass(const TagSynonym *synonyms, int count) : synonyms(synonyms), opened(size_t(count)) {}

    void tag(InPlaceScan &scan, const Markup &markup)
    {
        const char *tag = scan.ahead();
        int which = 0;
        while (which < int(opened.size()) && !hasName(tag, markup, synonyms[which].name))
            ++which;
        if (which == int(opened.size()))
            return scan.keep(markup.length);
        std::vector<bool> &stack = opened[size_t(which)];
        const char *replacement = synonyms[which].replacement;
        if (markup.kind == MarkupKind::StartTag) {
            // Only the bare tag is replaced: one with attributes keeps its name, and so its end tag.
            const bool bare = markup.length == markup.nameOffset + markup.nameLength + 1;
            stack.push_back(bare);
            if (!bare)
                return scan.keep(markup.length);
            scan.drop(markup.length);
            putTag(scan, "<", replacement);
            return;
        }
        // An end tag without any open one is replaced; else the innermost open one decides.
        const bool bare = stack.empty() || stack.back();
        if (!stack.empty())
            stack.pop_back();
        if (!bare)
            return scan.keep(markup.length);
        renameEndTag(scan, markup, replacement);
    }

    static void putTag(InPlaceScan &scan, const char *open, const char *name)
    {
        scan.put(open, qsizetype(std::strlen(open)));
        scan.put(name, qsizetype(std::strlen(name)));
        scan.put(">", 1);
    }

    const TagSynonym *synonyms;
    std::vector<std::vector<bool>> opened;
};

struct CenterPass : KeepEverything {
    explicit CenterPass(const char *openingTag)
        : openingTag(openingTag), openingLength(qsizetype(std::strlen(openingTag)))
    {
    }

    void tag(InPlaceScan &scan, const Markup &markup)
    {
        const char *tag = scan.ahead();
        if (!inParagraph && markup.kind == MarkupKind::StartTag && markup.length == openingLength
            && startsWithIgnoringCase(tag, markup.length, openingTag)) {
            scan.drop(markup.length);
            scan.put("<center>", 8);
            inParagraph = true;
        } else if (inParagraph && markup.kind == MarkupKind::EndTag && hasName(tag, markup, "p")) {
            renameEndTag(scan, markup, "center");
            inParagraph = false;
        } else {
            scan.keep(markup.length);
        }
    }

    const char *openingTag;
    qsizetype openingLength;
    bool inParagraph = false;
};

} // namespace

void removeQuotes(QByteArray &text)
{
    QuotePass pass;
    CompressorScan::walkMarkup(text, pass);
}

void replaceTagPairs(QByteArray &text, const TagSynonym *synonyms, int count)
{
    TagPairPass pass(synonyms, count);
    CompressorScan::walkMarkup(text, pass);
}

void replaceCenteredParagraphs(QByteArray &text, const char *openingTag)
{
    CenterPass pass(openingTag);
    CompressorScan::walkMarkup(text, pass);
}

} // namespace CompressorPasses
