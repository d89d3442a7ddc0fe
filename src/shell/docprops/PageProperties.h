#pragma once
// Reading and rewriting a page's title and body tag for the Document Properties dialog: page
// text in, exact page text out.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

struct PageColors {
    QColor background{0xFF, 0xFF, 0xFF};
    QColor text{0, 0, 0};
    QColor link{0, 0, 0xFF};
    QColor visited{0xFF, 0, 0xFF};
};

// What the dialog reads from the page when it opens.
struct PageSource {
    QByteArray titleElement;          // from the first "<title" to the end of the first "</title>"
    QByteArray title;                 // that element's text without markup and line breaks
    QList<QByteArray> bodyAttributes; // "name=value", one per attribute of the first body tag
    PageColors colors;                // the defaults where the body sets no colour
    QByteArray background;            // the value of the body's background attribute
};

PageSource ReadPageSource(const QByteArray &page);

// Reads a body colour value: "#" dropped, red from characters 1-2, green 3-4, blue 5-6, each
// pair only when the value is long enough ("#F00" is red F0). A value that is not hexadecimal is
// read as a colour name ("red") when it is one; otherwise false and Color stays as it is.
bool ParseBodyColorAttribute(const QByteArray &value, QColor &color);

// The body's attribute list with the four colours set and the background set to Background (the
// line removed when it is empty), each written as name="value".
QByteArray BuildBodyTag(QList<QByteArray> attributes, const PageColors &colors, const QByteArray &background);

// The page with every copy of the title element replaced by <title>Title</title> (nothing added
// when the page had none) and every copy of its first body tag replaced by the rebuilt one.
// BodyFound is false when the page has no body tag; the body is then left as it was.
QByteArray RewritePage(const QByteArray &page, const PageSource &source, const QByteArray &title,
                       const PageColors &colors, const QByteArray &background, bool &bodyFound);

// The folder a page's relative pictures are found in: the file's folder for a named file, else
// the working folder.
QString PageFolder(const QString &fileName);
