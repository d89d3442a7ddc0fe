#include "publishing/compressor/HtmlCompressorStyles.h"

#include "publishing/compressor/HtmlCompressorScan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstring>

namespace CompressorStyles {

namespace {

using namespace CompressorMarkup;
using CompressorScan::Content;
using CompressorScan::InPlaceScan;

// How deep style sheets importing style sheets are followed before the rest counts as unknown.
constexpr int MaxImportDepth = 4;
// A style sheet larger than this is not read; it counts as unknown.
constexpr qint64 MaxSheetBytes = 4 * 1024 * 1024;

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// True when the lower-case text holds the word as a whole (not inside a longer name).
bool holdsWord(const QByteArray &text, const char *word)
{
    const qsizetype length = qsizetype(std::strlen(word));
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const bool startsWord = at == 0 || !isNameChar(text.at(at - 1));
        const bool endsWord = at + length >= text.size() || !isNameChar(text.at(at + length));
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

bool isCssBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// True when a declaration of the lower-case CSS keeps white space: white-space (or
// white-space-collapse) with a value that begins "pre" (pre, pre-wrap, pre-line, preserve...) or
// is break-spaces.
bool cssKeepsWhiteSpace(const QByteArray &css)
{
    static const QByteArray property("white-space");
    for (qsizetype at = css.indexOf(property); at >= 0; at = css.indexOf(property, at + 1)) {
        qsizetype i = at + property.size();
        if (css.mid(i, 9) == "-collapse")
            i += 9;
        while (i < css.size() && isCssBlank(css.at(i)))
            ++i;
        if (i >= css.size() || css.at(i) != ':')
            continue;
        ++i;
        while (i < css.size() && isCssBlank(css.at(i)))
            ++i;
        const QByteArray value = css.mid(i, 12);
        if (value.startsWith("pre") || value.startsWith("break-spaces"))
            return true;
    }
    return false;
}

QByteArray lowerCase(const char *text, qsizetype length)
{
    return QByteArray(text, length).toLower();
}

// The attributes of a start tag, name and value, from just after its name.
struct Attribute {
    QByteArray name; // lower case
    QByteArray value;
};

QList<Attribute> attributesOf(const char *tag, qsizetype length)
{
    QList<Attribute> attributes;
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < length && (isWhiteSpace(tag[i]) || tag[i] == '/'))
            ++i;
    };
    while (true) {
        skipBlanks();
        if (i >= length || tag[i] == '>')
            return attributes;
        const qsizetype nameStart = i;
        while (i < length && !isWhiteSpace(tag[i]) && tag[i] != '=' && tag[i] != '>' && tag[i] != '/')
            ++i;
        Attribute attribute{lowerCase(tag + nameStart, i - nameStart), {}};
        while (i < length && isWhiteSpace(tag[i]))
            ++i;
        if (i < length && tag[i] == '=') {
            ++i;
            while (i < length && isWhiteSpace(tag[i]))
                ++i;
            if (i < length && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i++];
                const qsizetype valueStart = i;
                while (i < length && tag[i] != quote)
                    ++i;
                attribute.value = QByteArray(tag + valueStart, i - valueStart);
                ++i;
            } else {
                const qsizetype valueStart = i;
                while (i < length && !isWhiteSpace(tag[i]) && tag[i] != '>')
                    ++i;
                attribute.value = QByteArray(tag + valueStart, i - valueStart);
            }
        } else if (i == nameStart) {
            ++i; // a stray character
        }
        attributes << attribute;
    }
}

class Survey
{
public:
    explicit Survey(PageStyles &styles) : m_styles(styles) {}

    // Reads a style sheet given by its address, relative to folder; unknown when it cannot be.
    void readSheet(const QByteArray &address, const QString &folder, int depth)
    {
        const QString path = localPath(address, folder);
        QFile file(path);
        if (path.isEmpty() || depth > MaxImportDepth || !file.open(QIODevice::ReadOnly)
            || file.size() > MaxSheetBytes) {
            m_styles.unknownSheet = true;
            return;
        }
        addCss(file.readAll().toLower(), QFileInfo(path).absolutePath(), depth + 1);
    }

    void addCss(const QByteArray &css, const QString &folder, int depth)
    {
        m_styles.css += css;
        m_styles.css += '\n';
        // @import url(x.css), @import "x.css"
        static const QByteArray import("@import");
        for (qsizetype at = css.indexOf(import); at >= 0; at = css.indexOf(import, at + 1)) {
            qsizetype i = at + import.size();
            while (i < css.size() && isCssBlank(css.at(i)))
                ++i;
            if (css.mid(i, 4) == "url(") {
                i += 4;
                while (i < css.size() && isCssBlank(css.at(i)))
                    ++i;
            }
            QByteArray address;
            if (i < css.size() && (css.at(i) == '"' || css.at(i) == '\'')) {
                const char quote = css.at(i);
                const qsizetype end = css.indexOf(quote, i + 1);
                address = css.mid(i + 1, end < 0 ? -1 : end - i - 1);
            } else {
                qsizetype end = i;
                while (end < css.size() && css.at(end) != ')' && css.at(end) != ';' && !isCssBlank(css.at(end)))
                    ++end;
                address = css.mid(i, end - i);
            }
            readSheet(address, folder, depth);
        }
    }

private:
    // The local file of a style sheet's address, or empty when it lies elsewhere.
    static QString localPath(const QByteArray &address, const QString &folder)
    {
        const QByteArray trimmed = address.trimmed();
        if (folder.isEmpty() || trimmed.isEmpty())
            return {};
        const QUrl url = QUrl::fromEncoded(trimmed);
        if (url.scheme() == QLatin1String("file"))
            return url.toLocalFile();
        if (!url.scheme().isEmpty() || trimmed.startsWith("//") || trimmed.startsWith('/'))
            return {};
        return QDir(folder).absoluteFilePath(url.path());
    }

    PageStyles &m_styles;
};

// Walks the page's markup once and hands its styles and scripts to the survey.
struct StylePass : CompressorScan::KeepEverything {
    StylePass(Survey &survey, PageStyles &styles, const QString &folder)
        : survey(survey), styles(styles), folder(folder)
    {
    }

    void tag(InPlaceScan &scan, const Markup &markup)
    {
        const char *tag = scan.ahead();
        if (markup.kind == MarkupKind::StartTag) {
            const QList<Attribute> attributes = attributesOf(tag + markup.nameOffset + markup.nameLength,
                                                             markup.length - markup.nameOffset - markup.nameLength);
            QByteArray rel;
            QByteArray href;
            for (const Attribute &attribute : attributes) {
                if (attribute.name == "style")
                    survey.addCss(attribute.value.toLower(), folder, 0);
                else if (attribute.name == "rel")
                    rel = attribute.value.toLower();
                else if (attribute.name == "href")
                    href = attribute.value;
            }
            if (hasName(tag, markup, "link") && holdsWord(rel, "stylesheet"))
                survey.readSheet(href, folder, 0);
            inStyle = hasName(tag, markup, "style");
        }
        scan.keep(markup.length);
    }
    Content content(unsigned element) const { return (element & ScriptLike) ? Content::Visit : Content::Walk; }
    void visitContent(InPlaceScan &scan, unsigned, qsizetype length)
    {
        const QByteArray text = lowerCase(scan.ahead(), length);
        if (inStyle)
            survey.addCss(text, folder, 0);
        else
            styles.scripts += text + '\n';
        scan.keep(length);
    }

    Survey &survey;
    PageStyles &styles;
    QString folder;
    bool inStyle = false;
};

} // namespace

bool PageStyles::cssMayName(const char *elementName) const
{
    return unknownSheet || holdsWord(css, elementName);
}

bool PageStyles::scriptsName(const char *elementName) const
{
    return holdsWord(scripts, elementName);
}

PageStyles SurveyPageStyles(const QByteArray &page, const QString &pageFolder)
{
    PageStyles styles;
    Survey survey(styles);
    StylePass pass(survey, styles, pageFolder);
    QByteArray copy = page;
    CompressorScan::walkMarkup(copy, pass);
    styles.keepsWhiteSpace = styles.unknownSheet || cssKeepsWhiteSpace(styles.css)
                             || styles.scripts.contains("whitespace") || styles.scripts.contains("white-space");
    return styles;
}

} // namespace CompressorStyles
