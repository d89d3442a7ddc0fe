#include "workspace/visual/EditedSpans.h"

#include "common/HtmlTokenizer.h"
#include "workspace/visual/BrowserReading.h"

#include <QHash>

namespace {

struct SourceTag {
    QByteArray name;   // lower case
    bool start = false;
    bool selfClosing = false;
    qsizetype offset = 0;
    qsizetype end = 0;
};

bool isOneOf(QByteArrayView name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names)
        if (name == candidate)
            return true;
    return false;
}

bool isVoid(QByteArrayView name)
{
    return isOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
                          "track", "wbr", "keygen", "basefont", "bgsound", "frame", "image", "isindex"});
}

// Elements whose end tag may be left out: the browser closes them where the next one starts or
// their parent ends, which is inside the parent either way.
bool mayStayOpen(QByteArrayView name)
{
    return isOneOf(name, {"p", "li", "dt", "dd", "option", "optgroup", "tr", "td", "th", "thead", "tbody", "tfoot",
                          "colgroup", "caption", "rb", "rt", "rtc", "rp"});
}

// The tags of [From, To) as the browser reads them: none inside script, style or the elements
// that hold text, and no refresh (the editor keeps it out as a comment).
std::vector<SourceTag> sourceTags(QByteArrayView source, qsizetype from, qsizetype to)
{
    std::vector<SourceTag> tags;
    BrowserTokens tokens(source.first(to));
    HtmlToken token;
    while (tokens.next(token)) {
        if (token.span.offset < from || !token.isTag() || IsRefresh(token))
            continue;
        SourceTag tag;
        tag.name = HtmlTokenizer::toLower(token.tagName());
        tag.start = token.kind == HtmlTokenKind::StartTag;
        tag.selfClosing = token.selfClosing;
        tag.offset = token.span.offset;
        tag.end = token.span.end();
        tags.push_back(std::move(tag));
    }
    return tags;
}

// For each browser element, the index in Tags of its start tag, or -1. Both sequences run in
// document order; where they differ the shorter skip ahead that agrees for two names wins.
std::vector<int> align(const QStringList &names, const std::vector<SourceTag> &tags)
{
    std::vector<int> starts;
    for (int t = 0; t < int(tags.size()); ++t)
        if (tags[size_t(t)].start)
            starts.push_back(t);
    std::vector<QByteArray> browser;
    browser.reserve(size_t(names.size()));
    for (const QString &name : names)
        browser.push_back(name.toLower().toUtf8());
    const auto sourceName = [&](size_t j) -> const QByteArray & { return tags[size_t(starts[j])].name; };
    const size_t b = browser.size();
    const size_t s = starts.size();
    const auto agree = [&](size_t i, size_t j) {
        return browser[i] == sourceName(j) && (i + 1 >= b || j + 1 >= s || browser[i + 1] == sourceName(j + 1));
    };
    constexpr size_t lookAhead = 16;
    std::vector<int> match(b, -1);
    size_t i = 0;
    size_t j = 0;
    while (i < b && j < s) {
        if (browser[i] == sourceName(j)) {
            match[i++] = starts[j++];
            continue;
        }
        bool resynced = false;
        for (size_t k = 1; k <= lookAhead && !resynced; ++k) {
            if (i + k < b && agree(i + k, j)) {
                i += k; // elements the browser added
                resynced = true;
            } else if (j + k < s && agree(i, j + k)) {
                j += k; // tags the browser dropped or reads otherwise
                resynced = true;
            }
        }
        if (!resynced) {
            ++i;
            ++j;
        }
    }
    return match;
}

// Where the element started at Tags[Start] ends in the original.
struct Extent {
    int stop = 0;           // the tags of its content lie before this index
    int nextFrom = 0;       // the next element's start tag lies at or after this index
    qsizetype innerEnd = 0; // the end of its content
    qsizetype outerEnd = 0; // the end of the element (after its end tag, when it has one)
};

// The element ends at its own end tag, with the tags between balanced as the browser reads them.
// An element whose end tag may be left out (p, li, td, ...) may also end where the next element
// outside it starts (NextStart, the start tag of the element after it) or where its parent ends.
std::optional<Extent> extentOf(const std::vector<SourceTag> &tags, int start, int nextStart, qsizetype regionEnd)
{
    const QByteArray &name = tags[size_t(start)].name;
    QHash<QByteArray, int> open;
    const auto openOnlyOptional = [&] {
        for (auto it = open.cbegin(); it != open.cend(); ++it)
            if (it.value() > 0 && !mayStayOpen(it.key()))
                return false; // the browser would close it with this element and may carry it on after
        return true;
    };
    const auto implied = [&](int at) -> std::optional<Extent> {
        if (!mayStayOpen(name) || !openOnlyOptional())
            return std::nullopt;
        const qsizetype end = at < int(tags.size()) ? tags[size_t(at)].offset : regionEnd;
        return Extent{at, at, end, end};
    };
    for (int t = start + 1; t < int(tags.size()); ++t) {
        if (t == nextStart)
            return implied(t);
        const SourceTag &tag = tags[size_t(t)];
        if (tag.start) {
            if (!isVoid(tag.name) && !tag.selfClosing)
                ++open[tag.name];
            continue;
        }
        int &count = open[tag.name];
        if (count > 0) {
            --count;
            continue;
        }
        if (tag.name != name)
            return implied(t); // the parent's end tag
        if (!openOnlyOptional())
            return std::nullopt;
        return Extent{t, t + 1, tag.offset, tag.end};
    }
    return implied(int(tags.size()));
}

} // namespace

std::optional<std::vector<EditedSpan>> LocateEditedSpans(QByteArrayView source, qsizetype from, qsizetype to,
                                                         const QStringList &elementNames,
                                                         const std::vector<EditedElement> &edits)
{
    const std::vector<SourceTag> tags = sourceTags(source, from, to);
    const std::vector<int> match = align(elementNames, tags);
    const int count = int(match.size());
    std::vector<EditedSpan> spans;
    qsizetype previousEnd = from;
    for (const EditedElement &edit : edits) {
        if (edit.index < 0 || edit.index >= count || edit.subtreeEnd <= edit.index || edit.subtreeEnd > count)
            return std::nullopt;
        const int start = match[size_t(edit.index)];
        if (start < 0)
            return std::nullopt;
        const SourceTag &startTag = tags[size_t(start)];
        const bool isVoidElement = isVoid(startTag.name);
        if ((startTag.selfClosing && !isVoidElement) || (isVoidElement && !edit.whole))
            return std::nullopt;
        int nextStart = int(tags.size());
        for (int i = edit.subtreeEnd; i < count; ++i)
            if (match[size_t(i)] >= 0) {
                nextStart = match[size_t(i)];
                break;
            }
        const std::optional<Extent> extent = isVoidElement ? Extent{start + 1, start + 1, startTag.end, startTag.end}
                                                           : extentOf(tags, start, nextStart, to);
        if (!extent || nextStart < extent->nextFrom)
            return std::nullopt;
        // The element's descendants lie inside it.
        for (int i = edit.index + 1; i < edit.subtreeEnd; ++i)
            if (match[size_t(i)] >= 0 && (match[size_t(i)] <= start || match[size_t(i)] >= extent->stop))
                return std::nullopt;
        EditedSpan span;
        if (edit.whole) {
            span.start = startTag.offset;
            span.end = extent->outerEnd;
        } else {
            span.start = startTag.end;
            span.end = extent->innerEnd;
            if (DropsLeadingLineBreak(startTag.name)) {
                // The line break the parser dropped stays as written; without one, a line break
                // the markup starts with needs one more in front of it.
                const qsizetype dropped = LineBreakLength(source.first(span.end), span.start);
                span.start += dropped;
                span.leadingLineBreak = dropped == 0 && edit.markup.startsWith(QLatin1Char('\n'));
            }
        }
        if (span.start < previousEnd)
            return std::nullopt;
        previousEnd = span.end;
        spans.push_back(span);
    }
    return spans;
}
