/*
 * Builds the Quick Start dialog from three tab pages whose widgets are kept as members, and turns
 * those widgets into page options on demand. options reads every control into a QuickStartOptions.
 * UpdatePreview feeds those options to the preview builder and shows the result, serving the
 * chosen picture under the name the preview uses. The colour buttons, the underline box and the
 * scheme box call UpdatePreview, while the redirect and scrollbar checks only enable or disable
 * their controls. On acceptance, ExecuteQuickStartWizard builds the final page from the same
 * options and copies the background picture.
 */
#include "shell/newdocument/QuickStartForm.h"

#include "documents/EditorSettings.h"
#include "platform/ColorPickerButton.h"
#include "platform/StartupGlobals.h"
#include "shell/newdocument/BackgroundPicture.h"
#include "shell/newdocument/ColorSchemeBox.h"
#include "shell/newdocument/PagePreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Defaults for the four scheme colours; the active-link colour is not part of a scheme and has its
// own default below.
const SchemeColors quickStartDefaults{QColor(0xFF, 0xFF, 0xFF), QColor(0, 0, 0), QColor(0, 0, 0xFF),
                                      QColor(0x80, 0, 0x80)};
const QColor defaultActive(0xFF, 0, 0);

// Puts the caption in column 0 and the button in column 1 of the given row.
void addColorRow(QGridLayout *grid, int row, const QString &caption, ColorPickerButton *button)
{
    auto *label = new QLabel(caption, button->parentWidget());
    label->setBuddy(button);
    grid->addWidget(label, row, 0);
    grid->addWidget(button, row, 1);
}

// Option text is kept as UTF-8 bytes, the form in which the page builders join it into the HTML.
QByteArray utf8(const QLineEdit *edit)
{
    return edit->text().toUtf8();
}

} // namespace

TfrmQuickStart::TfrmQuickStart(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Quick Start"));
    setHelpTopic(QStringLiteral("quickdlg.html"));

    auto *pages = new QTabWidget(this);
    pages->addTab(basicPage(), QStringLiteral("Basic"));
    pages->addTab(advancedPage(), QStringLiteral("Advanced"));
    pages->addTab(scrollbarPage(), QStringLiteral("Custom Scrollbars"));

    chkOnDemand = new QCheckBox(QStringLiteral("Open with Preview On"), this);
    QHBoxLayout *buttons = createButtonRow();
    // The preview check box goes in at position 1 of the row built by createButtonRow.
    buttons->insertWidget(1, chkOnDemand);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take its layout's size and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TfrmQuickStart::basicPage()
{
    auto *page = new QWidget(this);
    txtTitle = new QLineEdit(page);
    auto *titleLabel = new QLabel(QStringLiteral("Page &Title:"), page);
    titleLabel->setBuddy(txtTitle);

    auto *appearance = new QGroupBox(QStringLiteral("Appearance:"), page);
    auto *colors = new QGridLayout(appearance);
    cpbBackground = CreatePageColorButton(appearance, quickStartDefaults.background);
    cpbText = CreatePageColorButton(appearance, quickStartDefaults.text);
    cpbLink = CreatePageColorButton(appearance, quickStartDefaults.link);
    cpbVisited = CreatePageColorButton(appearance, quickStartDefaults.visited);
    cpbActive = CreatePageColorButton(appearance, defaultActive);
    addColorRow(colors, 0, QStringLiteral("Background"), cpbBackground);
    addColorRow(colors, 1, QStringLiteral("Text"), cpbText);
    addColorRow(colors, 2, QStringLiteral("Link"), cpbLink);
    addColorRow(colors, 3, QStringLiteral("Visited Link"), cpbVisited);
    addColorRow(colors, 4, QStringLiteral("Active Link"), cpbActive);
    // Every colour change redraws the sample.
    for (ColorPickerButton *button : {cpbBackground, cpbText, cpbLink, cpbVisited, cpbActive})
        connect(button, &ColorPickerButton::colorChosen, this, &TfrmQuickStart::UpdatePreview);

    txtImage = new QLineEdit(page);
    auto *imageLabel = new QLabel(QStringLiteral("&Background Image:"), page);
    imageLabel->setBuddy(txtImage);
    btnBrowse = new QPushButton(QStringLiteral("..."), page);
    btnBrowse->setAutoDefault(false);
    btnBrowse->setFixedWidth(30);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmQuickStart::browse);
    chkDontUnderline = new QCheckBox(QStringLiteral("Don't Underline Links"), page);
    connect(chkDontUnderline, &QCheckBox::toggled, this, &TfrmQuickStart::UpdatePreview);
    chkHover = new QCheckBox(QStringLiteral("Add Hover with Color"), page);

    htmlPreview = CreatePagePreview(page);
    schemeBox = new ColorSchemeBox(
        quickStartDefaults,
        [this] {
            // Only these four colours are saved in a scheme; cpbActive is left out.
            return SchemeColors{cpbBackground->color(), cpbText->color(), cpbLink->color(), cpbVisited->color()};
        },
        page);
    // Choosing a scheme, or the default entry, sets the four buttons and redraws the sample.
    connect(schemeBox, &ColorSchemeBox::colorsChosen, this, &TfrmQuickStart::setSchemeColors);

    auto *image = new QHBoxLayout;
    image->addWidget(txtImage, 1);
    image->addWidget(btnBrowse);
    auto *left = new QVBoxLayout;
    left->addWidget(appearance);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(imageLabel);
    right->addLayout(image);
    right->addWidget(chkDontUnderline);
    right->addWidget(chkHover);
    right->addWidget(htmlPreview, 1);
    auto *middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addLayout(right, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(titleLabel);
    layout->addWidget(txtTitle);
    layout->addLayout(middle, 1);
    layout->addWidget(schemeBox);
    return page;
}

QWidget *TfrmQuickStart::advancedPage()
{
    auto *page = new QWidget(this);
    chkPageRedirect = new QCheckBox(QStringLiteral("Automatically Redirect Page"), page);
    lblRefresh = new QLabel(QStringLiteral("Refresh after"), page);
    txtRedirectSeconds = new QLineEdit(QStringLiteral("5"), page);
    txtRedirectSeconds->setFixedWidth(50);
    lblSeconds = new QLabel(QStringLiteral("Seconds"), page);
    lblRedirectURL = new QLabel(QStringLiteral("URL to Redirect to after timeout:"), page);
    txtRedirectURL = new QLineEdit(page);
    connect(chkPageRedirect, &QCheckBox::toggled, this, &TfrmQuickStart::updateRedirect);

    auto *meta = new QGroupBox(QStringLiteral("Meta Options for Search Engines: (Optional)"), page);
    auto *metaLayout = new QGridLayout(meta);
    txtMetaDesc = new QLineEdit(meta);
    txtMetaKeywords = new QLineEdit(meta);
    metaLayout->addWidget(new QLabel(QStringLiteral("Meta Description:"), meta), 0, 0);
    metaLayout->addWidget(new QLabel(QStringLiteral("(A short description of the page)"), meta), 0, 1);
    metaLayout->addWidget(txtMetaDesc, 1, 0, 1, 2);
    metaLayout->addWidget(new QLabel(QStringLiteral("Meta Keywords:"), meta), 2, 0);
    metaLayout->addWidget(new QLabel(QStringLiteral("(Keywords for the page separated by commas)"), meta), 2, 1);
    metaLayout->addWidget(txtMetaKeywords, 3, 0, 1, 2);

    auto *refresh = new QHBoxLayout;
    refresh->addWidget(lblRefresh);
    refresh->addWidget(txtRedirectSeconds);
    refresh->addWidget(lblSeconds);
    refresh->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(chkPageRedirect);
    layout->addLayout(refresh);
    layout->addWidget(lblRedirectURL);
    layout->addWidget(txtRedirectURL);
    layout->addSpacing(12);
    layout->addWidget(meta);
    layout->addStretch();
    // Called once here so the redirect controls start disabled, matching the unchecked box.
    updateRedirect();
    return page;
}

QWidget *TfrmQuickStart::scrollbarPage()
{
    auto *page = new QWidget(this);
    const QPalette palette = page->palette();
    chkCustomScrollbars = new QCheckBox(QStringLiteral("Use Custom Scrollbar Colors (works in IE 5.5 or later)"), page);
    lblSBType = new QLabel(QStringLiteral("Scrollbar Type:"), page);
    cboSBType = new QComboBox(page);
    cboSBType->addItems({QStringLiteral("Basic"), QStringLiteral("Flat"), QStringLiteral("Shadow")});
    // No type is chosen until custom scrollbars are turned on, and the toggle handler then picks
    // the first one.
    cboSBType->setCurrentIndex(-1);
    auto *colors = new QGridLayout;
    cpbScrollbarColor = CreatePageColorButton(page, palette.color(QPalette::Button));
    cpbArrowColor = CreatePageColorButton(page, QColor(0, 0, 0));
    cpbBorderColor = CreatePageColorButton(page, palette.color(QPalette::Dark));
    cpbBKGColor = CreatePageColorButton(page, palette.color(QPalette::Midlight));
    cpbShadowColor = CreatePageColorButton(page, palette.color(QPalette::Dark));
    addColorRow(colors, 0, QStringLiteral("Scrollbar Color"), cpbScrollbarColor);
    addColorRow(colors, 1, QStringLiteral("Arrow Color"), cpbArrowColor);
    addColorRow(colors, 2, QStringLiteral("Border Color"), cpbBorderColor);
    addColorRow(colors, 3, QStringLiteral("Background Color"), cpbBKGColor);
    addColorRow(colors, 4, QStringLiteral("Shadow Color"), cpbShadowColor);
    connect(chkCustomScrollbars, &QCheckBox::toggled, this, [this](bool on) {
        // Turning custom scrollbars on with no type picks index 0, Basic, so the colour buttons
        // have a type to follow.
        if (on && cboSBType->currentIndex() < 0)
            cboSBType->setCurrentIndex(0);
        updateScrollbarControls();
    });
    connect(cboSBType, &QComboBox::currentIndexChanged, this, &TfrmQuickStart::updateScrollbarControls);

    auto *type = new QHBoxLayout;
    type->addWidget(lblSBType);
    type->addWidget(cboSBType);
    type->addStretch();
    colors->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(chkCustomScrollbars);
    layout->addLayout(type);
    layout->addLayout(colors);
    layout->addStretch();
    // Runs once so every scrollbar control starts disabled.
    updateScrollbarControls();
    return page;
}

void TfrmQuickStart::updateRedirect()
{
    const bool on = chkPageRedirect->isChecked();
    for (QWidget *control :
         std::initializer_list<QWidget *>{lblRefresh, lblSeconds, lblRedirectURL, txtRedirectSeconds, txtRedirectURL})
        control->setEnabled(on);
}

void TfrmQuickStart::updateScrollbarControls()
{
    const bool on = chkCustomScrollbars->isChecked();
    // Off maps to -1, which disables every colour button below.
    const int type = on ? cboSBType->currentIndex() : -1; // 0 Basic, 1 Flat, 2 Shadow
    lblSBType->setEnabled(on);
    cboSBType->setEnabled(on);
    // Basic (0) uses only the bar colour, Flat (1) adds arrow and border, and Shadow (2) adds
    // background and shadow as well; Flat, for example, enables three of the five buttons.
    cpbScrollbarColor->setEnabled(type >= 0);
    cpbArrowColor->setEnabled(type >= 1);
    cpbBorderColor->setEnabled(type >= 1);
    cpbBKGColor->setEnabled(type == 2);
    cpbShadowColor->setEnabled(type == 2);
}

void TfrmQuickStart::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    // Only the first show resets colours and focus, so showing the dialog again keeps the user's
    // edits.
    if (m_shown)
        return;
    m_shown = true;
    // The first preview is drawn here, once the dialog is on screen.
    SetDefaultColors();
    txtTitle->setFocus();
}

void TfrmQuickStart::SetDefaultColors()
{
    // setSchemeColors already redraws, but UpdatePreview runs again after the active colour is
    // reset so the sample shows it.
    setSchemeColors(quickStartDefaults);
    cpbActive->setColor(defaultActive);
    UpdatePreview();
}

void TfrmQuickStart::setSchemeColors(const SchemeColors &colors)
{
    cpbBackground->setColor(colors.background);
    cpbText->setColor(colors.text);
    cpbLink->setColor(colors.link);
    cpbVisited->setColor(colors.visited);
    UpdatePreview();
}

void TfrmQuickStart::browse()
{
    // The last chosen picture, if any, is the starting path of the file dialog.
    const QString file = ChooseBackgroundPicture(this, FImageSource);
    if (!file.isEmpty())
        choosePicture(file);
}

void TfrmQuickStart::choosePicture(const QString &fileName)
{
    // The text box shows only the file name, which the page will reference. FImageSource keeps the
    // full path for the preview and for the copy made on acceptance.
    txtImage->setText(QFileInfo(fileName).fileName());
    FImageSource = fileName;
    UpdatePreview();
}

void TfrmQuickStart::UpdatePreview()
{
    // The preview refers to "~quick.img", and ShowPagePreview maps that name to FImageSource, so
    // the sample shows the picture without any copy being made.
    ShowPagePreview(htmlPreview, BuildQuickStartPreview(options(), "~quick.img"), FImageSource);
}

QuickStartOptions TfrmQuickStart::options() const
{
    QuickStartOptions o;
    o.title = utf8(txtTitle);
    o.background = cpbBackground->color();
    o.text = cpbText->color();
    o.link = cpbLink->color();
    o.visited = cpbVisited->color();
    o.active = cpbActive->color();
    o.image = utf8(txtImage);
    o.dontUnderline = chkDontUnderline->isChecked();
    o.hover = chkHover->isChecked();
    o.redirect = chkPageRedirect->isChecked();
    o.redirectSeconds = utf8(txtRedirectSeconds);
    o.redirectUrl = utf8(txtRedirectURL);
    o.metaDescription = utf8(txtMetaDesc);
    o.metaKeywords = utf8(txtMetaKeywords);
    o.customScrollbars = chkCustomScrollbars->isChecked();
    // An unset type (-1) is clamped to index 0 before the cast.
    o.scrollbarType = ScrollbarType(qMax(0, cboSBType->currentIndex()));
    o.scrollbar = cpbScrollbarColor->color();
    o.arrow = cpbArrowColor->color();
    o.border = cpbBorderColor->color();
    o.scrollBackground = cpbBKGColor->color();
    o.shadow = cpbShadowColor->color();
    // Without a Settings object xhtml is false.
    o.xhtml = Settings && Settings->DefaultToXHTML;
    // The mode comes from the startup globals, which the New dialog sets when a start is chosen.
    o.designMode = Globals().StartInDesignMode;
    return o;
}

bool ExecuteQuickStartWizard(QByteArray &html, bool &previewOn)
{
    return ExecuteDialog<TfrmQuickStart>([](TfrmQuickStart &) {},
                                         [&](TfrmQuickStart &d) {
                                             // The final page is built from the same options as
                                             // the preview, but through BuildPageHtml.
                                             html = BuildPageHtml(d.options());
                                             previewOn = d.chkOnDemand->isChecked();
                                             // The picture is copied only when the text box holds
                                             // a name, the same test BuildPageHtml applies before
                                             // writing a background attribute.
                                             if (!d.txtImage->text().trimmed().isEmpty())
                                                 PlaceBackgroundPicture(d.imageSource(), Globals().WorkingFolder);
                                         });
}
