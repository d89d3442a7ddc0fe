/*
 * Runs the Insert Image dialog. A file browser on the left feeds pickFile, which records the
 * picture and its pixel size and enables OK. Each change to a size, alignment, border or link
 * field rebuilds the HTML preview from options(). On OK, acceptInput may first make a thumbnail
 * and then offers to copy the file into the working folder. It then remembers the link and builds
 * the markup. ExecuteImageForm sets the insertion mode and the base document before the dialog
 * runs and hands the markup back afterwards.
 */
#include "markup/image/ImageForm.h"

#include "common/GeneralUtils.h"
#include "documents/DocumentSaving.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/WorkingFolderCopy.h"
#include "markup/FileBrowserPane.h"
#include "markup/image/ImageThumbnail.h"
#include "platform/PromptService.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <exception>

// The page that the Get Free Graphics button opens in the associated application.
const QString FreeGraphicsPageURL = QStringLiteral("https://velvor.example/graphics/free/");

namespace {

// The first of the remembered image folder, the graphics folder and the program folder that exists.
QString startFolder()
{
    // A remembered folder counts only if it is set and still exists as a directory; otherwise the
    // program folder is used.
    for (const QString &folder : {Globals().LastImageFolder, Globals().GraphicsFolder})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return Globals().ProgramFolder;
}

} // namespace

TfrmImage::TfrmImage(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert Image"));
    setHelpTopic(QStringLiteral("image.html"));

    // Only these picture extensions are listed in the browser.
    browser = new FileBrowserPane({QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.jpg"),
                                   QStringLiteral("*.jpeg"), QStringLiteral("*.png")},
                                  this);
    FilesList = browser->FilesList;
    htmlPreview = new QTextBrowser(this);
    // Links in the preview are not followed when clicked, so the preview keeps showing the built
    // page.
    htmlPreview->setOpenLinks(false);
    htmlPreview->setMinimumSize(220, 180);

    txtImage = new QLineEdit(this);
    // Only pickFile and acceptInput write this field; it shows the chosen file in native
    // separators.
    txtImage->setReadOnly(true);
    txtWidth = new QLineEdit(this);
    txtHeight = new QLineEdit(this);
    btnReset = new QPushButton(QStringLiteral("Reset"), this);
    btnReset->setAutoDefault(false);
    chkIncludeSize = new QCheckBox(QStringLiteral("Include Size"), this);
    chkIncludeSize->setChecked(true);
    cboAlign = new QComboBox(this);
    cboAlign->addItems(ImageMarkup::AlignChoices());
    // No alignment is chosen at first, so currentText stays empty until the user picks one.
    cboAlign->setCurrentIndex(-1);
    txtBorder = new QSpinBox(this);
    txtBorder->setRange(0, 999);
    txtAltText = new QLineEdit(this);
    cboLinkTo = new QComboBox(this);
    cboLinkTo->setEditable(true);
    // Text typed into the link box is not added to the list; remembered links come from showEvent.
    cboLinkTo->setInsertPolicy(QComboBox::NoInsert);
    btnBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    btnBrowse->setAutoDefault(false);
    btnGetFree = new QPushButton(QStringLiteral("Get Free Graphics..."), this);
    btnGetFree->setAutoDefault(false);

    chkCreateThumbnail = new QCheckBox(QStringLiteral("Create and Insert Image as Thumbnail"), this);
    txtTNSuffix = new QLineEdit(ImageMarkup::DefaultThumbnailPrefix, this);
    spinTNWidth = new QSpinBox(this);
    spinTNHeight = new QSpinBox(this);
    // Thumbnail box limits are 10 to 1000 pixels on each side, starting at 50 by 50.
    for (QSpinBox *spin : {spinTNWidth, spinTNHeight}) {
        spin->setRange(10, 1000);
        spin->setValue(50);
    }
    optFormatGIF = new QRadioButton(QStringLiteral("GIF"), this);
    optFormatJPEG = new QRadioButton(QStringLiteral("JPG"), this);
    optFormatJPEG->setChecked(true);
    lblJPGQuality = new QLabel(QStringLiteral("JPG Quality:"), this);
    cboJPGQuality = new QComboBox(this);
    cboJPGQuality->addItems(ImageMarkup::JpegQualityChoices());
    chkTNLinkToOrginal = new QCheckBox(QStringLiteral("Link to Original Image"), this);
    chkTNLinkToOrginal->setChecked(true);

    auto *top = new QHBoxLayout;
    top->addWidget(browser, 3);
    top->addWidget(htmlPreview, 2);

    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("Width:"), this));
    sizeRow->addWidget(txtWidth);
    sizeRow->addWidget(new QLabel(QStringLiteral("Height:"), this));
    sizeRow->addWidget(txtHeight);
    sizeRow->addWidget(btnReset);
    sizeRow->addWidget(chkIncludeSize);
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(cboLinkTo, 1);
    linkRow->addWidget(btnBrowse);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Image:"), txtImage);
    fields->addRow(QStringLiteral("Size:"), sizeRow);
    fields->addRow(QStringLiteral("Alignment:"), cboAlign);
    fields->addRow(QStringLiteral("Border:"), txtBorder);
    fields->addRow(QStringLiteral("Alternate Text:"), txtAltText);
    fields->addRow(QStringLiteral("Create Image as Link to:"), linkRow);

    auto *thumbnail = new QGroupBox(this);
    auto *thumbnailSize = new QHBoxLayout;
    auto *aspect = new QLabel(QStringLiteral("(Aspect ratio is maintained)"), this);
    auto *widthLabel = new QLabel(QStringLiteral("Thumbnail Width"), this);
    auto *heightLabel = new QLabel(QStringLiteral("Thumbnail Height"), this);
    thumbnailSize->addWidget(widthLabel);
    thumbnailSize->addWidget(spinTNWidth);
    thumbnailSize->addWidget(heightLabel);
    thumbnailSize->addWidget(spinTNHeight);
    thumbnailSize->addWidget(aspect);
    thumbnailSize->addStretch();
    auto *format = new QGroupBox(QStringLiteral("Thumbnail &Format"), this);
    auto *formatRow = new QHBoxLayout(format);
    formatRow->addWidget(optFormatGIF);
    formatRow->addWidget(optFormatJPEG);
    formatRow->addSpacing(12);
    formatRow->addWidget(lblJPGQuality);
    formatRow->addWidget(cboJPGQuality);
    formatRow->addStretch();
    auto *prefixRow = new QHBoxLayout;
    auto *prefixLabel = new QLabel(QStringLiteral("Thumbnail Filename Prefix:"), this);
    prefixRow->addWidget(prefixLabel);
    prefixRow->addWidget(txtTNSuffix);
    prefixRow->addSpacing(12);
    prefixRow->addWidget(chkTNLinkToOrginal);
    prefixRow->addStretch();
    auto *thumbnailLayout = new QVBoxLayout(thumbnail);
    thumbnailLayout->addWidget(chkCreateThumbnail);
    thumbnailLayout->addLayout(prefixRow);
    thumbnailLayout->addLayout(thumbnailSize);
    thumbnailLayout->addWidget(format);
    // The controls switched with the thumbnail check box. The check box itself stays enabled, and
    // the JPEG quality label and list are handled apart from these.
    m_thumbnailControls = {prefixLabel,  txtTNSuffix, widthLabel, spinTNWidth,       heightLabel,
                           spinTNHeight, aspect,      format,     chkTNLinkToOrginal};

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(fields);
    layout->addWidget(thumbnail);
    QHBoxLayout *buttons = createButtonRow();
    // The free graphics button is placed at index 1 of the standard button row.
    buttons->insertWidget(1, btnGetFree);
    layout->addLayout(buttons);
    // OK stays disabled until pickFile has run.
    okButton()->setEnabled(false);
    resize(760, 660);

    // The start folder is set before the signals are connected, so no selection made while the
    // browser fills reaches pickFile.
    setCurrentFolder(startFolder());
    enableThumbnailControls();

    connect(browser, &FileBrowserPane::selectionChanged, this, [this] {
        const QString file = browser->selectedFile();
        // An empty selection keeps the picture picked before.
        if (!file.isEmpty())
            pickFile(file);
    });
    connect(chkCreateThumbnail, &QCheckBox::toggled, this, &TfrmImage::enableThumbnailControls);
    // The two format buttons are exclusive, so a JPEG toggle also fires when GIF is chosen, and
    // this one connection covers both.
    connect(optFormatJPEG, &QRadioButton::toggled, this, &TfrmImage::enableThumbnailControls);
    connect(btnGetFree, &QPushButton::clicked, this,
            [this] { GeneralUtils::OpenWithAssociatedApp(FreeGraphicsPageURL, this); });
    connect(btnReset, &QPushButton::clicked, this, [this] {
        // Reset restores the picture's own pixel size. For a picture whose size could not be read,
        // this writes 0 and 0.
        txtWidth->setText(QString::number(m_pictureSize.width()));
        txtHeight->setText(QString::number(m_pictureSize.height()));
    });
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmImage::browse);
    connect(cboAlign, &QComboBox::currentTextChanged, this, &TfrmImage::updatePreview);
    connect(txtBorder, &QSpinBox::valueChanged, this, &TfrmImage::updatePreview);
    connect(txtWidth, &QLineEdit::textChanged, this, &TfrmImage::updatePreview);
    connect(txtHeight, &QLineEdit::textChanged, this, &TfrmImage::updatePreview);
    connect(chkIncludeSize, &QCheckBox::toggled, this, &TfrmImage::updatePreview);
    connect(cboLinkTo, &QComboBox::editTextChanged, this, &TfrmImage::updatePreview);
}

QString TfrmImage::currentFolder() const
{
    return browser->folder();
}

void TfrmImage::setCurrentFolder(const QString &folder)
{
    browser->setFolder(folder);
}

// The thumbnail's settings count only when a thumbnail is asked for; the JPEG quality only for JPEG.
void TfrmImage::enableThumbnailControls()
{
    const bool on = chkCreateThumbnail->isChecked();
    for (QWidget *control : m_thumbnailControls)
        control->setEnabled(on);
    lblJPGQuality->setEnabled(on && optFormatJPEG->isChecked());
    cboJPGQuality->setEnabled(on && optFormatJPEG->isChecked());
}

void TfrmImage::pickFile(const QString &path)
{
    m_picturePath = path;
    txtImage->setText(QDir::toNativeSeparators(path));
    m_pictureSize = QSize(0, 0);
    // Sizes are read only for extensions in the program's image list. When the header gives no
    // size, the whole image is decoded. A file that still gives no size leaves the width and
    // height fields empty.
    if (GeneralUtils::ExtensionInList(path, Globals().ImageFileExts)) {
        QImageReader reader(path);
        const QSize size = reader.size().isValid() ? reader.size() : reader.read().size();
        if (size.isValid())
            m_pictureSize = size;
    }
    txtWidth->setText(m_pictureSize.isEmpty() ? QString() : QString::number(m_pictureSize.width()));
    txtHeight->setText(m_pictureSize.isEmpty() ? QString() : QString::number(m_pictureSize.height()));
    // OK is enabled even when the size is unknown, because the size is optional in the markup.
    okButton()->setEnabled(true);
    updatePreview();
}

ImageMarkup::ImageOptions TfrmImage::options(const QString &path) const
{
    ImageMarkup::ImageOptions o;
    // The path is a parameter so that the preview can use the picked file while acceptInput uses
    // the inserted one, which may be a thumbnail or a copy. Either is made relative to the base
    // document.
    o.source = GeneralUtils::MakeRelativeURL(path, baseFileName);
    o.includeSize = chkIncludeSize->isChecked();
    o.width = txtWidth->text();
    o.height = txtHeight->text();
    o.alt = txtAltText->text();
    // The border goes in as the spin box's text, so 0 is written as "0".
    o.border = txtBorder->text();
    o.align = cboAlign->currentText();
    o.linkTo = cboLinkTo->currentText();
    o.absolutePosition = absolutePosition;
    return o;
}

void TfrmImage::updatePreview()
{
    // Before the first pick there is nothing to preview.
    if (m_picturePath.isEmpty())
        return;
    // The preview page is given the options and also the picture's own path.
    htmlPreview->setHtml(QString::fromUtf8(ImageMarkup::BuildPreviewPage(options(m_picturePath), m_picturePath)));
}

void TfrmImage::browse()
{
    try {
        // Browsing starts in the open document's folder when that file exists, and otherwise in
        // the graphics folder.
        const QString start = !baseFileName.isEmpty() && QFileInfo::exists(baseFileName)
                                  ? QFileInfo(baseFileName).absolutePath()
                                  : Globals().GraphicsFolder;
        QString file = BrowseForFile(this, QString(), start, QStringLiteral("All Files (*)"));
        if (file.isEmpty())
            return;
        // Quote marks are stripped from the chosen name before it goes into the link box.
        file.remove(QLatin1Char('"'));
        cboLinkTo->setEditText(file);
    } catch (const std::exception &) {
        // Any exception from the file dialog ends in this message; the link box keeps its text.
        ShowMessage(QStringLiteral("File selection dialog failed to load"));
    }
}

void TfrmImage::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    // The remembered links are added on the first show only, so showing the dialog again adds no
    // duplicates.
    if (m_filled)
        return;
    m_filled = true;
    // Adding the first item to an editable combo box replaces its edit text, so the typed text is
    // saved here and restored afterwards.
    const QString typed = cboLinkTo->currentText();
    // Without settings the list stays empty; blank remembered links are skipped.
    if (Settings)
        for (const QString &url : Settings->Links->Links())
            if (!url.trimmed().isEmpty())
                cboLinkTo->addItem(url);
    cboLinkTo->setEditText(typed);
}

bool TfrmImage::createThumbnail(QString &inserted)
{
    // An emptied prefix box gets the default prefix back before the request is built.
    if (txtTNSuffix->text().isEmpty())
        txtTNSuffix->setText(ImageMarkup::DefaultThumbnailPrefix);
    ImageMarkup::ThumbnailRequest request;
    request.picturePath = m_picturePath;
    request.prefix = txtTNSuffix->text();
    request.format = optFormatGIF->isChecked() ? ImageMarkup::ThumbnailFormat::Gif : ImageMarkup::ThumbnailFormat::Jpeg;
    request.box = QSize(spinTNWidth->value(), spinTNHeight->value());
    request.jpegQuality = cboJPGQuality->currentText().toInt();
    const ImageMarkup::Thumbnail thumbnail = ImageMarkup::CreateThumbnail(request);
    // On failure the warning is shown and false keeps the dialog open with the fields unchanged.
    if (!thumbnail.ok) {
        AskQuestion(thumbnail.error, QStringLiteral("Create Thumbnail"), PromptButton::Ok, PromptIcon::Warning);
        return false;
    }
    // The thumbnail then links to the full picture, written relative to the base document.
    if (chkTNLinkToOrginal->isChecked())
        cboLinkTo->setEditText(GeneralUtils::MakeRelativeURL(m_picturePath, baseFileName));
    // The size fields now hold the thumbnail's real size, which the markup then uses.
    txtWidth->setText(QString::number(thumbnail.size.width()));
    txtHeight->setText(QString::number(thumbnail.size.height()));
    inserted = thumbnail.path;
    return true;
}

bool TfrmImage::acceptInput()
{
    // OK needs a picture; the button stays disabled until one is picked.
    if (m_picturePath.isEmpty())
        return false;
    // The thumbnail is made from the picture chosen each time, so a second OK (after a cancelled
    // copy question, say) never makes a thumbnail of a thumbnail.
    QString inserted = m_picturePath;
    if (chkCreateThumbnail->isChecked() && !createThumbnail(inserted))
        return false;
    // A file from outside the working folder may be copied in first, so it is uploaded with the
    // pages; a cancel or a failed copy keeps the dialog open.
    if (!OfferCopyIntoWorkingFolder(inserted))
        return false;
    // Without a thumbnail, a copied file becomes the picture, so a later OK starts from the copy.
    if (!chkCreateThumbnail->isChecked()) {
        m_picturePath = inserted;
        txtImage->setText(QDir::toNativeSeparators(inserted));
    }
    m_insertedPath = inserted;
    // The link text is remembered for the link list in later dialogs.
    if (Settings)
        Settings->Links->AddLink(cboLinkTo->currentText());
    // Markup is built from the inserted path, so it names the thumbnail or the copy when one was
    // made.
    m_markup = ImageMarkup::BuildImageMarkup(options(inserted));
    return true;
}

void TfrmImage::done(int result)
{
    // The browser's folder is remembered on OK and on Cancel alike.
    Globals().LastImageFolder = currentFolder();
    DialogBase::done(result);
}

bool ExecuteImageForm(QByteArray &markup, bool absolutePosition)
{
    return ExecuteDialog<TfrmImage>(
        [&](TfrmImage &d) {
            d.absolutePosition = absolutePosition;
            // A base file name is set only for an open document that is not untitled; otherwise it
            // stays empty.
            if (HasOpenDocuments() && !IsDocumentUntitled(-1))
                d.baseFileName = GetDocumentTempFileName(-1);
        },
        [&](TfrmImage &d) { markup = d.markup(); });
}
