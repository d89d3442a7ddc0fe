/*
 * Finds the file: links of an HTML page and rewrites one relative to a document. FindFileLinks
 * walks the tokenizer's start tags and keeps, for each link attribute whose value begins with
 * "file:", that value's byte range in the given html, so a caller can splice in new text.
 * RelativeFileLink drops the scheme and turns the path relative, passing it through
 * ByteKeepingText so bytes that are not UTF-8 come back as they were.
 */
#include "common/FileLinks.h"

#include "common/ByteKeepingText.h"
#include "common/GeneralUtils.h"
#include "common/HtmlTokenizer.h"

#include <array>

namespace {

// The attributes whose value is a URL the page loads or links to.
constexpr std::array<const char *, 15> linkAttributes = {"href",     "src",      "background", "action", "lowsrc",
                                                         "dynsrc",   "longdesc", "usemap",     "cite",   "data",
                                                         "codebase", "poster",   "formaction", "icon",   "manifest"};

bool isLinkAttribute(QByteArrayView name)
{
    for (const char *candidate : linkAttributes)
        if (HtmlTokenizer::equalsIgnoreCase(name, candidate))
            return true;
    return false;
}

bool startsWithFileScheme(QByteArrayView value)
{
    // Case is ignored, so "FILE:" counts too; a value shorter than five bytes never matches.
    return value.size() >= 5 && HtmlTokenizer::equalsIgnoreCase(value.first(5), "file:");
}

} // namespace

std::vector<FileLink> FindFileLinks(const QByteArray &html)
{
    std::vector<FileLink> links;
    HtmlTokenizer tokenizer(html);
    HtmlToken token;
    while (tokenizer.next(token)) {
        if (token.kind != HtmlTokenKind::StartTag)
            continue;
        for (const HtmlAttribute &attribute : token.attributes) {
            // Server blocks and attributes without a value are skipped before the name is
            // compared.
            if (attribute.isServerBlock || !attribute.hasValue || !isLinkAttribute(token.attributeName(attribute)))
                continue;
            if (startsWithFileScheme(token.attributeValue(attribute)))
                links.push_back({attribute.unquoted.offset, attribute.unquoted.end()});
        }
    }
    return links;
}

QByteArray RelativeFileLink(const QByteArray &url, const QString &baseFileName)
{
    // "file:///folder/a.gif" and "file:/folder/a.gif" both name "/folder/a.gif".
    QByteArray path = url.mid(5);
    if (path.startsWith("//"))
        path = path.mid(2);
    return ByteKeepingText::Encode(GeneralUtils::MakeRelativeURL(ByteKeepingText::Decode(path), baseFileName));
}
