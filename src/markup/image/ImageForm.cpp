#include "markup/image/ImageForm.h"

#include "common/GeneralUtils.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "workspace/documents/DocumentSaving.h"
#include "workspace/documents/Documents.h"
#include "workspace/documents/EditorSettings.h"
#include "workspace/documents/WorkingFolderCopy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <exception>

namespace {

// The first of the remembered image folder, the graphics folder and the program folder that exists.
QString startFolder()
{
    for (const QString &folder : {Globals().LastImageFolder, Globals().GraphicsFolder})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return Globals().ProgramFolder;
}

} // namespace

TfrmImage::TfrmImage(QWidget *parent)
    : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert Image"));
    setHelpTopic(QStringLiteral("image.html"));

    txtFolder = new QLineEdit(this);
    txtFolder->setReadOnly(true);
    btnUpDir = new QPushButton(QStringLiteral("Up"), this);
    btnUpDir->setAutoDefault(false);
    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDot | QDir::Hidden);
    m_files->setNameFilters({QStringLiteral("*.bmp"), QStringLiteral("*.gif"), QStringLiteral("*.jpg"),
                             QStringLiteral("*.jpeg"), QStringLiteral("*.png")});
    m_files->setNameFilterDisables(false);
    FilesList = new QListView(this);
    FilesList->setModel(m_files);
    FilesList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    htmlPreview = new QTextBrowser(this);
    htmlPreview->setOpenLinks(false);
    htmlPreview->setMinimumSize(220, 180);

    txtImage = new QLineEdit(this);
    txtImage->setReadOnly(true);
    txtWidth = new QLineEdit(this);
    txtHeight = new QLineEdit(this);
    btnReset = new QPushButton(QStringLiteral("Reset"), this);
    btnReset->setAutoDefault(false);
    chkIncludeSize = new QCheckBox(QStringLiteral("Include Size"), this);
    chkIncludeSize->setChecked(true);
    cboAlign = new QComboBox(this);
    cboAlign->addItems(ImageMarkup::AlignChoices());
    cboAlign->setCurrentIndex(-1);
    txtBorder = new QSpinBox(this);
    txtBorder->setRange(0, 999);
    txtAltText = new QLineEdit(this);
    cboLinkTo = new QComboBox(this);
    cboLinkTo->setEditable(true);
    cboLinkTo->setInsertPolicy(QComboBox::NoInsert);
    btnBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    btnBrowse->setAutoDefault(false);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(btnUpDir);
    auto *browser = new QVBoxLayout;
    browser->addLayout(folderRow);
    browser->addWidget(FilesList, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(browser, 3);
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

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(fields);
    layout->addLayout(createButtonRow());
    okButton()->setEnabled(false);
    resize(720, 560);

    setCurrentFolder(startFolder());

    connect(btnUpDir, &QPushButton::clicked, this, [this] {
        QDir folder(currentFolder());
        if (folder.cdUp())
            setCurrentFolder(folder.absolutePath());
    });
    connect(FilesList, &QListView::activated, this, [this](const QModelIndex &index) {
        if (m_files->isDir(index))
            setCurrentFolder(m_files->filePath(index));
    });
    connect(FilesList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                const QFileInfo info = m_files->fileInfo(index);
                if (index.isValid() && info.isFile() && info.suffix().compare(QStringLiteral("lnk"), Qt::CaseInsensitive))
                    pickFile(info.absoluteFilePath());
            });
    connect(btnReset, &QPushButton::clicked, this, [this] {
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
    return txtFolder->text();
}

void TfrmImage::setCurrentFolder(const QString &folder)
{
    txtFolder->setText(QDir::cleanPath(folder));
    FilesList->setRootIndex(m_files->setRootPath(txtFolder->text()));
}

void TfrmImage::pickFile(const QString &path)
{
    m_picturePath = path;
    txtImage->setText(QDir::toNativeSeparators(path));
    m_pictureSize = QSize(0, 0);
    if (GeneralUtils::ExtensionInList(path, Globals().ImageFileExts)) {
        QImageReader reader(path);
        const QSize size = reader.size().isValid() ? reader.size() : reader.read().size();
        if (size.isValid())
            m_pictureSize = size;
    }
    txtWidth->setText(m_pictureSize.isEmpty() ? QString() : QString::number(m_pictureSize.width()));
    txtHeight->setText(m_pictureSize.isEmpty() ? QString() : QString::number(m_pictureSize.height()));
    okButton()->setEnabled(true);
    updatePreview();
}

ImageMarkup::ImageOptions TfrmImage::options() const
{
    ImageMarkup::ImageOptions o;
    o.source = GeneralUtils::MakeRelativeURL(m_picturePath, baseFileName);
    o.includeSize = chkIncludeSize->isChecked();
    o.width = txtWidth->text();
    o.height = txtHeight->text();
    o.alt = txtAltText->text();
    o.border = txtBorder->text();
    o.align = cboAlign->currentText();
    o.linkTo = cboLinkTo->currentText();
    o.absolutePosition = absolutePosition;
    return o;
}

void TfrmImage::updatePreview()
{
    if (m_picturePath.isEmpty())
        return;
    htmlPreview->setHtml(QString::fromUtf8(ImageMarkup::BuildPreviewPage(options(), m_picturePath)));
}

void TfrmImage::browse()
{
    try {
        const QString start = !baseFileName.isEmpty() && QFileInfo::exists(baseFileName)
            ? QFileInfo(baseFileName).absolutePath()
            : Globals().GraphicsFolder;
        QString file = BrowseForFile(this, QString(), start, QStringLiteral("All Files (*)"));
        if (file.isEmpty())
            return;
        file.remove(QLatin1Char('"'));
        cboLinkTo->setEditText(file);
    } catch (const std::exception &) {
        ShowMessage(QStringLiteral("File selection dialog failed to load"));
    }
}

void TfrmImage::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    if (m_filled)
        return;
    m_filled = true;
    const QString typed = cboLinkTo->currentText();
    if (Settings)
        for (const QString &url : Settings->Links->Links())
            if (!url.trimmed().isEmpty())
                cboLinkTo->addItem(url);
    cboLinkTo->setEditText(typed);
}

bool TfrmImage::acceptInput()
{
    // OK needs a picture; the button stays disabled until one is picked.
    if (m_picturePath.isEmpty())
        return false;
    // A picture from outside the working folder may be copied in first, so it is uploaded with
    // the pages; a cancel or a failed copy keeps the dialog open.
    QString path = m_picturePath;
    if (!OfferCopyIntoWorkingFolder(path))
        return false;
    m_picturePath = path;
    txtImage->setText(QDir::toNativeSeparators(path));
    if (Settings)
        Settings->Links->AddLink(cboLinkTo->currentText());
    m_markup = ImageMarkup::BuildImageMarkup(options());
    return true;
}

void TfrmImage::done(int result)
{
    Globals().LastImageFolder = currentFolder();
    DialogBase::done(result);
}

bool ExecuteImageForm(QByteArray &markup, bool absolutePosition)
{
    return ExecuteDialog<TfrmImage>(
        [&](TfrmImage &d) {
            d.absolutePosition = absolutePosition;
            if (HasOpenDocuments() && !IsDocumentUntitled(-1))
                d.baseFileName = GetDocumentTempFileName(-1);
        },
        [&](TfrmImage &d) { markup = d.markup(); });
}
