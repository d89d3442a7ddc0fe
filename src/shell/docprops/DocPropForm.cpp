/*
 * Runs a dialog for a page's title, four body colours and background picture, redrawing a small
 * sample page whenever one of them changes. EditDocumentProperties loads whole page text, parses
 * it with ReadPageSource and takes back the page RewritePage makes; EditPageProperties loads and
 * returns separate attribute values instead. Both run the dialog through ExecuteDialog with a
 * loading and a reading callback, and both first hand a browsed picture to PlaceBackgroundPicture.
 * The picture field keeps FImageSource, m_imageTextOfSource and m_browsed in step so
 * backgroundValue can tell a browsed picture from text the page had or the user typed.
 */
#include "shell/docprops/DocPropForm.h"

#include "common/ByteKeepingText.h"
#include "common/GeneralUtils.h"
#include "common/HtmlUtils.h"
#include "platform/ColorPickerButton.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "shell/newdocument/BackgroundPicture.h"
#include "shell/newdocument/ColorSchemeBox.h"
#include "shell/newdocument/PagePreview.h"
#include "shell/newdocument/QuickStartPage.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

SchemeColors schemeOf(const PageColors &c)
{
    return {c.background, c.text, c.link, c.visited};
}

// Starts from black, so a colour the parser does not set comes back as black.
QColor colorFromText(const QByteArray &text)
{
    QColor color(0, 0, 0);
    ParseBodyColorAttribute(text, color);
    return color;
}

// An empty value gives an empty path, not the folder. Otherwise folder and value are joined as
// they stand, so the folder must end in a separator, and cleanPath folds "..": "/site/" with
// "../img/a.gif" gives "/img/a.gif".
QString expanded(const QString &folder, const QString &relative)
{
    return relative.isEmpty() ? QString() : QDir::cleanPath(folder + relative);
}

} // namespace

TfrmDocProps::TfrmDocProps(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Document Properties"));
    setHelpTopic(QStringLiteral("docprops.html"));
    const PageColors defaults;

    txtTitle = new QLineEdit(this);
    auto *titleLabel = new QLabel(QStringLiteral("Page &Title:"), this);
    titleLabel->setBuddy(txtTitle);

    auto *appearance = new QGroupBox(QStringLiteral("Appearance:"), this);
    auto *grid = new QGridLayout(appearance);
    cpbBackground = CreatePageColorButton(appearance, defaults.background);
    cpbText = CreatePageColorButton(appearance, defaults.text);
    cpbLink = CreatePageColorButton(appearance, defaults.link);
    cpbVisited = CreatePageColorButton(appearance, defaults.visited);
    const std::pair<const char *, ColorPickerButton *> rows[] = {
        {"Background", cpbBackground}, {"Text", cpbText}, {"Link", cpbLink}, {"Visited Link", cpbVisited}};
    int row = 0;
    for (const auto &[caption, button] : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), appearance), row, 0);
        grid->addWidget(button, row++, 1);
        connect(button, &ColorPickerButton::colorChosen, this, &TfrmDocProps::UpdatePreview);
    }

    txtImage = new QLineEdit(this);
    auto *imageLabel = new QLabel(QStringLiteral("&Background Image:"), this);
    imageLabel->setBuddy(txtImage);
    btnBrowse = new QPushButton(QStringLiteral("..."), this);
    // Without autoDefault, a focused Browse button does not become the button Enter presses.
    btnBrowse->setAutoDefault(false);
    btnBrowse->setFixedWidth(30);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmDocProps::browse);
    // setPicture blocks this signal, so loading text into the field does not redraw; the load
    // paths redraw once, through setColors, after the picture is set.
    connect(txtImage, &QLineEdit::textChanged, this, &TfrmDocProps::UpdatePreview);

    htmlPreview = CreatePagePreview(this);
    schemeBox = new ColorSchemeBox(
        schemeOf(defaults), [this] { return schemeOf(colors()); }, this);
    // A chosen scheme sets all four buttons, and setColors then redraws the preview once.
    connect(schemeBox, &ColorSchemeBox::colorsChosen, this, [this](const SchemeColors &c) {
        setColors({c.background, c.text, c.link, c.visited});
    });

    auto *image = new QHBoxLayout;
    image->addWidget(txtImage, 1);
    image->addWidget(btnBrowse);
    auto *right = new QVBoxLayout;
    right->addWidget(imageLabel);
    right->addLayout(image);
    right->addWidget(htmlPreview, 1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(appearance);
    middle->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel);
    layout->addWidget(txtTitle);
    layout->addLayout(middle, 1);
    layout->addWidget(schemeBox);
    layout->addLayout(createButtonRow());
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Keeps the page bytes and parsed source for rewrittenPage. The page's background value is
// relative to its folder, so the field shows it as written while FImageSource holds it expanded.
void TfrmDocProps::loadPage(const QByteArray &page, const QString &fileName)
{
    m_page = page;
    m_fileName = fileName;
    m_pageFolder = PageFolder(fileName);
    m_source = ReadPageSource(page);
    txtTitle->setText(ByteKeepingText::Decode(m_source.title));
    const QString background = ByteKeepingText::Decode(m_source.background);
    setPicture(expanded(m_pageFolder, background), background);
    setColors(m_source.colors);
}

// Sets neither m_page nor m_source; on this path only colors, title and backgroundValue are read
// back, as EditPageProperties does.
void TfrmDocProps::loadValues(const QString &fileName, const PageColors &colors, const QByteArray &title,
                              const QByteArray &background)
{
    m_fileName = fileName;
    m_pageFolder = PageFolder(fileName);
    txtTitle->setText(ByteKeepingText::Decode(title));
    const QString text = ByteKeepingText::Decode(background);
    setPicture(expanded(m_pageFolder, text), text);
    setColors(colors);
}

// Records the full path, which is Browse's starting point and the preview's fallback folder, and
// the exact text shown for it; backgroundValue compares the field with that text to see whether
// the user has changed it.
void TfrmDocProps::setPicture(const QString &source, const QString &text)
{
    FImageSource = source;
    m_imageTextOfSource = text;
    const QSignalBlocker quiet(txtImage);
    txtImage->setText(text);
}

void TfrmDocProps::setColors(const PageColors &c)
{
    cpbBackground->setColor(c.background);
    cpbText->setColor(c.text);
    cpbLink->setColor(c.link);
    cpbVisited->setColor(c.visited);
    UpdatePreview();
}

PageColors TfrmDocProps::colors() const
{
    return {cpbBackground->color(), cpbText->color(), cpbLink->color(), cpbVisited->color()};
}

QByteArray TfrmDocProps::title() const
{
    return ByteKeepingText::Encode(txtTitle->text());
}

// An empty answer leaves the picture and field as they were.
void TfrmDocProps::browse()
{
    const QString file = ChooseBackgroundPicture(this, FImageSource);
    if (!file.isEmpty())
        choosePicture(file);
}

// The field shows only the file name ("C:/pics/sky.gif" shows "sky.gif") while FImageSource keeps
// the whole path, which previewPicture uses to find the file.
void TfrmDocProps::choosePicture(const QString &fileName)
{
    m_browsed = fileName;
    setPicture(fileName, QFileInfo(fileName).fileName());
    UpdatePreview();
}

// Whitespace alone means no background and gives an empty value. Example: browsed "/pics/sky.gif"
// for page "/site/a.html", field still "sky.gif", gives MakeRelativeURL's path from the page to
// the picture; edit the field to "bg.gif" and "bg.gif" is written.
QByteArray TfrmDocProps::backgroundValue() const
{
    const QString typed = txtImage->text();
    if (typed.trimmed().isEmpty())
        return {};
    // Only a picture chosen with Browse is written as a path; a value the page had, or one the
    // user typed, stays as it is.
    if (m_browsed.isEmpty() || typed != m_imageTextOfSource)
        return ByteKeepingText::Encode(typed);
    // When IsNamedFile rejects the page's file name, the whole browsed path is written, as UTF-8
    // rather than through ByteKeepingText.
    if (!GeneralUtils::IsNamedFile(m_fileName))
        return m_browsed.toUtf8();
    return GeneralUtils::MakeRelativeURL(m_browsed, m_fileName).toUtf8();
}

// RewritePage sets bodyFound; the caller reports a page for which it came back false.
QByteArray TfrmDocProps::rewrittenPage(bool &bodyFound) const
{
    return RewritePage(m_page, m_source, title(), colors(), backgroundValue(), bodyFound);
}

// Tries, in order: the value relative to the page folder if that file exists, the value itself if
// absolute, then the value next to FImageSource. Example: field "sky.gif", page folder "/site/"
// without it, FImageSource "/pics/sky.gif" gives "/pics/sky.gif".
QString TfrmDocProps::previewPicture() const
{
    const QString text = txtImage->text().trimmed();
    if (text.isEmpty())
        return {};
    const QString inPageFolder = expanded(m_pageFolder, text);
    if (QFileInfo(inPageFolder).isFile())
        return inPageFolder;
    if (QFileInfo(text).isAbsolute())
        return text;
    return FImageSource.isEmpty() ? QString()
                                  : expanded(QFileInfo(FImageSource).absolutePath() + QLatin1Char('/'), text);
}

// The sample body carries the four colours as HTML attributes and a fixed background name; the
// picture itself goes separately to ShowPagePreview, empty when previewPicture finds none.
void TfrmDocProps::UpdatePreview()
{
    const PageColors c = colors();
    const QByteArray html = "<html><head><title>" + title() + "</title></head>\r\n<body bgcolor=\""
                            + HTMLUtils::ColorToHTMLColor(c.background) + "\" text=\""
                            + HTMLUtils::ColorToHTMLColor(c.text) + "\" link=\"" + HTMLUtils::ColorToHTMLColor(c.link)
                            + "\" vlink=\"" + HTMLUtils::ColorToHTMLColor(c.visited)
                            + "\" background=\"~quick.img\">\r\n"
                              "<p>Page Text will look like this!</p>\r\n"
                            + SampleLinkLine(c.link, "Links will look like this!", true)
                            + SampleLinkLine(c.visited, "Visited Links will look like this!", true)
                            + "</body></html>\r\n";
    ShowPagePreview(htmlPreview, html, previewPicture());
}

namespace {

// Acts only when a picture was browsed and the field was not cleared afterwards.
void placeBrowsedPicture(const TfrmDocProps &dialog)
{
    if (!dialog.browsedPicture().isEmpty() && !dialog.txtImage->text().trimmed().isEmpty())
        PlaceBackgroundPicture(dialog.browsedPicture(), Globals().WorkingFolder);
}

} // namespace

// bodyFound starts true, so the message shows only when RewritePage reports no body; the rewritten
// text replaces pageText either way.
bool EditDocumentProperties(QByteArray &pageText, const QString &fileName)
{
    return ExecuteDialog<TfrmDocProps>([&](TfrmDocProps &d) { d.loadPage(pageText, fileName); },
                                       [&](TfrmDocProps &d) {
                                           placeBrowsedPicture(d);
                                           bool bodyFound = true;
                                           pageText = d.rewrittenPage(bodyFound);
                                           if (!bodyFound)
                                               ShowMessage(QStringLiteral("Can't find original Body tag to replace"));
                                       });
}

// Each colour is parsed from its attribute text on the way in and written back as HTML colour
// text; the reading callback overwrites all six outputs.
bool EditPageProperties(const QString &fileName, QByteArray &bgColor, QByteArray &textColor, QByteArray &linkColor,
                        QByteArray &vlinkColor, QByteArray &title, QByteArray &background)
{
    return ExecuteDialog<TfrmDocProps>(
        [&](TfrmDocProps &d) {
            d.loadValues(
                fileName,
                {colorFromText(bgColor), colorFromText(textColor), colorFromText(linkColor), colorFromText(vlinkColor)},
                title, background);
        },
        [&](TfrmDocProps &d) {
            placeBrowsedPicture(d);
            const PageColors c = d.colors();
            bgColor = HTMLUtils::ColorToHTMLColor(c.background);
            textColor = HTMLUtils::ColorToHTMLColor(c.text);
            linkColor = HTMLUtils::ColorToHTMLColor(c.link);
            vlinkColor = HTMLUtils::ColorToHTMLColor(c.visited);
            title = d.title();
            background = d.backgroundValue();
        });
}
