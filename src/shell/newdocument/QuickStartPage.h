#pragma once
// The page the Quick Start wizard builds, and its preview page: options in, exact bytes out.
#include <QByteArray>
#include <QColor>
#include <QDateTime>

enum class ScrollbarType { Basic, Flat, Shadow };

struct QuickStartOptions {
    QByteArray title;
    QColor background{0xFF, 0xFF, 0xFF};
    QColor text{0, 0, 0};
    QColor link{0, 0, 0xFF};
    QColor visited{0x80, 0, 0x80};
    QColor active{0xFF, 0, 0};
    QByteArray image; // the background picture's name as typed
    bool dontUnderline = false;
    bool hover = false;
    bool redirect = false;
    QByteArray redirectSeconds = "5";
    QByteArray redirectUrl;
    QByteArray metaDescription;
    QByteArray metaKeywords;
    bool customScrollbars = false;
    ScrollbarType scrollbarType = ScrollbarType::Basic;
    QColor scrollbar;
    QColor arrow{0, 0, 0};
    QColor border;
    QColor scrollBackground;
    QColor shadow;
    bool xhtml = false;      // the page prologue's doctype
    bool designMode = false; // new pages open in the visual editor
};

// Every "'" becomes "&#039;", then every double quote "&quot;".
QByteArray EscapeAttributeQuotes(const QByteArray &text);
// name="value", or name='value' when the value holds a double quote and no single quote; a value
// holding both keeps double quotes with its double quotes written as "&quot;".
QByteArray QuotedAttribute(const QByteArray &name, const QByteArray &value);
// The new page's full text, CR LF line ends.
QByteArray BuildPageHtml(const QuickStartOptions &options, const QDateTime &now = QDateTime::currentDateTime());
// One line of a sample page: Text as a link shown in Color, underlined or not.
QByteArray SampleLinkLine(const QColor &color, const QByteArray &text, bool underline);
// The wizard's sample page: the page's colours and link styles on sample text, with the
// background picture named ImageName.
QByteArray BuildQuickStartPreview(const QuickStartOptions &options, const QByteArray &imageName);
