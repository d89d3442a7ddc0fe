/*
 * Builds the sample page from a colour set and shows it in a QTextBrowser, after passing the page
 * through a file in the private temporary folder and reading it back. The body tag is built by
 * SiteMapMarkup from a TMapProfile that carries the five colours. The text lines are written here
 * with font tags for the three link colours.
 */
#include "publishing/sitemap/SiteMapColorPreview.h"

#include "common/GeneralUtils.h"
#include "publishing/sitemap/SiteMapColors.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapWriter.h"

#include <QApplication>
#include <QTextBrowser>

QByteArray BuildColorPreviewPage(const TSiteMapColorSet &colors)
{
    TMapProfile profile;
    profile.SetclrBackground(colors[0]);
    profile.SetclrText(colors[1]);
    profile.SetclrLink(colors[2]);
    profile.SetclrVisited(colors[3]);
    profile.SetclrActive(colors[4]);
    // A colour of -1 gives empty hex, so its font tag reads color="".
    auto hex = [](qint32 color) { return SiteMapColors::ColorToHTMLHex(color).toLatin1(); };
    // chopped(2) drops the tag text's last two bytes before the line gets the CR LF added below.
    const QByteArray body = SiteMapMarkup::BodyTag(profile).chopped(2);
    const QList<QByteArray> lines{
        "<html>",
        body,
        "Page Text will look like this!<BR><BR>",
        "<font color=\"" + hex(colors[2]) + "\"><u>Links will look like this!</u></font><BR>",
        "<font color=\"" + hex(colors[3]) + "\"><U>Visited Links will look like this!</U></font><BR>",
        "<font color=\"" + hex(colors[4]) + "\"><U>Active Links will look like this!</U></font><BR><BR>",
        "</body>",
        "</html>",
    };
    QByteArray page;
    for (const QByteArray &line : lines)
        page += line + "\r\n";
    return page;
}

void ShowColorPreview(QTextBrowser *viewer, const TSiteMapColorSet &colors)
{
    const QByteArray page = BuildColorPreviewPage(colors);
    // Qt's rich text knows the body's bgcolor but not its text attribute: the page text takes the
    // viewer's text colour, which follows the chosen one (the viewer's own for none).
    QPalette palette = viewer->palette();
    const QString text = SiteMapColors::ColorToHTMLHex(colors[1]);
    palette.setColor(QPalette::Text, text.isEmpty() ? QApplication::palette(viewer).color(QPalette::Text)
                                                    : QColor(text));
    viewer->setPalette(palette);

    const QString folder = GeneralUtils::PrivateTempFolder();
    const QString path = folder + QStringLiteral("~sitemap.html");
    QByteArray shown = page;
    // shown stays as the page itself when there is no folder or the write fails. A read that
    // yields nothing also falls back to the page below.
    if (!folder.isEmpty() && GeneralUtils::WriteFileText(page, path))
        GeneralUtils::ReadFileText(path, shown);
    // The delete is tried even when the write failed.
    GeneralUtils::DeleteFileQuietly(path);
    viewer->setHtml(QString::fromLatin1(shown.isEmpty() ? page : shown));
}
