#include "visual/EditedSpans.h"

#include "common/HtmlTokenizer.h"
#include "visual/BrowserReading.h"

#include <QHash>

#include <algorithm>

namespace {

struct SourceTag {
    QByteArray name; // lower case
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
    return isOneOf(name,
                   {"area",  "base",   "br",    "col", "embed",  "hr",       "img",     "input", "link",  "meta",
                    "param", "source", "track", "wbr", "keygen", "basefont", "bgsound", "frame", "image", "isindex"});
}

// The end tag of one of these does not close the elements opened inside it: the browser closes
// the formatting element there and carries it on in the elements that stay open.
bool isFormatting(QByteArrayView name)
{
    return isOneOf(name,
                   {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"});
}

// Elements whose content the browser reads as text, or keeps apart as text.
bool holdsNoTags(QByteArrayView name)
{
    return isOneOf(name, {"script", "style", "textarea", "title", "xmp", "plaintext", "iframe", "noembed", "noframes",
                          "noscript"});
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
        if (tag.name != name) {
            // The parent's end tag; a formatting element's end tag closes nothing the browser
            // would not carry on after it.
            if (isFormatting(tag.name))
                return std::nullopt;
            return implied(t);
        }
        if (!openOnlyOptional())
            return std::nullopt;
        return Extent{t, t + 1, tag.offset, tag.end};
    }
    return implied(int(tags.size()));
}

// The browser's elements of the body's content matched with the start tags of the original.
class Alignment
{
public:
    Alignment(QByteArrayView source, qsizetype from, qsizetype to, const QStringList &names)
        : source(source), from(from), to(to), tags(sourceTags(source, from, to)), match(align(names, tags)),
          owner(tags.size(), -1), names(names)
    {
        for (int i = 0; i < int(match.size()); ++i)
            if (match[size_t(i)] >= 0)
                owner[size_t(match[size_t(i)])] = i;
    }

    int count() const { return int(match.size()); }

    // An element the browser put in where the original has no tag for it (the tbody of a table
    // written without one, ...): its content stands in the original where it would.
    bool isImplied(int index) const
    {
        if (index < 0 || index >= count() || match[size_t(index)] >= 0)
            return false;
        const QString &name = names[index];
        return name == QLatin1String("tbody") || name == QLatin1String("tr") || name == QLatin1String("colgroup");
    }

    struct Placement {
        int startTag = 0;
        Extent extent;
    };

    // Where the element of Index (its subtree up to SubtreeEnd) stands in the original, when the
    // two readings agree about it.
    std::optional<Placement> place(int index, int subtreeEnd) const
    {
        if (index < 0 || index >= count() || subtreeEnd <= index || subtreeEnd > count())
            return std::nullopt;
        const int start = match[size_t(index)];
        if (start < 0)
            return std::nullopt;
        const SourceTag &startTag = tags[size_t(start)];
        const bool isVoidElement = isVoid(startTag.name);
        if (startTag.selfClosing && !isVoidElement)
            return std::nullopt;
        int nextStart = int(tags.size());
        for (int i = subtreeEnd; i < count(); ++i)
            if (match[size_t(i)] >= 0) {
                nextStart = match[size_t(i)];
                break;
            }
        const std::optional<Extent> extent = isVoidElement ? Extent{start + 1, start + 1, startTag.end, startTag.end}
                                                           : extentOf(tags, start, nextStart, to);
        if (!extent || nextStart < extent->nextFrom)
            return std::nullopt;
        // The element's descendants lie inside it, and nothing else the browser put elsewhere.
        for (int i = index + 1; i < subtreeEnd; ++i)
            if (match[size_t(i)] >= 0 && (match[size_t(i)] <= start || match[size_t(i)] >= extent->stop))
                return std::nullopt;
        for (int t = start + 1; t < extent->stop; ++t)
            if (owner[size_t(t)] >= 0 && (owner[size_t(t)] <= index || owner[size_t(t)] >= subtreeEnd))
                return std::nullopt;
        return Placement{start, *extent};
    }

    // Whether a start tag of a matched element lies in the original bytes [Start, End).
    bool holdsMatchedElement(qsizetype start, qsizetype end) const
    {
        auto it = std::lower_bound(tags.begin(), tags.end(), start,
                                   [](const SourceTag &tag, qsizetype offset) { return tag.offset < offset; });
        for (; it != tags.end() && it->offset < end; ++it)
            if (it->start && owner[size_t(it - tags.begin())] >= 0)
                return true;
        return false;
    }

    const SourceTag &tag(int at) const { return tags[size_t(at)]; }

    const QByteArrayView source;
    const qsizetype from;
    const qsizetype to;

private:
    const std::vector<SourceTag> tags;
    const std::vector<int> match;
    std::vector<int> owner; // for each tag, the browser element it starts, else -1
    const QStringList &names;
};

struct Failure {
    int lift = -1;
    int noKeep = -1;
    int implied = -1;
};

// The parser drops a line break that opens the content of a pre, textarea or listing: one the
// original had there stays as written (Dropped bytes); without one, markup that starts with a
// line break needs one more in front of it.
struct LeadingLineBreak {
    qsizetype dropped = 0;
    bool needed = false;
};

LeadingLineBreak leadingLineBreakOf(const Alignment &alignment, const SourceTag &startTag, qsizetype contentEnd,
                                    const QString &firstMarkup)
{
    if (!DropsLeadingLineBreak(startTag.name))
        return {};
    const qsizetype dropped = LineBreakLength(alignment.source.first(contentEnd), startTag.end);
    return {dropped, dropped == 0 && firstMarkup.startsWith(QLatin1Char('\n'))};
}

// The content of an element (or of the body) from its pieces: untouched elements and runs keep
// their bytes, and each run that changed gives way to its markup.
std::optional<EditedSpan> spliceContent(const Alignment &alignment, const EditedElement &edit, Failure &failure)
{
    EditedSpan span;
    if (edit.index < 0) {
        span.start = alignment.from;
        span.end = alignment.to;
    } else {
        const auto placed = alignment.place(edit.index, edit.subtreeEnd);
        if (!placed || isVoid(alignment.tag(placed->startTag).name)) {
            (alignment.isImplied(edit.index) ? failure.implied : failure.lift) = edit.index;
            return std::nullopt;
        }
        const SourceTag &startTag = alignment.tag(placed->startTag);
        span.start = startTag.end;
        span.end = placed->extent.innerEnd;
        const bool startsWithMarkup = !edit.pieces.empty() && edit.pieces.front().kind == EditPiece::Kind::Markup;
        const LeadingLineBreak lineBreak = leadingLineBreakOf(
            alignment, startTag, span.end, startsWithMarkup ? edit.pieces.front().markup : QString());
        if (edit.whole) {
            // The start tag as the editor has it.
            span.start = startTag.offset;
            span.parts.push_back({true, startTag.offset, startTag.end, edit.startTag});
            if (lineBreak.dropped > 0)
                span.parts.push_back({false, startTag.end, startTag.end + lineBreak.dropped, {}});
            else if (lineBreak.needed)
                span.parts.push_back({true, startTag.end, startTag.end, QStringLiteral("\n")});
        } else {
            span.start += lineBreak.dropped;
            span.leadingLineBreak = lineBreak.needed;
        }
    }
    qsizetype at = edit.whole ? span.parts.back().to : span.start;
    // The elements opened by Open pieces and not closed yet: where their content and they end.
    struct Opened {
        qsizetype innerEnd;
        qsizetype outerEnd;
    };
    std::vector<Opened> opened;
    const auto contentEnd = [&] { return opened.empty() ? span.end : opened.back().innerEnd; };
    QString run;
    bool runSame = false;
    bool runChanged = false;
    // The run before the original bytes at End: as written, or its markup in their place.
    const auto closeRun = [&](qsizetype end) {
        if (runSame && runChanged)
            return false; // part of it changed, part not: no bytes to tell them apart
        if (runSame) {
            if (alignment.holdsMatchedElement(at, end))
                return false; // the browser put an element written there elsewhere
            span.parts.push_back({false, at, end, {}});
        } else if (!run.isEmpty() || at < end) {
            span.parts.push_back({true, at, end, run});
        }
        run.clear();
        runSame = false;
        runChanged = false;
        at = end;
        return true;
    };
    for (const EditPiece &piece : edit.pieces) {
        switch (piece.kind) {
        case EditPiece::Kind::Markup:
            run += piece.markup;
            runChanged = true;
            break;
        case EditPiece::Kind::Same: runSame = true; break;
        case EditPiece::Kind::Keep:
        case EditPiece::Kind::Open: {
            const auto placed = alignment.place(piece.index, piece.subtreeEnd);
            const SourceTag *startTag = placed ? &alignment.tag(placed->startTag) : nullptr;
            const qsizetype start = startTag ? startTag->offset : -1;
            const bool open = piece.kind == EditPiece::Kind::Open;
            if (!placed || start < at || placed->extent.outerEnd > contentEnd() || !closeRun(start)
                || (open && (isVoid(startTag->name) || DropsLeadingLineBreak(startTag->name)))) {
                (alignment.isImplied(piece.index) ? failure.implied : failure.noKeep) = piece.index;
                return std::nullopt;
            }
            at = open ? startTag->end : placed->extent.outerEnd;
            span.parts.push_back({false, start, at, {}});
            if (open)
                opened.push_back({placed->extent.innerEnd, placed->extent.outerEnd});
            break;
        }
        case EditPiece::Kind::Close:
            if (opened.empty() || !closeRun(opened.back().innerEnd)) {
                failure.lift = edit.index;
                return std::nullopt;
            }
            span.parts.push_back({false, at, opened.back().outerEnd, {}});
            at = opened.back().outerEnd;
            opened.pop_back();
            break;
        }
    }
    if (!opened.empty() || !closeRun(span.end)) {
        failure.lift = edit.index;
        return std::nullopt;
    }
    return span;
}

// The element (or its content) in place of its original bytes.
std::optional<EditedSpan> spliceElement(const Alignment &alignment, const EditedElement &edit, Failure &failure)
{
    failure.lift = edit.index;
    const auto placed = alignment.place(edit.index, edit.subtreeEnd);
    if (!placed)
        return std::nullopt;
    const SourceTag &startTag = alignment.tag(placed->startTag);
    if (isVoid(startTag.name) && !edit.whole)
        return std::nullopt;
    failure.lift = -1;
    EditedSpan span;
    if (edit.whole) {
        span.start = startTag.offset;
        span.end = placed->extent.outerEnd;
    } else {
        span.start = startTag.end;
        span.end = placed->extent.innerEnd;
        const LeadingLineBreak lineBreak = leadingLineBreakOf(alignment, startTag, span.end, edit.markup);
        span.start += lineBreak.dropped;
        span.leadingLineBreak = lineBreak.needed;
        span.textContent = holdsNoTags(startTag.name);
    }
    span.parts.push_back({true, span.start, span.end, edit.markup});
    return span;
}

} // namespace

EditedSpans LocateEditedSpans(QByteArrayView source, qsizetype from, qsizetype to, const QStringList &elementNames,
                              const std::vector<EditedElement> &edits)
{
    const Alignment alignment(source, from, to, elementNames);
    EditedSpans result;
    qsizetype previousEnd = from;
    for (const EditedElement &edit : edits) {
        Failure failure;
        std::optional<EditedSpan> span = edit.piecewise ? spliceContent(alignment, edit, failure)
                                                        : spliceElement(alignment, edit, failure);
        if (span && span->start < previousEnd) {
            span.reset();
            failure = {edit.index, -1};
        }
        if (!span) {
            result.lift = failure.lift;
            result.noKeep = failure.noKeep;
            result.implied = failure.implied;
            return result;
        }
        previousEnd = span->end;
        result.spans.push_back(std::move(*span));
    }
    result.placed = true;
    return result;
}
