/*
 * Builds and runs the profile options dialog with four tabs: file types and ignore lists, page
 * colours with a preview, default change frequency and priority, and ignored query parts.
 * ExecuteProfileOptions creates it, fill copies a profile into the controls, exec shows it, and
 * store copies the controls back only when the dialog is accepted. The five colours live in
 * m_colors as $00BBGGRR values, apart from the pickers, and m_filling keeps picker signals from
 * redrawing the preview while fill runs. Folder, file and text prompts go through the
 * chooseFolder, chooseFiles and askText members set in the constructor.
 */
#include "publishing/sitemap/SiteMapOptions.h"

#include "common/GeneralUtils.h"
#include "platform/ColorPickerButton.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "publishing/sitemap/SiteMapColors.h"
#include "publishing/sitemap/SiteMapItemPropForm.h"
#include "publishing/sitemap/SiteMapLocalWalk.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapServerChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Semicolon-separated patterns, each ending in ";", in the format the Files tab label describes.
// The reset question shows this text and sets it on Yes.
const QString DefaultFileTypes = QStringLiteral(
    "*.htm;*.html;*.shtm;*.shtml;*.txt;*.php;*.php4;*.php5;*.pdf;*.swf;*.asp;*.cfm;");
// Captions, pickers, m_colors and the colour setters in store all use the same index order, from 0
// for background to 4 for active link.
const char *const ColorCaptions[] = {"Background", "Text", "Link", "Visited Link", "Active Link"};
// White, black, blue, purple, red ($00BBGGRR).
const TSiteMapColorSet DefaultColors{0xFFFFFF, 0x000000, 0xFF0000, 0x800080, 0x0000FF};
// Appears only inside prompts, as an example address.
const QString ExampleSite = QStringLiteral("http://www.example.com/");

// Converts through the colour's HTML hex string, which QColor parses.
QColor toQColor(qint32 color)
{
    return QColor(SiteMapColors::ColorToHTMLHex(color));
}

// Packs red into the low byte, then green, then blue, and drops alpha; red 0x12, green 0x34 and
// blue 0x56 give 0x563412.
qint32 fromQColor(const QColor &color)
{
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// Joins the rows with newlines, the format that fillList splits again.
QString listText(const QListWidget *list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines.join(QLatin1Char('\n'));
}

// Empty lines are dropped, so blank entries vanish after a fill and store round trip.
void fillList(QListWidget *list, const QString &text)
{
    list->clear();
    list->addItems(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

// Auto-default is off so Enter does not press these buttons.
QPushButton *plainButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The server choice widget is created hidden; fill and store use it for the server name and upload
// folder.
TfrmSiteMapOptions::TfrmSiteMapOptions(TBriskFTP &ftp, QWidget *parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmSiteMapOptions"));
    setWindowTitle(QStringLiteral("Profile Options"));
    serverChoice = new TSiteMapServerChoice(ftp, QStringLiteral("Edit/Add Server"), this);
    serverChoice->hide();

    pcOptions = new QTabWidget(this);
    pcOptions->addTab(buildFilesPage(), QStringLiteral("&Files and Folders"));
    pcOptions->addTab(buildColorsPage(), QStringLiteral("Page &Colors"));
    pcOptions->addTab(buildOutputPage(), QStringLiteral("Output Options"));
    pcOptions->addTab(buildQueriesPage(), QStringLiteral("Queries to Ignore"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcOptions, 1);
    layout->addLayout(createButtonRow(HelpButton::None));

    // Returns the first selected folder, or an empty string when cancelled; the sidebar lists only
    // the root passed in.
    chooseFolder = [this](const QString &title, const QString &root) {
        QFileDialog dialog(this, title, root);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setSidebarUrls({QUrl::fromLocalFile(root)});
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
    // Returns an empty list when cancelled, so the caller's loop adds nothing.
    chooseFiles = [this](const QString &start) {
        return QFileDialog::getOpenFileNames(this, QStringLiteral("Select Files to Ignore"), start,
                                             QStringLiteral("All Files (*.*) (*)"));
    };
    // ok tells whether the user accepted, which an empty answer alone cannot show.
    askText = [this](const QString &caption, const QString &prompt, bool &ok) {
        return QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, QString(), &ok);
    };
}

// Builds the Files and Folders tab: the file-type patterns with their reset button, two ignore
// lists with add and remove buttons, and two profile options.
QWidget *TfrmSiteMapOptions::buildFilesPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *typesLabel = new QLabel(QStringLiteral("File &Types to include: Format = *.ext1;*.ext2;*.ext3;"), page);
    editFileTypes = new QLineEdit(page);
    typesLabel->setBuddy(editFileTypes);
    btnResetFileTypes = plainButton(QStringLiteral("Rese&t..."), page);
    auto *typesRow = new QHBoxLayout;
    typesRow->addWidget(editFileTypes, 1);
    typesRow->addWidget(btnResetFileTypes);
    layout->addWidget(typesLabel);
    layout->addLayout(typesRow);

    // Creates one labelled list with its buttons and writes them into the member pointers passed
    // by reference. The remove button is enabled only while the list has a selection. Both buttons
    // dispatch through ButtonClick with their tags, and the list's key presses go to eventFilter.
    auto ignoreBlock = [&](const QString &caption, QListWidget *&list, QPushButton *&add, const QString &addCaption,
                           int addTag, QPushButton *&remove, const QString &removeCaption, int removeTag) {
        auto *label = new QLabel(caption, page);
        list = new QListWidget(page);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->installEventFilter(this);
        label->setBuddy(list);
        add = plainButton(addCaption, page);
        remove = plainButton(removeCaption, page);
        remove->setEnabled(false);
        connect(add, &QPushButton::clicked, this, [this, addTag] { ButtonClick(addTag); });
        connect(remove, &QPushButton::clicked, this, [this, removeTag] { ButtonClick(removeTag); });
        connect(list, &QListWidget::itemSelectionChanged, remove,
                [list, remove] { remove->setEnabled(!list->selectedItems().isEmpty()); });
        auto *buttons = new QVBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        auto *row = new QHBoxLayout;
        row->addWidget(list, 1);
        row->addLayout(buttons);
        layout->addWidget(label);
        layout->addLayout(row, 1);
    };
    ignoreBlock(QStringLiteral("Sub Folders to &Ignore:"), lstIgnoreFolders, btnAddFolder, QStringLiteral("&Add..."),
                TagAddFolder, btnRemoveFolder, QStringLiteral("&Remove"), TagRemoveFolder);
    ignoreBlock(QStringLiteral("Files to Igno&re:"), lstIgnoreFiles, btnAddFile, QStringLiteral("A&dd..."), TagAddFile,
                btnRemoveFile, QStringLiteral("R&emove"), TagRemoveFile);

    auto *options = new QGroupBox(QStringLiteral(" Options "), page);
    auto *optionsLayout = new QVBoxLayout(options);
    chkUsePageTitles = new QCheckBox(QStringLiteral("&Use Page Titles from TITLE Tags"), options);
    chkLoadLast = new QCheckBox(QStringLiteral("&Load Last Saved Profile on next Startup"), options);
    optionsLayout->addWidget(chkUsePageTitles);
    optionsLayout->addWidget(chkLoadLast);
    layout->addWidget(options);
    connect(btnResetFileTypes, &QPushButton::clicked, this, &TfrmSiteMapOptions::resetFileTypes);
    return page;
}

// Builds the colour tab: five pickers whose choices update m_colors, a preview drawn from
// m_colors, and a reset button.
QWidget *TfrmSiteMapOptions::buildColorsPage()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral(" Output Page Colors "), page);
    auto *grid = new QFormLayout(group);
    for (int which = 0; which < 5; ++which) {
        auto *picker = new ColorPickerButton(group);
        picker->setDefaultText(QStringLiteral("None"));
        picker->setMoreColorsText(QStringLiteral("More Colors"));
        // The default colour is the button background, so a picker set to None looks like a plain
        // button.
        picker->setDefaultColor(palette().color(QPalette::Button));
        picker->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        picker->setMinimumWidth(110);
        colorPickers[size_t(which)] = picker;
        grid->addRow(QString::fromLatin1(ColorCaptions[which]), picker);
        // A chosen colour is stored in $00BBGGRR form and the picker's "None" text is cleared. The
        // preview is redrawn unless fill is running; showEvent draws it once the dialog is shown.
        connect(picker, &ColorPickerButton::colorChosen, this, [this, which, picker](const QColor &color) {
            m_colors[size_t(which)] = fromQColor(color);
            picker->setText(QString());
            if (!m_filling)
                drawPreview();
        });
        // NoColor marks the colour as not set; this handler does not redraw the preview.
        connect(picker, &ColorPickerButton::defaultChosen, this, [this, which, picker] {
            m_colors[size_t(which)] = SiteMapColors::NoColor;
            picker->setText(QStringLiteral("None"));
            picker->setColor(palette().color(QPalette::Button));
        });
    }
    auto *right = new QVBoxLayout;
    htmlPreview = new QTextBrowser(page);
    htmlPreview->setObjectName(QStringLiteral("htmlPreview"));
    htmlPreview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    htmlPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    htmlPreview->setOpenLinks(false);
    htmlPreview->setFont(QFont(QStringLiteral("Tahoma"), 10));
    btnResetColors = plainButton(QStringLiteral("Reset Colors To Defaults"), page);
    right->addWidget(new QLabel(QStringLiteral("Page Preview:"), page));
    right->addWidget(htmlPreview, 1);
    right->addWidget(btnResetColors, 0, Qt::AlignRight);
    layout->addWidget(group);
    layout->addLayout(right, 1);
    connect(btnResetColors, &QPushButton::clicked, this, &TfrmSiteMapOptions::resetColors);
    return page;
}

// Builds the output tab. fill and store use the combo's row numbers directly as ChangeFreqType
// values.
QWidget *TfrmSiteMapOptions::buildOutputPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral(" Output Options "), page);
    auto *form = new QFormLayout(group);
    cboDefFreq = new QComboBox(group);
    cboDefFreq->addItems(SiteMapGlobals::ChangeFreqChoices());
    spinDefPri = NewPrioritySpin(group);
    chkAddImages = new QCheckBox(QStringLiteral("Add Images for Items"), group);
    chkNoFolderImages = new QCheckBox(QStringLiteral("Don't include images for folders"), group);
    form->addRow(QStringLiteral("Default &Change Frequency:"), cboDefFreq);
    form->addRow(QStringLiteral("Default &Priority:"), spinDefPri);
    form->addRow(chkAddImages);
    form->addRow(chkNoFolderImages);
    layout->addWidget(group);
    layout->addStretch(1);
    // Keeps the folder-image option usable only while images are added. fill also sets the enabled
    // state, because toggled does not fire when the checked state stays the same.
    connect(chkAddImages, &QCheckBox::toggled, chkNoFolderImages, &QWidget::setEnabled);
    return page;
}

// Builds the query tab: a list of query texts to ignore and an edit box. Add is enabled only for
// non-blank text, and Remove only while the list has a selection.
QWidget *TfrmSiteMapOptions::buildQueriesPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *note = new QLabel(
        QStringLiteral("By default, URL's with queries are followed, such as ") + ExampleSite
            + QStringLiteral("download.php?product=14<br><br>This list allows you to specify "
                             "queries that will be ignored (the 'product=14' part of the example URL)"),
        page);
    note->setTextFormat(Qt::RichText);
    note->setWordWrap(true);
    lstQueries = new QListWidget(page);
    lstQueries->setSelectionMode(QAbstractItemView::SingleSelection);
    editQueryAdd = new QLineEdit(page);
    editQueryAdd->installEventFilter(this);
    btnAddQuery = plainButton(QStringLiteral("Add"), page);
    btnRemoveQuery = plainButton(QStringLiteral("Remove"), page);
    btnAddQuery->setEnabled(false);
    btnRemoveQuery->setEnabled(false);
    auto *addRow = new QHBoxLayout;
    addRow->addWidget(editQueryAdd, 1);
    addRow->addWidget(btnAddQuery);
    addRow->addWidget(btnRemoveQuery);
    layout->addWidget(note);
    layout->addWidget(new QLabel(QStringLiteral("Ignore queries containing the following text:"), page));
    layout->addWidget(lstQueries, 1);
    layout->addLayout(addRow);
    connect(editQueryAdd, &QLineEdit::textChanged, this,
            [this](const QString &text) { btnAddQuery->setEnabled(!text.trimmed().isEmpty()); });
    connect(lstQueries, &QListWidget::itemSelectionChanged, this,
            [this] { btnRemoveQuery->setEnabled(!lstQueries->selectedItems().isEmpty()); });
    connect(btnAddQuery, &QPushButton::clicked, this, &TfrmSiteMapOptions::addQuery);
    connect(btnRemoveQuery, &QPushButton::clicked, this, &TfrmSiteMapOptions::removeQuery);
    return page;
}

// Copies the profile into the controls, with m_filling held true so picker signals do not redraw
// the preview. A stored change frequency beyond the combo's rows leaves the combo without a
// selection; for example, 7 with five rows gives -1. A pageIndex of -1 keeps the current tab.
void TfrmSiteMapOptions::fill(const TMapProfile &profile, bool loadLast, bool isLocal, int pageIndex)
{
    m_filling = true;
    m_colors = {profile.clrBackground(), profile.clrText(), profile.clrLink(), profile.clrVisited(),
                profile.clrActive()};
    editFileTypes->setText(profile.FileTypes());
    m_indexPage = profile.IndexPage();
    fillList(lstIgnoreFolders, profile.IgnoreFolders());
    fillList(lstIgnoreFiles, profile.IgnoreFiles());
    chkUsePageTitles->setChecked(profile.UsePageTitles());
    chkLoadLast->setChecked(loadLast);
    chkAddImages->setChecked(profile.AddImages());
    chkNoFolderImages->setEnabled(profile.AddImages());
    chkNoFolderImages->setChecked(profile.NoFolderImages());
    serverChoice->fill(profile.ServerName(), profile.ServerDir());
    m_isLocal = isLocal;
    cboDefFreq->setCurrentIndex(int(profile.DefFreq()) < cboDefFreq->count() ? int(profile.DefFreq()) : -1);
    SetPrioritySpin(spinDefPri, profile.DefPri());
    lstQueries->clear();
    lstQueries->addItems(profile.FollowQueryParts());
    for (int which = 0; which < 5; ++which)
        setPickerColor(which, m_colors[size_t(which)]);
    if (pageIndex != -1)
        pcOptions->setCurrentIndex(pageIndex);
    m_filling = false;
}

// NoColor picks the picker's default, which shows "None". Any other value is shown as a QColor and
// kept in m_colors exactly as given.
void TfrmSiteMapOptions::setPickerColor(int which, qint32 color)
{
    ColorPickerButton *picker = colorPickers[size_t(which)];
    if (color == SiteMapColors::NoColor) {
        picker->chooseDefault();
    } else {
        picker->chooseColor(toQColor(color));
        m_colors[size_t(which)] = color; // keeps a system colour as the profile names it
    }
}

// Writes the controls back to the profile and returns loadLast through its reference. A combo with
// no selection is stored as cfNothing.
void TfrmSiteMapOptions::store(TMapProfile &profile, bool &loadLast) const
{
    profile.SetclrBackground(m_colors[0]);
    profile.SetclrText(m_colors[1]);
    profile.SetclrLink(m_colors[2]);
    profile.SetclrVisited(m_colors[3]);
    profile.SetclrActive(m_colors[4]);
    profile.SetFileTypes(editFileTypes->text());
    profile.SetIgnoreFolders(listText(lstIgnoreFolders));
    profile.SetIgnoreFiles(listText(lstIgnoreFiles));
    profile.SetUsePageTitles(chkUsePageTitles->isChecked());
    profile.SetDefPri(spinDefPri->value());
    profile.SetDefFreq(cboDefFreq->currentIndex() < 0 ? cfNothing : ChangeFreqType(cboDefFreq->currentIndex()));
    loadLast = chkLoadLast->isChecked();
    profile.SetServerName(serverChoice->serverName());
    profile.SetServerDir(serverChoice->editRemoteUploadDir->text());
    profile.SetAddImages(chkAddImages->isChecked());
    profile.SetNoFolderImages(chkNoFolderImages->isChecked());
    profile.SetFollowQueryPartsText(listText(lstQueries));
}

// Each showing resets the folder start, so the first folder prompt begins at the index folder
// again. The preview is then drawn from the colours fill set.
void TfrmSiteMapOptions::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    m_folderRootSet = false;
    drawPreview();
}

void TfrmSiteMapOptions::drawPreview()
{
    ShowColorPreview(htmlPreview, m_colors);
}

// Sets the five defaults through setPickerColor, which also updates m_colors.
void TfrmSiteMapOptions::resetColors()
{
    for (int which = 0; which < 5; ++which)
        setPickerColor(which, DefaultColors[size_t(which)]);
}

// Changes only the edit box; the profile receives the value in store.
void TfrmSiteMapOptions::resetFileTypes()
{
    if (AskQuestion(QStringLiteral("Do you wish to reset the File Types to include to the following default?\n\n")
                        + DefaultFileTypes,
                    QStringLiteral("Reset File Types"), PromptButton::Yes | PromptButton::No)
        == PromptButton::Yes)
        editFileTypes->setText(DefaultFileTypes);
}

// Dispatches the tags of the Files tab buttons; any other tag does nothing.
void TfrmSiteMapOptions::ButtonClick(int tag)
{
    switch (tag) {
    case TagAddFolder: addIgnoredFolder(); break;
    case TagRemoveFolder: removeSelected(lstIgnoreFolders, btnRemoveFolder); break;
    case TagAddFile: addIgnoredFiles(); break;
    case TagRemoveFile: removeSelected(lstIgnoreFiles, btnRemoveFile); break;
    default: break;
    }
}

// Duplicates are matched without regard to case. For a duplicate, a message is shown and the
// existing entry is selected alone and focused instead of adding a second copy.
void TfrmSiteMapOptions::appendIgnoredFolder(const QString &entry)
{
    for (int row = 0; row < lstIgnoreFolders->count(); ++row) {
        QListWidgetItem *item = lstIgnoreFolders->item(row);
        if (item->text().compare(entry, Qt::CaseInsensitive) == 0) {
            ShowMessage(QStringLiteral("The folder you selected is already in the list."));
            lstIgnoreFolders->clearSelection();
            lstIgnoreFolders->setCurrentItem(item);
            item->setSelected(true);
            lstIgnoreFolders->setFocus();
            return;
        }
    }
    lstIgnoreFolders->addItem(entry);
}

void TfrmSiteMapOptions::addIgnoredFolder()
{
    // For a spidered website the folder is typed as text; an empty answer or a cancel adds
    // nothing.
    if (!m_isLocal) {
        bool ok = false;
        const QString entry = askText(QStringLiteral("Enter Folder to Ignore"),
                                      QStringLiteral("Enter the full path of the folder to ignore (IE: ") + ExampleSite
                                          + QStringLiteral("images/)"),
                                      ok);
        if (ok && !entry.isEmpty())
            appendIgnoredFolder(entry);
        return;
    }
    const QString root = TSiteMapLocalWalk::RootFolder(m_indexPage);
    // Local folders must lie under the index page's root folder. A missing index page, or a root
    // that is not a directory, stops with a warning.
    if (m_indexPage.isEmpty() || !QFileInfo(root).isDir()) {
        AskQuestion(QStringLiteral("Folders to ignore is based on the path of the index file, please select the index "
                                   "file before selecting folders to ignore."),
                    QStringLiteral("Select Index File First"), PromptButton::Ok, PromptIcon::Warning);
        return;
    }
    // The first choice of a showing starts at the index folder; only folders below it can be taken.
    if (!m_folderRootSet) {
        m_folderRootSet = true;
        m_folderStart = root;
    }
    // m_folderStart is set only on the first call of a showing, so later calls start at the same
    // folder.
    const QString chosen = chooseFolder(QStringLiteral("Select a Folder to Ignore"), m_folderStart);
    if (chosen.isEmpty())
        return;
    // The absolute path, with a trailing backslash, must start with root in a case-sensitive
    // comparison; a folder outside the root is dropped without a message.
    const QString folder = GeneralUtils::AddTrailingBackslash(QFileInfo(chosen).absoluteFilePath());
    if (!folder.startsWith(root))
        return;
    appendIgnoredFolder(folder);
}

void TfrmSiteMapOptions::addIgnoredFiles()
{
    // Matches the whole text exactly, with case.
    auto listed = [this](const QString &entry) {
        return !lstIgnoreFiles->findItems(entry, Qt::MatchFixedString | Qt::MatchCaseSensitive).isEmpty();
    };
    if (!m_isLocal) {
        bool ok = false;
        const QString entry = askText(QStringLiteral("Enter File to Ignore"),
                                      QStringLiteral("Enter the full path of the file to ignore (IE: ") + ExampleSite
                                          + QStringLiteral("downloads/old.html)"),
                                      ok);
        if (ok && !entry.isEmpty() && !listed(entry))
            lstIgnoreFiles->addItem(entry);
        return;
    }
    const QString root = TSiteMapLocalWalk::RootFolder(m_indexPage);
    // Falls back to the program folder when there is no usable index root.
    const QString start = !m_indexPage.isEmpty() && QFileInfo(root).isDir() ? root : Globals().ProgramFolder;
    for (const QString &path : chooseFiles(start)) {
        // Picked files are lowercased before the duplicate check, so one file picked with
        // different case is stored once. Typed entries keep their case.
        const QString entry = path.toLower();
        if (!listed(entry))
            lstIgnoreFiles->addItem(entry);
    }
}

void TfrmSiteMapOptions::removeSelected(QListWidget *list, QPushButton *button)
{
    // Walks from the last row down so that taking a row does not shift rows still to be checked.
    // With rows 1 and 2 of four selected, row 3 is kept, then rows 2 and 1 are removed. takeItem
    // hands the item over, so it is deleted here.
    for (int row = list->count() - 1; row >= 0; --row)
        if (list->item(row)->isSelected())
            delete list->takeItem(row);
    button->setEnabled(!list->selectedItems().isEmpty());
}

void TfrmSiteMapOptions::addQuery()
{
    // Guards the Enter-key path, which reaches here even while the button is disabled for blank
    // text. The text is added as typed, without trimming.
    if (!btnAddQuery->isEnabled())
        return;
    lstQueries->addItem(editQueryAdd->text());
    editQueryAdd->setFocus();
}

void TfrmSiteMapOptions::removeQuery()
{
    // In this single-selection list only the current row can be selected.
    const int row = lstQueries->currentRow();
    if (row >= 0 && lstQueries->item(row)->isSelected())
        delete lstQueries->takeItem(row);
    btnRemoveQuery->setEnabled(!lstQueries->selectedItems().isEmpty());
}

// Del in an ignore list removes its selected entries; Enter in the query box adds the query.
bool TfrmSiteMapOptions::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the key, so Enter in the query box adds the query instead of passing
    // on to the dialog.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Del acts only while the matching remove button is enabled, which is while that list has
        // a selection.
        if (key == Qt::Key_Delete && watched == lstIgnoreFolders && btnRemoveFolder->isEnabled()) {
            ButtonClick(TagRemoveFolder);
            return true;
        }
        if (key == Qt::Key_Delete && watched == lstIgnoreFiles && btnRemoveFile->isEnabled()) {
            ButtonClick(TagRemoveFile);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == editQueryAdd) {
            addQuery();
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

bool ExecuteProfileOptions(TMapProfile &profile, bool &loadLast, bool isLocal, int pageIndex, TBriskFTP &ftp)
{
    // The dialog lives on the stack under ApplicationOwner and is destroyed on return. Cancel
    // returns false and leaves profile and loadLast untouched; accept stores the controls and
    // returns true.
    TfrmSiteMapOptions dialog(ftp, ApplicationOwner());
    dialog.fill(profile, loadLast, isLocal, pageIndex);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.store(profile, loadLast);
    return true;
}
