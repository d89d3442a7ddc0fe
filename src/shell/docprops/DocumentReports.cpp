/*
 * Computes the two reports from the page file as stored on disk. Both start from the dependency
 * list that HTMLParser reads from the file, reduce it with DistinctEntries and resolve each entry
 * against the page's folder. The weight adds up the sizes of the entries that exist as files. The
 * tree sorts the entries under the background, the other items and the links, and builds the
 * clipboard text with CRLF line ends as it goes.
 */
#include "shell/docprops/DocumentReports.h"

#include "common/GeneralUtils.h"
#include "common/HtmlTagQueries.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString crlfText = QStringLiteral("\r\n");

// The number in plain decimal notation (never with an exponent), without trailing zeros.
QString numberText(double value)
{
    // Twelve fixed decimals, then trailing zeros and a bare point are dropped: 1.5 gives
    // "1.500000000000" and then "1.5", and 2.0 gives "2".
    QString text = QString::number(value, 'f', 12);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString folderOf(const QString &fileName)
{
    return GeneralUtils::AddTrailingBackslash(QFileInfo(fileName).absolutePath());
}

// Only a resolved (absolute) path is looked for: a bare one-character entry names nothing here.
bool isAbsoluteExistingFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isAbsolute() && info.isFile();
}

QString existingOrNotFound(const QString &path)
{
    return isAbsoluteExistingFile(path) ? path : path + QStringLiteral(" (File Not Found)");
}

} // namespace

QString TrimDecimals(const QString &number)
{
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    if (point >= 0 && number.size() - point - 1 >= 4)
        return number.left(point + 3);
    return number;
}

QString KilobyteText(qint64 bytes)
{
    // 1536 bytes give "1.5 KB"; 100 bytes give 0.09765625, cut to "0.09 KB".
    return TrimDecimals(numberText(double(bytes) / 1024)) + QStringLiteral(" KB");
}

QString DownloadTimeText(qint64 bytes, int bytesPerSecond)
{
    return TrimDecimals(numberText(double(bytes) / bytesPerSecond)) + QStringLiteral(" sec");
}

QList<QByteArray> DistinctEntries(const QByteArray &list)
{
    QList<QByteArray> entries;
    QSet<QByteArray> seen;
    for (QByteArray line : list.split('\n')) {
        // Trimming also removes a carriage return left by splitting on line feeds, so CRLF lists
        // give the same entries.
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const QByteArray key = line.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        entries << line;
    }
    return entries;
}

bool IsExternalReference(const QByteArray &entry)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return entry.startsWith("//") || scheme.match(QString::fromUtf8(entry)).hasMatch();
}

QString ResolveDependency(const QByteArray &entry, const QString &folder)
{
    const QString text = QString::fromUtf8(entry);
    // Folder is joined by plain concatenation, so it has to end with a separator; cleanPath then
    // folds "." and ".." parts: "/site/" + "../img/a.gif" gives "/img/a.gif".
    if (entry.size() == 1 || IsExternalReference(entry))
        return text;
    return QDir::cleanPath(folder + text);
}

bool CalculateDocumentWeight(const QString &fileName, DocumentWeight &weight, QString *error)
{
    // Reset first, so after a failure the caller sees zero bytes and empty texts.
    weight = {};
    QByteArray dependencies;
    if (!HTMLParser::GetDocumentDependencies(fileName, dependencies, error))
        return false;
    const QString folder = folderOf(fileName);
    for (const QByteArray &entry : DistinctEntries(dependencies)) {
        const QString path = ResolveDependency(entry, folder);
        const QFileInfo info(path);
        // Entries not found get "Unknown" and add no bytes; this includes the one-character and
        // external entries, which stay unresolved.
        const bool found = isAbsoluteExistingFile(path);
        if (found)
            weight.dependencyBytes += info.size();
        weight.rows << WeightRow{path, found ? KilobyteText(info.size()) : QStringLiteral("Unknown")};
    }
    weight.documentBytes = QFileInfo(fileName).size();
    const qint64 total = weight.documentBytes + weight.dependencyBytes;
    weight.document = KilobyteText(weight.documentBytes);
    weight.dependencies = KilobyteText(weight.dependencyBytes);
    weight.total = KilobyteText(total);
    // The rates are bytes per second: a 64000-byte total gives "2 sec", "20 sec" and "10 sec".
    weight.dslCable = DownloadTimeText(total, 32000);
    weight.modem288 = DownloadTimeText(total, 3200);
    weight.modem566 = DownloadTimeText(total, 6400);
    return true;
}

DependencyTree BuildDependencyTree(const QString &fileName, const QString &caption)
{
    DependencyTree tree;
    const QString folder = folderOf(fileName);
    tree.reportText = caption + QStringLiteral(" for ") + fileName + crlfText + crlfText;

    QByteArray backgroundValue;
    HTMLParser::GetBodyBackground(fileName, backgroundValue);
    // The background is resolved like the other entries so that it can be left out of Document
    // Items by comparing paths.
    const QString backgroundPath = backgroundValue.isEmpty() ? QString() : ResolveDependency(backgroundValue, folder);
    tree.background = backgroundPath.isEmpty() ? QStringLiteral("(No Background)") : existingOrNotFound(backgroundPath);
    tree.reportText += QStringLiteral("Background Image") + crlfText + QStringLiteral("  ") + tree.background
                       + crlfText;

    QByteArray dependencies;
    // Without a dependency list the tree stops here, holding only the background and the report
    // text so far.
    if (!HTMLParser::GetDocumentDependencies(fileName, dependencies)) {
        tree.complete = false;
        return tree;
    }
    tree.reportText += crlfText + QStringLiteral("Document Items") + crlfText;
    for (const QByteArray &entry : DistinctEntries(dependencies)) {
        const QString path = ResolveDependency(entry, folder);
        if (path == backgroundPath)
            continue;
        tree.items << existingOrNotFound(path);
        tree.reportText += QStringLiteral("  ") + tree.items.last() + crlfText;
    }

    tree.reportText += crlfText + QStringLiteral("External Links") + crlfText;
    QByteArray page;
    GeneralUtils::ReadFileText(fileName, page);
    const QString ownFile = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    // The loop ends at the first empty line of the link values rather than skipping it.
    for (const QByteArray &line : HTMLParser::GetTagAttributeValues(page, "A", "href").split('\n')) {
        const QByteArray value = line.trimmed();
        if (value.isEmpty())
            break;
        // Only the part before "#" decides whether a link is skipped. For example, "#top" leaves
        // an empty target, and "page.htm#x" inside page.htm resolves to the page itself, so both
        // are left out; other links are listed whole.
        const qsizetype hash = value.indexOf('#');
        const QByteArray target = hash < 0 ? value : value.left(hash);
        if (target.isEmpty() || ResolveDependency(target, folder) == ownFile)
            continue;
        // The tree gets the resolved path, while the report text gets the value as the page writes
        // it.
        tree.links << ResolveDependency(value, folder);
        tree.reportText += QStringLiteral("  ") + QString::fromUtf8(value) + crlfText;
    }
    return tree;
}
