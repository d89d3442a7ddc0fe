/*
 * Turns the editor's filter strings and a page's img src into dialog filters, file paths and
 * markup values. ResolveMapPicture classifies a src with the helpers below and resolves every
 * local path through local(), so what it returns is a cleaned path marked Local or Missing, or
 * else Remote or None with no path.
 */
#include "imagemap/window/MapFilePaths.h"

#include "common/GeneralUtils.h"
#include "common/XRStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace MapFilePaths {

QString DialogFilter(const char *filter)
{
    const QString text = QString::fromLatin1(filter);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return text;
    // Empty pieces are skipped, so the trailing ";" adds no mask: PictureFilter becomes "Image
    // Files (*.gif *.jpg *.jpeg *.png)".
    QStringList masks = text.mid(bar + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // ProgramFilter becomes "Applications (*.exe *)".
    if (text.mid(bar + 1) == QLatin1String("*.exe"))
        masks.append(QStringLiteral("*"));
    const QString caption = text.left(bar).section(QLatin1Char('('), 0, 0).trimmed();
    return QStringLiteral("%1 (%2)").arg(caption, masks.join(QLatin1Char(' ')));
}

namespace {

bool hasRemoteScheme(const QString &src)
{
    // Two or more characters must come before the colon, so a one-letter prefix such as "c:" does
    // not count as a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return src.startsWith(QLatin1String("//")) || scheme.match(src).hasMatch();
}

QString withoutQueryAndFragment(QString src)
{
    const qsizetype cut = src.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        src.truncate(cut);
    return src;
}

MapPicture local(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    // cleanPath folds "." and ".." parts and doubled separators, so the page-folder joins below
    // need no care about extra slashes.
    return {QFileInfo(clean).isFile() ? PictureKind::Local : PictureKind::Missing, clean};
}

} // namespace

MapPicture ResolveMapPicture(const QString &HTMLFile, const QByteArray &Src)
{
    const QString src = QString::fromUtf8(Src).trimmed();
    if (src.isEmpty())
        return {PictureKind::None, {}};
    if (src.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(src);
        // A file: URL naming another host, or one with no path, is reported as remote.
        const bool onThisComputer = url.host().isEmpty()
                                    || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
        const QString path = onThisComputer ? url.path(QUrl::FullyDecoded) : QString();
        return path.isEmpty() ? MapPicture{PictureKind::Remote, {}} : local(path);
    }
    if (hasRemoteScheme(src))
        return {PictureKind::Remote, {}};

    QString path = QUrl::fromPercentEncoding(withoutQueryAndFragment(src).toUtf8());
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString pageFolder = QFileInfo(HTMLFile).absolutePath();
    if (!path.startsWith(QLatin1Char('/')))
        return local(pageFolder + QLatin1Char('/') + path);

    if (QFileInfo(path).isFile())
        return local(path);
    // Example: page /site/docs/a.html with src "/img/x.png" tries /site/docs/img/x.png, then
    // /site/img/x.png, then /img/x.png; cdUp fails at the root and ends the loop.
    for (QDir folder(pageFolder);;) {
        const MapPicture candidate = local(folder.absolutePath() + path);
        if (candidate.Kind == PictureKind::Local)
            return candidate;
        if (!folder.cdUp())
            break;
    }
    // No folder on the way up holds it, so it is reported Missing beside the page.
    return local(pageFolder + path);
}

QString TestPageFolder(const QString &HTMLFilename, const QString &GraphicFilename)
{
    // The page's name wins over the picture's; with both empty the temporary folder is used.
    const QString file = HTMLFilename.isEmpty() ? GraphicFilename : HTMLFilename;
    const QFileInfo folder(QFileInfo(file).absolutePath());
    if (!file.isEmpty() && folder.isDir() && folder.isWritable())
        return GeneralUtils::AddTrailingBackslash(folder.absoluteFilePath());
    return GeneralUtils::PrivateTempFolder();
}

QByteArray PictureFileURL(const QString &GraphicFilename)
{
    return QUrl::fromLocalFile(GraphicFilename).toEncoded();
}

QByteArray TargetFromChoice(const QByteArray &text)
{
    QByteArray value = text;
    // The test is case-insensitive, but the markers are not: from `_blank (target="_blank")` the
    // text between =" and ") is taken, giving _blank.
    if (value.toLower().contains("target="))
        value = XRStrings::TextBetween(value, "=\"", "\")", false);
    if (value.compare("Page Default (none)", Qt::CaseInsensitive) == 0)
        value.clear();
    return value;
}

} // namespace MapFilePaths
