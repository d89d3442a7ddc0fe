#pragma once
// The sample page that shows a site map's five colours: page text and the three kinds of link on the
// page's background, drawn in a viewer from a temporary file of the process's private folder.
#include <QByteArray>
#include <QtGlobal>

#include <array>

class QTextBrowser;

// Background, text, link, visited link, active link ($00BBGGRR, -1 for none).
using TSiteMapColorSet = std::array<qint32, 5>;

// The sample page, its lines ended by CR LF.
QByteArray BuildColorPreviewPage(const TSiteMapColorSet &colors);
// Writes the sample page to "~sitemap.html" in the private temporary folder, loads it into the
// viewer and deletes it; when the file cannot be written the viewer gets the page directly. The
// viewer draws text without a colour of its own in the page's text colour, which it does not take
// from the body tag by itself.
void ShowColorPreview(QTextBrowser *viewer, const TSiteMapColorSet &colors);
