#include "publishing/compressor/HtmlCompressorStyles.h"

#include "publishing/compressor/HtmlCompressorCss.h"
#include "publishing/compressor/HtmlCompressorScan.h"

#include "common/HtmlEntities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <cstring>

namespace CompressorStyles {

namespace {

using namespace CompressorMarkup;
using CompressorScan::Content;
using CompressorScan::InPlaceScan;

// How deep style sheets importing style sheets are followed before the rest counts as unknown.
constexpr int MaxImportDepth = 4;
// A linked style sheet or script larger than this is not read; it counts as unknown.
constexpr qint64 MaxLinkedBytes = 4 * 1024 * 1024;
// A page whose style sheets import more sheets than this counts as unknown.
constexpr qsizetype MaxLinkedFiles = 256;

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

// A block-level element's name as the page uses it: with these classes and ids, and whether a
// style attribute may show one inline.
struct ElementUse {
    QSet<QByteArray> classes;
    QSet<QByteArray> ids;
    bool styledInline = false;
};

class Survey
{
public:
    Survey(PageStyles &styles, const QString &pageFolder) : m_styles(styles), m_pageFolder(pageFolder) {}

    // Reads a style sheet given by its address, relative to folder; unknown when it cannot be.
    void readSheet(const QByteArray &address, const QString &folder, int depth)
    {
        if (depth > MaxImportDepth) {
            m_styles.unknownResource = true;
            return;
        }
        // A sheet read once is not read again: its rules are already known.
        const QString known = localPath(address, folder);
        if (!known.isEmpty() && m_sheetsRead.contains(QFileInfo(known).absoluteFilePath()))
            return;
        if (m_sheetsRead.size() >= MaxLinkedFiles) {
            m_styles.unknownResource = true;
            return;
        }
        QString path;
        const QByteArray sheet = readLocal(address, folder, &path);
        if (path.isEmpty())
            return;
        m_sheetsRead << QFileInfo(path).absoluteFilePath();
        addSheet(sheet.toLower(), QFileInfo(path).absolutePath(), depth + 1);
    }

    void addSheet(const QByteArray &css, const QString &folder, int depth)
    {
        m_styles.css += css;
        m_styles.css += '\n';
        CompressorCss::readSheet(css, m_facts);
        // @import url(x.css), @import "x.css"
        static const QByteArray import("@import");
        for (qsizetype at = css.indexOf(import); at >= 0; at = css.indexOf(import, at + 1)) {
            qsizetype i = at + import.size();
            while (i < css.size() && isWhiteSpace(css.at(i)))
                ++i;
            if (css.mid(i, 4) == "url(") {
                i += 4;
                while (i < css.size() && isWhiteSpace(css.at(i)))
                    ++i;
            }
            QByteArray address;
            if (i < css.size() && (css.at(i) == '"' || css.at(i) == '\'')) {
                const char quote = css.at(i);
                const qsizetype end = css.indexOf(quote, i + 1);
                address = css.mid(i + 1, end < 0 ? -1 : end - i - 1);
            } else {
                qsizetype end = i;
                while (end < css.size() && css.at(end) != ')' && css.at(end) != ';' && !isWhiteSpace(css.at(end)))
                    ++end;
                address = css.mid(i, end - i);
            }
            readSheet(address, folder, depth);
        }
    }

    // The declarations of a style attribute.
    void addStyleAttribute(const QByteArray &declarations, ElementUse *use)
    {
        m_styles.css += declarations;
        m_styles.css += '\n';
        m_facts.keepsWhiteSpace = m_facts.keepsWhiteSpace || CompressorCss::keepsWhiteSpace(declarations);
        if (use && CompressorCss::declarationsMayBeInline(declarations))
            use->styledInline = true;
    }

    void addScript(const QByteArray &script)
    {
        m_styles.hasScripts = true;
        m_styles.scripts += script;
        m_styles.scripts += '\n';
    }

    void readScript(const QByteArray &address)
    {
        QString path;
        const QByteArray script = readLocal(address, m_pageFolder, &path);
        if (!path.isEmpty())
            addScript(script.toLower());
    }

    ElementUse &use(const QByteArray &name) { return m_uses[name]; }

    // A base address makes the page's relative addresses point where it says, perhaps not at
    // the files beside the page.
    void baseSeen() { m_baseSeen = true; }

    // What the page's styles and scripts say, once every part of it was seen.
    void conclude()
    {
        if (m_baseSeen && m_linkedRead)
            m_styles.unknownResource = true;
        const QByteArray &scripts = m_styles.scripts;
        // Scripts that bring in style sheets, style elements or code of their own: what those
        // hold is not read here.
        const bool scriptsStyle = m_styles.hasScripts
                                  && (scripts.contains(".css") || scripts.contains("stylesheet")
                                      || scripts.contains("insertrule") || scripts.contains("cssrules")
                                      || scripts.contains("csstext") || scripts.contains("<style")
                                      || holdsWord(scripts, "import"));
        const bool scriptsShowInline = m_styles.hasScripts
                                       && (scripts.contains("inline") || scripts.contains("contents")
                                           || scripts.contains("ruby") || scripts.contains("run-in"));
        const bool inlineByClassOrId = !m_facts.inlineClasses.isEmpty() || !m_facts.inlineIds.isEmpty();
        const bool scriptsChangeClasses = m_styles.hasScripts && inlineByClassOrId
                                          && (scripts.contains("class") || scripts.contains("setattribute")
                                              || holdsWord(scripts, "id"));
        CompressorPasses::TextLayout &layout = m_styles.layout;
        layout.keepText = m_facts.keepsWhiteSpace || scriptsStyle || scripts.contains("whitespace")
                          || scripts.contains("white-space");
        layout.blanksBetweenBlocksShow = m_facts.anyElementMayBeInline || m_facts.seesEmptiness || scriptsStyle
                                         || scriptsShowInline || scriptsChangeClasses;
        layout.inlineBlockNames = m_facts.inlineNames;
        for (auto use = m_uses.cbegin(); use != m_uses.cend(); ++use) {
            if (use->styledInline || use->classes.intersects(m_facts.inlineClasses)
                || use->ids.intersects(m_facts.inlineIds))
                layout.inlineBlockNames << use.key();
        }
        m_styles.countsByName = m_facts.countsByName;
    }

private:
    // The bytes of a local file given by its address, relative to folder; an empty path when it
    // lies elsewhere, cannot be read or is too large (the page then counts as unknown).
    QByteArray readLocal(const QByteArray &address, const QString &folder, QString *path)
    {
        *path = localPath(address, folder);
        QFile file(*path);
        if (path->isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxLinkedBytes) {
            path->clear();
            m_styles.unknownResource = true;
            return {};
        }
        QByteArray bytes = file.readAll();
        m_linkedRead = true;
        if (file.error() != QFileDevice::NoError) {
            path->clear();
            m_styles.unknownResource = true;
        }
        return bytes;
    }

    // The local file of an address, or empty when it lies elsewhere.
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
    QString m_pageFolder;
    CompressorCss::SheetFacts m_facts;
    QHash<QByteArray, ElementUse> m_uses;
    QSet<QString> m_sheetsRead;
    bool m_linkedRead = false; // a linked sheet or script was read from beside the page
    bool m_baseSeen = false;
};

// A javascript: address, as a browser reads it: blanks around it and tabs and line breaks in it
// do not count.
bool isScriptAddress(QByteArray value)
{
    qsizetype first = 0;
    while (first < value.size() && uchar(value.at(first)) <= ' ')
        ++first;
    if (value.size() - first < 11 || (value.at(first) | 0x20) != 'j')
        return false;
    value.replace('\t', QByteArray()).replace('\n', QByteArray()).replace('\r', QByteArray());
    value = value.trimmed();
    return startsWithIgnoringCase(value.constData(), value.size(), "javascript:");
}

void addClasses(const QByteArray &classAttribute, QSet<QByteArray> &classes)
{
    for (const QByteArray &name : classAttribute.simplified().split(' '))
        classes << name;
}

// Walks the page's markup once and hands its styles and scripts to the survey.
struct StylePass : CompressorScan::KeepEverything {
    StylePass(Survey &survey, const QString &folder) : survey(survey), folder(folder) {}

    void tag(InPlaceScan &scan, const Markup &markup)
    {
        const char *tag = scan.ahead();
        if (markup.kind == MarkupKind::StartTag) {
            const QList<Attribute> attributes = attributesOf(tag + markup.nameOffset + markup.nameLength,
                                                             markup.length - markup.nameOffset - markup.nameLength);
            ElementUse *use = nullptr;
            if (markup.element & BlockLevel)
                use = &survey.use(lowerCase(tag + markup.nameOffset, markup.nameLength));
            QByteArray rel;
            QByteArray as;
            QByteArray href;
            QByteArray src;
            QByteArray type;
            bool hasSrc = false;
            for (const Attribute &attribute : attributes) {
                const QByteArray value = attribute.value.contains('&') ? HtmlEntities::decodeAttribute(attribute.value)
                                                                        : attribute.value;
                if (attribute.name == "style")
                    survey.addStyleAttribute(value.toLower(), use);
                else if (attribute.name == "rel")
                    rel = value.toLower();
                else if (attribute.name == "as")
                    as = value.trimmed().toLower();
                else if (attribute.name == "href")
                    href = value;
                else if (attribute.name == "src")
                    src = value;
                else if (attribute.name == "type")
                    type = value.toLower();
                else if (use && attribute.name == "class")
                    addClasses(value.toLower(), use->classes);
                else if (use && attribute.name == "id")
                    use->ids << value.toLower();
                if (attribute.name.startsWith("on") || attribute.name == "srcdoc" || isScriptAddress(value))
                    survey.addScript(value.toLower());
                hasSrc = hasSrc || attribute.name == "src";
                // Drawings keep the blanks of their text this way.
                if (attribute.name == "xml:space" && value.toLower().contains("preserve"))
                    survey.addStyleAttribute("white-space: pre", nullptr);
            }
            inStyle = hasName(tag, markup, "style");
            inScript = hasName(tag, markup, "script") && !type.contains("json");
            if (inScript)
                survey.addScript({});
            // A style sheet or script left open runs to the end of the page, which the walk then
            // leaves as it is; what it holds still applies to what stands before it.
            const char *content = tag + markup.length;
            const qsizetype rest = scan.remaining() - markup.length;
            if ((inStyle || inScript)
                && elementContentLength(content, rest, tag + markup.nameOffset, markup.nameLength) < 0)
                takeContent(lowerCase(content, rest));
            if (hasName(tag, markup, "link") && (holdsWord(rel, "stylesheet") || as == "style"))
                survey.readSheet(href, folder, 0);
            if (inScript && hasSrc)
                survey.readScript(src);
            if (hasName(tag, markup, "base") && !href.trimmed().isEmpty())
                survey.baseSeen();
        }
        scan.keep(markup.length);
    }
    Content content(unsigned element) const { return (element & ScriptLike) ? Content::Visit : Content::Walk; }
    void visitContent(InPlaceScan &scan, unsigned, qsizetype length)
    {
        takeContent(lowerCase(scan.ahead(), length));
        scan.keep(length);
    }
    void takeContent(const QByteArray &text)
    {
        if (inStyle)
            survey.addSheet(text, folder, 0);
        else if (inScript)
            survey.addScript(text);
    }

    Survey &survey;
    QString folder;
    bool inStyle = false;
    bool inScript = false;
};

} // namespace

bool PageStyles::tellsApart(const char *name, const char *otherName) const
{
    return unknownResource || hasScripts || countsByName || holdsWord(css, name) || holdsWord(css, otherName);
}

PageStyles SurveyPageStyles(const QByteArray &page, const QString &pageFolder)
{
    PageStyles styles;
    Survey survey(styles, pageFolder);
    StylePass pass(survey, pageFolder);
    QByteArray copy = page;
    CompressorScan::walkMarkup(copy, pass);
    survey.conclude();
    return styles;
}

} // namespace CompressorStyles
