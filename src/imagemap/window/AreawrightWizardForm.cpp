/*
 * A five-page dialog that collects what is needed to start mapping. For a new map, this is an
 * image file, a map name, a default URL and a frame target. For an existing map, it is an HTML
 * file and the map chosen from it. Pages sit in a stack whose indexes are the page numbers used by
 * ShowPage, Next and Back. ShowPage sets the header and buttons, and Next checks each page before
 * moving on. Opening parses the HTML with the parser passed in. ExecuteAreawrightWizard runs the
 * dialog and reads the results from its widgets.
 */
#include "imagemap/window/AreawrightWizardForm.h"

#include "common/XRFiles.h"
#include "imagemap/ImageMapParser.h"
#include "imagemap/window/AreawrightChooseMapForm.h"
#include "imagemap/window/AreawrightSettings.h"
#include "imagemap/window/MapFilePaths.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Velvor Area Wright");
// Indexed by the same page number as the page stack, so the order must match the order the pages
// are added in the constructor.
const QStringList PageTitles = {QStringLiteral("Select Map Type"), QStringLiteral("Select File"),
                                QStringLiteral("Select Map File"), QStringLiteral("Edit Map Properties"),
                                QStringLiteral("Finished")};

// Returns a word-wrapping label with no parent; the layout it is added to takes it over.
QLabel *Wrapped(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

// m_mode is the current choice and changes as the user works through the pages. m_presetMode keeps
// the mode the dialog was opened with, and ShowPage uses it to decide whether Back may leave the
// file page.
TfrmAreawrightWizard::TfrmAreawrightWizard(quint8 Mode, TAreawrightParser &Parser, QWidget *parent)
    : QDialog(parent), m_mode(Mode), m_presetMode(Mode), m_parser(Parser)
{
    setObjectName(QStringLiteral("frmAreawrightWizard"));
    setWindowTitle(QStringLiteral("Areawright Wizard"));
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    lblHeader = new QLabel(Title);
    QFont bold = lblHeader->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblHeader->setFont(bold);
    layout->addWidget(lblHeader);
    m_pages = new QStackedWidget;
    // The order here fixes each page's index, which must line up with PageTitles and the page
    // numbers.
    m_pages->addWidget(BuildTypePage());
    m_pages->addWidget(BuildFilePage());
    m_pages->addWidget(BuildMapPage());
    m_pages->addWidget(BuildPropertiesPage());
    m_pages->addWidget(BuildFinishedPage());
    layout->addWidget(m_pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnBack = new QPushButton(QStringLiteral("&Back"));
    btnNext = new QPushButton(QStringLiteral("&Next"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnNext->setDefault(true);
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnBack, &QPushButton::clicked, this, &TfrmAreawrightWizard::Back);
    connect(btnNext, &QPushButton::clicked, this, &TfrmAreawrightWizard::Next);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // A drop is only stored by dropEvent and handled 200 ms later, after the drop event has
    // returned. std::exchange clears the stored name so each drop is handled once.
    m_timerFileDrop.setInterval(200);
    m_timerFileDrop.setSingleShot(true);
    connect(&m_timerFileDrop, &QTimer::timeout, this, [this] { FileDropped(std::exchange(m_droppedFile, QString())); });

    resize(560, 420);
    // Modes 1–4 skip the type page. Modes 1 and 2 preselect creating, and 3 and 4 preselect
    // opening. Any other mode starts at the type page.
    if (Mode >= 1 && Mode <= 4) {
        (Mode <= 2 ? rbCreate : rbOpen)->setChecked(true);
        editFileName->clear();
        ShowPage(SelectFile);
    } else {
        ShowPage(SelectType);
    }
}

QWidget *TfrmAreawrightWizard::BuildTypePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        Wrapped(QStringLiteral("The Areawright Wizard will walk you though creating an image map from an existing "
                               "image file, or from an image map already in an existing HTML file.")));
    layout->addWidget(new QLabel(QStringLiteral("Select the type of action you wish to perform:")));
    rbCreate = new QRadioButton(QStringLiteral("&Create a New Image Map"));
    rbCreate->setChecked(true);
    layout->addWidget(rbCreate);
    layout->addWidget(
        Wrapped(QStringLiteral("Choose this option if you wish to create a new image map. You will need to have an "
                               "image in one the following formats: %1")
                    .arg(QString::fromLatin1(MapFilePaths::PictureExts))));
    rbOpen = new QRadioButton(QStringLiteral("&Open an Existing Image Map"));
    layout->addWidget(rbOpen);
    layout->addWidget(
        Wrapped(QStringLiteral("If you have already created an image map, choose this option to re-open it. You "
                               "will then be able to modify it.")));
    layout->addStretch();
    chkShowOnStartup = new QCheckBox(QStringLiteral("Show Wizard each time %1 Starts").arg(Title));
    chkShowOnStartup->setChecked(AreaSettings().ShowWizardOnStart);
    layout->addWidget(chkShowOnStartup);
    // Switching between creating and opening clears the file name, since a file chosen for one
    // kind would not suit the other.
    for (QRadioButton *radio : {rbCreate, rbOpen})
        connect(radio, &QRadioButton::clicked, this, [this] { editFileName->clear(); });
    return page;
}

QWidget *TfrmAreawrightWizard::BuildFilePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    lblSelectFile = new QLabel;
    layout->addWidget(lblSelectFile);
    auto *row = new QHBoxLayout;
    editFileName = new QLineEdit;
    editFileName->setObjectName(QStringLiteral("editFileName"));
    lblSelectFile->setBuddy(editFileName);
    auto *browse = new QPushButton(QStringLiteral("Browse..."));
    connect(browse, &QPushButton::clicked, this, &TfrmAreawrightWizard::BrowseFile);
    row->addWidget(editFileName, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    lblSelectFileNotes = Wrapped(QString());
    layout->addWidget(lblSelectFileNotes);
    layout->addWidget(new QLabel(QStringLiteral("Note:")));
    layout->addWidget(new QLabel(QStringLiteral("You may also Drag and Drop a file to this step.")));
    layout->addStretch();
    return page;
}

QWidget *TfrmAreawrightWizard::BuildMapPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("The following image maps were found in the HTML file:")));
    auto *select = new QLabel(QStringLiteral("&Select the image map you wish to modify:"));
    lstMaps = new QListWidget;
    lstMaps->setObjectName(QStringLiteral("lstMaps"));
    select->setBuddy(lstMaps);
    connect(lstMaps, &QListWidget::itemDoubleClicked, this, &TfrmAreawrightWizard::Next);
    layout->addWidget(select);
    layout->addWidget(lstMaps, 1);
    // The part listing bad images and maps is filled and shown only by OpenPageFile, and hidden
    // there when the list is empty.
    m_badPart = CreateBadMapsPart(lstBadImagesAndMaps);
    layout->addWidget(m_badPart);
    return page;
}

QWidget *TfrmAreawrightWizard::BuildPropertiesPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // Adds an explanation paragraph and, below it, a labelled editor row.
    auto field = [layout](const QString &text, const QString &label, QWidget *editor) {
        layout->addWidget(Wrapped(text));
        auto *row = new QFormLayout;
        row->addRow(label, editor);
        layout->addLayout(row);
    };
    editMapName = new QLineEdit;
    editDefaultURL = new QLineEdit;
    cboFrame = new QComboBox;
    // The frame box is editable, so a target not in the list can be typed. The chosen or typed
    // text is converted to a target only when the dialog's results are read.
    cboFrame->setEditable(true);
    cboFrame->addItems({QStringLiteral("Page Default (None)"), QStringLiteral("Same Frame (target=\"_self\")"),
                        QStringLiteral("Whole Page (target=\"_top\")"),
                        QStringLiteral("New Browser Window (target=\"_blank\")"),
                        QStringLiteral("Parent Frame (target=\"_parent\")")});
    cboFrame->setCurrentIndex(0);
    field(QStringLiteral(
              "Enter a name for your image map. This name is required to be unique if you use more than one map file "
              "in an HTML page. (Not available when opening an existing map file.)"),
          QStringLiteral("Map Name:"), editMapName);
    field(QStringLiteral(
              "Enter a default URL. If someone clicks outside a defined area, they will be directed to this URL. "
              "(Optional)"),
          QStringLiteral("Default URL:"), editDefaultURL);
    field(QStringLiteral(
              "Enter the frame to open the clicked area in. This is only required when using frames, and only if you "
              "want the clicked area to open a page in a different frame. (Optional)"),
          QStringLiteral("Frame:"), cboFrame);
    layout->addStretch();
    return page;
}

QWidget *TfrmAreawrightWizard::BuildFinishedPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Wrapped(QStringLiteral("The Image Map Wizard is now finished.")));
    layout->addWidget(
        Wrapped(QStringLiteral("You may define areas according to your needs. \n\nWhen finished, you can save the "
                               "file as a new HTML file, or copy the image map (Document->Copy Image Map menu) to "
                               "the clipboard and paste it in an existing HTML file.")));
    layout->addStretch();
    return page;
}

int TfrmAreawrightWizard::CurrentPage() const
{
    return m_pages->currentIndex();
}

bool TfrmAreawrightWizard::Creating() const
{
    return rbCreate->isChecked();
}

void TfrmAreawrightWizard::Inform(const QString &text)
{
    ShowPrompt({text, windowTitle(), PromptIcon::Information, PromptButton::Ok, PromptButton::None, this});
}

// Back is disabled on the type page. It is also disabled on the file page when the dialog was
// opened in mode 2 or 4. Next is re-enabled on every page change and reads "Finish" on the last
// page. The file page's labels are reworded for creating or opening each time it is shown.
void TfrmAreawrightWizard::ShowPage(int page)
{
    m_pages->setCurrentIndex(page);
    lblHeader->setText(Title + QStringLiteral(" - ") + PageTitles.at(page));
    const bool presetWithoutStart = m_presetMode == 2 || m_presetMode == 4;
    btnBack->setEnabled(page != SelectType && !(page == SelectFile && presetWithoutStart));
    btnNext->setEnabled(true);
    btnNext->setText(page == Finished ? QStringLiteral("&Finish") : QStringLiteral("&Next"));
    if (page == SelectFile) {
        lblSelectFile->setText(Creating()
                                   ? QStringLiteral("&Select the image file you wish to use for your image map:")
                                   : QStringLiteral("&Select the HTML file you wish to open an image map from:"));
        lblSelectFileNotes->setText(
            Creating() ? QStringLiteral("After selecting a file, click Next to edit the map properties.")
                       : QStringLiteral("After selecting a file, click Next. If the HTML File contains "
                                        "multiple maps you will presented with a list to choose from."));
    }
}

// Each page checks its own input and stays put on failure. When creating, the file page goes to
// the properties page. When opening, OpenPageFile decides whether the map list is needed. The map
// page fixes the map name to the chosen map. Finishing sets m_mode again from the radio buttons,
// so the result follows the user's last choice rather than the preset mode.
void TfrmAreawrightWizard::Next()
{
    switch (CurrentPage()) {
    case SelectType:
        m_mode = Creating() ? 1 : 3;
        ShowPage(SelectFile);
        break;
    case SelectFile:
        if (!QFileInfo(editFileName->text()).isFile()) {
            Inform(
                Creating()
                    ? QStringLiteral("A file name for an existing image file is required.\n\nPlease select an existing "
                                     "file before continuing.")
                    : QStringLiteral("A file name for an existing HTML file is required.\n\nPlease select an existing "
                                     "file before continuing."));
            return;
        }
        if (Creating()) {
            editMapName->setEnabled(true);
            if (editMapName->text().isEmpty())
                editMapName->setText(QFileInfo(editFileName->text()).completeBaseName().toLower());
            ShowPage(SelectProperties);
        } else {
            OpenPageFile();
        }
        break;
    case SelectMap:
        if (!lstMaps->currentItem()) {
            Inform(QStringLiteral("Please select an image map from the list that you wish to modify."));
            return;
        }
        editMapName->setEnabled(false);
        editMapName->setText(lstMaps->currentItem()->text());
        ShowPage(Finished);
        break;
    case SelectProperties: ShowPage(Finished); break;
    case Finished:
        m_mode = Creating() ? 1 : 3;
        accept();
        break;
    }
}

// If the HTML file holds no image map, the wizard stays on the file page. A single map goes
// straight to the last page with its name locked, unless there are both bad images and bad maps to
// report. Otherwise the list is shown with the first map selected, plus any bad entries.
void TfrmAreawrightWizard::OpenPageFile()
{
    m_parser.ParseMapHTML(editFileName->text());
    const QByteArrayList &maps = m_parser.ImageMaps;
    if (maps.isEmpty()) {
        Inform(QStringLiteral("No Image Map was found in the HTML file.\n\nPlease verify your HTML file."));
        return;
    }
    lstMaps->clear();
    for (const QByteArray &name : maps)
        lstMaps->addItem(QString::fromUtf8(name));
    editMapName->setText(QString::fromUtf8(maps.first()));
    const bool bothBad = !m_parser.BadImages.isEmpty() && !m_parser.BadMaps.isEmpty();
    if (maps.size() == 1 && !bothBad) {
        editMapName->setEnabled(false);
        ShowPage(Finished);
        return;
    }
    lstMaps->setCurrentRow(0);
    const QStringList bad = BadMapEntries(m_parser.BadImages, m_parser.BadMaps);
    lstBadImagesAndMaps->clear();
    lstBadImagesAndMaps->addItems(bad);
    m_badPart->setVisible(!bad.isEmpty());
    ShowPage(SelectMap);
}

// Retraces the forward path. The file and map pages step back one index, which relies on the stack
// order. The properties page skips the map page. From the last page, opening a file with only one
// map returns to the file page, since the map page was skipped.
void TfrmAreawrightWizard::Back()
{
    switch (CurrentPage()) {
    case SelectFile:
    case SelectMap: ShowPage(CurrentPage() - 1); break;
    case SelectProperties: ShowPage(SelectFile); break;
    case Finished:
        if (Creating())
            ShowPage(SelectProperties);
        else
            ShowPage(lstMaps->count() == 1 ? SelectFile : SelectMap);
        break;
    default: break;
    }
}

void TfrmAreawrightWizard::BrowseFile()
{
    const char *filter = Creating() ? MapFilePaths::PictureFilter : MapFilePaths::PageFilter;
    const QString current = editFileName->text();
    // The file dialog opens in the program's folder when no file is named yet, otherwise in the
    // folder of the current file.
    const QString start = current.isEmpty() ? Globals().ProgramFolder : QFileInfo(current).absolutePath();
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), start, MapFilePaths::DialogFilter(filter));
    if (!chosen.isEmpty())
        editFileName->setText(chosen);
}

// An empty name, from a URL that was not a local file, is ignored. The file is accepted only when
// its extension fits the current kind, pictures or HTML pages. Otherwise the user is told it is
// not supported.
void TfrmAreawrightWizard::FileDropped(const QString &FileName)
{
    if (FileName.isEmpty())
        return;
    const QString exts = QString::fromLatin1(Creating() ? MapFilePaths::PictureExts : MapFilePaths::PageExts);
    if (m_mode != 0 && XRFiles::ExtensionInList(FileName, exts))
        editFileName->setText(FileName);
    else
        Inform(QStringLiteral("The following file does not appear to be a supported file type:\n\n%1").arg(FileName));
}

void TfrmAreawrightWizard::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the file page accepts drags, and only when they carry URLs.
    if (CurrentPage() == SelectFile && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmAreawrightWizard::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    // Only the first dropped item is used.
    m_droppedFile = urls.first().toLocalFile();
    m_timerFileDrop.start();
}

// Runs the wizard modally. The startup checkbox is saved even when the wizard is cancelled. A
// cancel returns 0 and leaves the output values untouched. Otherwise it returns 1 for creating
// (mode 1 or 2) and 3 for opening. The frame choice is converted to a target on the way out.
quint8 ExecuteAreawrightWizard(quint8 Mode, QString &FileName, QByteArray &MapName, QString &Target,
                               QString &DefaultURL, TAreawrightParser &Parser, QWidget *parent)
{
    TfrmAreawrightWizard wizard(Mode, Parser, parent);
    const bool ok = wizard.exec() == QDialog::Accepted;
    AreaSettings().ShowWizardOnStart = wizard.chkShowOnStartup->isChecked();
    if (!ok)
        return 0;
    FileName = wizard.editFileName->text();
    MapName = wizard.editMapName->text().toUtf8();
    DefaultURL = wizard.editDefaultURL->text();
    Target = QString::fromUtf8(MapFilePaths::TargetFromChoice(wizard.cboFrame->currentText().toUtf8()));
    return wizard.Mode() == 1 || wizard.Mode() == 2 ? 1 : 3;
}
