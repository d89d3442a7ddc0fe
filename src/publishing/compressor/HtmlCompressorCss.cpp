#include "publishing/compressor/HtmlCompressorCss.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace CompressorCss {

namespace {

// Stands where a comment stood. A comment separates what is around it, but in a value it makes
// the value one this reader does not resolve.
constexpr char CommentMark = '\x01';
// Rules nested deeper than this (media rules in media rules...) are not read: they count as able
// to show any element inline.
constexpr int MaxGroupDepth = 32;
// A white-space value longer than this is not read: it counts as keeping blanks.
constexpr qsizetype MaxValueLength = 256;

bool isSheetBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool isSheetNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || uchar(c) >= 0x80;
}

// The offset just after the string that opens at at (a string also ends at a line break).
qsizetype sheetStringEnd(const QByteArray &css, qsizetype at)
{
    const char quote = css.at(at);
    qsizetype i = at + 1;
    while (i < css.size() && css.at(i) != quote && css.at(i) != '\n')
        i += css.at(i) == '\\' ? 2 : 1;
    return std::min(i + 1, css.size());
}

// The sheet with each comment replaced by CommentMark; strings stay whole.
QByteArray markComments(const QByteArray &css)
{
    if (!css.contains("/*"))
        return css;
    QByteArray out;
    out.reserve(css.size());
    qsizetype i = 0;
    while (i < css.size()) {
        const char c = css.at(i);
        if (c == '"' || c == '\'') {
            const qsizetype end = sheetStringEnd(css, i);
            out.append(css.constData() + i, end - i);
            i = end;
        } else if (c == '/' && i + 1 < css.size() && css.at(i + 1) == '*') {
            const qsizetype close = css.indexOf("*/", i + 2);
            out += CommentMark;
            i = close < 0 ? css.size() : close + 2;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QByteArray trimmedOfMarks(const QByteArray &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (isSheetBlank(text.at(from)) || text.at(from) == CommentMark))
        ++from;
    while (to > from && (isSheetBlank(text.at(to - 1)) || text.at(to - 1) == CommentMark))
        --to;
    return text.mid(from, to - from);
}

// Splits at the separator where it stands outside strings, brackets and blocks.
QList<QByteArray> splitTopLevel(const QByteArray &text, char separator)
{
    QList<QByteArray> parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '"' || c == '\'') {
            i = sheetStringEnd(text, i) - 1;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            depth = std::max(0, depth - 1);
        } else if (c == separator && depth == 0) {
            parts << text.mid(start, i - start);
            start = i + 1;
        }
    }
    parts << text.mid(start);
    return parts;
}

// The words of a value, "!important" left out; empty when a comment stands in it.
QList<QByteArray> valueWords(QByteArray value)
{
    if (value.contains(CommentMark))
        return {};
    value.replace("!important", " ");
    const QByteArray simplified = value.simplified();
    return simplified.isEmpty() ? QList<QByteArray>() : simplified.split(' ');
}

template <size_t N>
bool allWordsAmong(const QList<QByteArray> &words, const std::array<std::string_view, N> &known)
{
    if (words.isEmpty())
        return false;
    return std::all_of(words.begin(), words.end(), [&](const QByteArray &word) {
        return std::find(known.begin(), known.end(), std::string_view(word.constData(), size_t(word.size())))
               != known.end();
    });
}

// Display values that make a block-level box (or none at all, or a part of a table, where white
// space between siblings is dropped too). Anything else (inline, contents, a custom property,
// inherit, initial, which is inline) may show the blanks beside the element.
bool isBlockDisplay(const QByteArray &value)
{
    static constexpr std::array<std::string_view, 21> blockWords{
        "block",        "flow",           "flow-root",         "list-item",        "flex",
        "grid",         "table",          "none",              "table-row-group",  "table-header-group",
        "table-footer-group", "table-row", "table-cell",       "table-column-group", "table-column",
        "table-caption", "-webkit-box",   "-webkit-flex",      "-ms-flexbox",      "-ms-grid",
        "-moz-box"};
    return allWordsAmong(valueWords(value), blockWords);
}

// White-space values that collapse blanks and line breaks. An unknown word, a custom property, a
// function or a comment may keep them.
bool isCollapsingWhiteSpace(const QByteArray &value)
{
    static constexpr std::array<std::string_view, 9> collapsingWords{
        "normal", "nowrap", "collapse", "wrap", "initial", "inherit", "unset", "revert", "revert-layer"};
    return allWordsAmong(valueWords(value), collapsingWords);
}

enum class DisplayFound {
    Block,       // no declaration may make the element inline
    MayBeInline, // a display declaration may
    Unread,      // a nested rule or an escaped name: what it does is not read here
};

DisplayFound displayInDeclarations(const QByteArray &declarations)
{
    DisplayFound found = DisplayFound::Block;
    for (const QByteArray &declaration : splitTopLevel(declarations, ';')) {
        if (declaration.contains('{')) {
            if (declaration.contains("display"))
                return DisplayFound::Unread;
            continue;
        }
        const qsizetype colon = declaration.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = trimmedOfMarks(declaration.left(colon));
        if (name.contains('\\'))
            return DisplayFound::Unread;
        if (name == "display" && !isBlockDisplay(declaration.mid(colon + 1)))
            found = DisplayFound::MayBeInline;
    }
    return found;
}

// Takes the subject (the last compound) of each selector of a rule that may show its elements inline.
void addInlineSubjects(const QByteArray &prelude, SheetFacts &facts)
{
    for (const QByteArray &listed : splitTopLevel(prelude, ',')) {
        const QByteArray selector = trimmedOfMarks(listed);
        // The subject starts after the last combinator outside brackets.
        qsizetype subjectStart = 0;
        int depth = 0;
        for (qsizetype i = 0; i < selector.size(); ++i) {
            const char c = selector.at(i);
            if (c == '"' || c == '\'')
                i = sheetStringEnd(selector, i) - 1;
            else if (c == '(' || c == '[')
                ++depth;
            else if (c == ')' || c == ']')
                depth = std::max(0, depth - 1);
            else if (depth == 0 && (isSheetBlank(c) || c == CommentMark || c == '>' || c == '+' || c == '~'))
                subjectStart = i + 1;
        }
        const QByteArray subject = selector.mid(subjectStart);
        // A pseudo-element's box lies inside its element: the element keeps its own display.
        static const char *const pseudoElements[] = {"::", ":before", ":after", ":first-line", ":first-letter"};
        if (std::any_of(std::begin(pseudoElements), std::end(pseudoElements),
                        [&](const char *pseudo) { return subject.contains(pseudo); }))
            continue;
        if (subject.isEmpty() || subject.contains('\\') || subject.contains('&')) {
            facts.anyElementMayBeInline = true;
            continue;
        }
        qsizetype at = 0;
        while (at < subject.size() && (isSheetNameChar(subject.at(at)) || subject.at(at) == '*'))
            ++at;
        if (at < subject.size() && subject.at(at) == '|') { // a name space before the name
            qsizetype name = ++at;
            while (at < subject.size() && (isSheetNameChar(subject.at(at)) || subject.at(at) == '*'))
                ++at;
            if (at > name && subject.at(name) != '*') {
                facts.inlineNames << subject.mid(name, at - name);
                continue;
            }
        } else if (at > 0 && subject.at(0) != '*') {
            facts.inlineNames << subject.left(at);
            continue;
        }
        // No element name: the classes or the id of the compound, outside brackets (":not(.a)"
        // reaches every element without the class).
        QSet<QByteArray> classes;
        QSet<QByteArray> ids;
        depth = 0;
        for (qsizetype i = at; i < subject.size(); ++i) {
            const char c = subject.at(i);
            if (c == '(' || c == '[') {
                ++depth;
            } else if (c == ')' || c == ']') {
                depth = std::max(0, depth - 1);
            } else if (depth == 0 && (c == '.' || c == '#')) {
                qsizetype end = i + 1;
                while (end < subject.size() && isSheetNameChar(subject.at(end)))
                    ++end;
                (c == '.' ? classes : ids) << subject.mid(i + 1, end - i - 1);
                i = end - 1;
            }
        }
        if (!classes.isEmpty())
            facts.inlineClasses += classes;
        else if (!ids.isEmpty())
            facts.inlineIds += ids;
        else
            facts.anyElementMayBeInline = true;
    }
}

// True when every selector of the rule reaches only preformatted elements (pre, textarea, ...) or
// what lies inside one: "pre", "div.code > pre", "pre code".
bool reachesOnlyPreformatted(const QByteArray &prelude)
{
    static const char *const preformatted[] = {"pre", "textarea", "xmp", "listing", "plaintext"};
    for (const QByteArray &listed : splitTopLevel(prelude, ',')) {
        const QByteArray selector = trimmedOfMarks(listed);
        if (selector.isEmpty() || selector.contains('\\') || selector.contains('&') || selector.contains(CommentMark))
            return false;
        // The compounds from the subject back, and whether a sibling combinator stands before each.
        bool inside = false;
        qsizetype end = selector.size();
        while (end > 0 && !inside) {
            int depth = 0;
            qsizetype start = end;
            while (start > 0) {
                const char c = selector.at(start - 1);
                if (c == ')' || c == ']')
                    ++depth;
                else if (c == '(' || c == '[')
                    depth = std::max(0, depth - 1);
                else if (depth == 0 && (isSheetBlank(c) || c == '>' || c == '+' || c == '~'))
                    break;
                --start;
            }
            qsizetype nameEnd = start;
            while (nameEnd < end && isSheetNameChar(selector.at(nameEnd)))
                ++nameEnd;
            const QByteArray name = selector.mid(start, nameEnd - start);
            inside = std::any_of(std::begin(preformatted), std::end(preformatted),
                                 [&](const char *element) { return name == element; });
            // Step over the combinator: a sibling's element lies beside, not inside.
            qsizetype before = start;
            bool sibling = false;
            while (before > 0 && (isSheetBlank(selector.at(before - 1)) || selector.at(before - 1) == '>'
                                  || selector.at(before - 1) == '+' || selector.at(before - 1) == '~')) {
                sibling = sibling || selector.at(before - 1) == '+' || selector.at(before - 1) == '~';
                --before;
            }
            if (sibling || before == start)
                break;
            end = before;
        }
        if (!inside)
            return false;
    }
    return true;
}

// Rules that hold rules: their rules count as the sheet's own.
bool isGroupingRule(const QByteArray &prelude)
{
    static const char *const groups[] = {"@media", "@supports", "@layer", "@container", "@document",
                                         "@-moz-document", "@scope", "@starting-style"};
    return std::any_of(std::begin(groups), std::end(groups), [&](const char *group) {
        const qsizetype length = qsizetype(std::strlen(group));
        return prelude.startsWith(group) && (prelude.size() == length || !isSheetNameChar(prelude.at(length)));
    });
}

// The offset just after the block that opens at open ("{"), or the end.
qsizetype sheetBlockEnd(const QByteArray &css, qsizetype open, qsizetype to)
{
    int depth = 0;
    for (qsizetype i = open; i < to; ++i) {
        const char c = css.at(i);
        if (c == '"' || c == '\'')
            i = sheetStringEnd(css, i) - 1;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return i + 1;
    }
    return to;
}

void readRules(const QByteArray &css, qsizetype from, qsizetype to, SheetFacts &facts, int depth)
{
    qsizetype at = from;
    while (at < to) {
        qsizetype i = at;
        int brackets = 0;
        while (i < to) {
            const char c = css.at(i);
            if (c == '"' || c == '\'') {
                i = sheetStringEnd(css, i);
                continue;
            }
            if (c == '(' || c == '[')
                ++brackets;
            else if (c == ')' || c == ']')
                brackets = std::max(0, brackets - 1);
            else if (brackets == 0 && (c == '{' || c == ';' || c == '}'))
                break;
            ++i;
        }
        if (i >= to)
            return;
        if (css.at(i) != '{') {
            at = i + 1;
            continue;
        }
        const QByteArray prelude = trimmedOfMarks(css.mid(at, i - at));
        const qsizetype end = sheetBlockEnd(css, i, to);
        const qsizetype bodyEnd = (end > i + 1 && css.at(end - 1) == '}') ? end - 1 : end;
        if (isGroupingRule(prelude) && depth < MaxGroupDepth) {
            readRules(css, i + 1, bodyEnd, facts, depth + 1);
        } else {
            const QByteArray body = css.mid(i + 1, bodyEnd - i - 1);
            // A white-space rule matters unless all it reaches lies in preformatted elements,
            // whose content stays as it is anyway.
            if (body.contains("white-space") && !facts.keepsWhiteSpace
                && (body.contains('{') || prelude.startsWith('@') || !reachesOnlyPreformatted(prelude)))
                facts.keepsWhiteSpace = keepsWhiteSpace(body);
            if (prelude.startsWith('@')) {
                // Key frames, pages, fonts, rules nested too deep: what they do to display is not read here.
                if (body.contains("display") || body.contains('\\'))
                    facts.anyElementMayBeInline = true;
            } else if (body.contains("display") || body.contains('\\')) {
                const DisplayFound display = displayInDeclarations(body);
                if (display == DisplayFound::Unread)
                    facts.anyElementMayBeInline = true;
                else if (display == DisplayFound::MayBeInline)
                    addInlineSubjects(prelude, facts);
            }
        }
        at = end;
    }
}

} // namespace

void readSheet(const QByteArray &css, SheetFacts &facts)
{
    const QByteArray marked = markComments(css);
    readRules(marked, 0, marked.size(), facts, 0);
    // An escape may hide a declaration from the reading above: then the whole sheet is looked at.
    if (marked.contains('\\'))
        facts.keepsWhiteSpace = facts.keepsWhiteSpace || keepsWhiteSpace(marked);
    facts.countsByName = facts.countsByName || marked.contains("of-type");
    facts.seesEmptiness = facts.seesEmptiness || marked.contains(":empty") || marked.contains(":blank");
}

bool declarationsMayBeInline(const QByteArray &declarations)
{
    return (declarations.contains("display") || declarations.contains('\\'))
           && displayInDeclarations(markComments(declarations)) != DisplayFound::Block;
}

bool keepsWhiteSpace(const QByteArray &css)
{
    static const QByteArray property("white-space");
    const QByteArray marked = markComments(css);
    for (qsizetype at = marked.indexOf(property); at >= 0; at = marked.indexOf(property, at + 1)) {
        qsizetype i = at + property.size();
        if (marked.mid(i, 9) == "-collapse")
            i += 9;
        while (i < marked.size() && (isSheetBlank(marked.at(i)) || marked.at(i) == CommentMark))
            ++i;
        if (i >= marked.size() || marked.at(i) != ':')
            continue;
        qsizetype end = ++i;
        const qsizetype limit = std::min(marked.size(), i + MaxValueLength);
        while (end < limit && marked.at(end) != ';' && marked.at(end) != '}')
            ++end;
        if (end == limit && limit < marked.size())
            return true;
        if (!isCollapsingWhiteSpace(marked.mid(i, end - i)))
            return true;
    }
    return false;
}

} // namespace CompressorCss
