/*
 * Builds and runs the Preferences dialog. The six field pages are made from the PreferenceFields
 * rows and loaded from the INI file once all tabs exist; the Testing, Toolbars and Highlighting
 * tabs add parts that are not fields. Browser names and paths go into Settings as they are edited,
 * toolbar layouts are deleted or renamed on disk at once, and highlighters are saved by their own
 * dialog, so these changes stand even if the dialog is cancelled. On OK, acceptInput checks the
 * working folder, saves every field page and reloads the file type filters.
 */
#include "shell/preferences/PreferencesForm.h"

#include "documents/DocumentFileDialogs.h"
#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "shell/preferences/HighlighterForm.h"
#include "shell/preferences/PreferencesPage.h"
#include "shell/preferences/ToolbarLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shown on the Testing tab, joined with newlines the first time that tab is opened; the empty
// entry gives a blank line.
const QStringList compressNotes{
    QStringLiteral(
        "This option compresses files as they are sent to your server. (The original file IS NOT modified.)"),
    QStringLiteral("Compression of the HTML files has the following benefits:"),
    QStringLiteral("* Faster Uploads."),
    QStringLiteral("* Faster Downloads for visitors to your page."),
    QStringLiteral("* Makes it harder for people to \"steal\" (read) your html code."),
    QString(),
    QStringLiteral("Compression consists of removing characters that are not needed and replacing some tags with "
                   "shorter tags with the same functionality.")};

// The highlighters and their parser files.
const QList<std::pair<QString, QString>> highlighters{
    {QStringLiteral("HTML/PHP Documents"), QStringLiteral("html.tsm")},
    {QStringLiteral("Perl Documents"), QStringLiteral("perl.tsm")},
    {QStringLiteral("Text Documents"), QStringLiteral("text.tsm")},
    {QStringLiteral("Style Sheet Documents"), QStringLiteral("css.tsm")}};

// The number of rows in lstBrowsers; showBrowser ignores any index at or beyond it.
constexpr int browserSlots = 5;

// Names the widget so ShowPage and pageChanged can find tabs by name; a field page itself becomes
// its tab.
QWidget *pageWidget(QWidget *content, const QString &name)
{
    content->setObjectName(name);
    return content;
}

} // namespace

TfrmPreferences::TfrmPreferences(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Preferences"));
    setHelpTopic(QStringLiteral("preference.html"));

    // Each page is made from its rows before the tabs, since buildTestingPage and
    // buildToolbarsPage place Testing and Toolbars inside other widgets.
    General = new TPreferencesPage(GeneralPageFields(), this);
    Files = new TPreferencesPage(FilesPageFields(), this);
    Testing = new TPreferencesPage(TestingPageFields(), this);
    Applications = new TPreferencesPage(ApplicationsPageFields(), this);
    Directories = new TPreferencesPage(DirectoriesPageFields(), this);
    Toolbars = new TPreferencesPage(ToolbarsPageFields(), this);

    pcPreferences = new QTabWidget(this);
    pcPreferences->addTab(pageWidget(General, QStringLiteral("tsGeneral")), QStringLiteral("&General"));
    pcPreferences->addTab(pageWidget(Files, QStringLiteral("tsFiles")), QStringLiteral("&Files"));
    pcPreferences->addTab(pageWidget(buildTestingPage(), QStringLiteral("tsTesting")),
                          QStringLiteral("Testing && &Uploading"));
    pcPreferences->addTab(pageWidget(Applications, QStringLiteral("tsApps")), QStringLiteral("&Applications"));
    pcPreferences->addTab(pageWidget(Directories, QStringLiteral("tsDirs")), QStringLiteral("&Directories"));
    pcPreferences->addTab(pageWidget(buildToolbarsPage(), QStringLiteral("tsToolbars")), QStringLiteral("&Toolbars"));
    pcPreferences->addTab(pageWidget(buildHighlightingPage(), QStringLiteral("tsHighlighting2")),
                          QStringLiteral("&Highlighting"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcPreferences, 1);
    layout->addLayout(createButtonRow());

    // Loading runs after every tab is built, so the state read below is the loaded one.
    for (TPreferencesPage *page : fieldPages())
        page->Load(Globals().IniPath);

    // The visual mode keeps its tab: choosing it clears and disables "Hide Visual Editor Tab".
    auto *design = General->findChild<QRadioButton *>(QStringLiteral("optModeDesign"));
    auto *hideVisual = General->findChild<QCheckBox *>(QStringLiteral("chkHideVisualTab"));
    hideVisual->setEnabled(!design->isChecked());
    // Switching to the visual mode unticks the hide box; switching back only re-enables it without
    // ticking it again.
    connect(design, &QRadioButton::toggled, hideVisual, [hideVisual](bool visual) {
        if (visual)
            hideVisual->setChecked(false);
        hideVisual->setEnabled(!visual);
    });

    connect(pcPreferences, &QTabWidget::currentChanged, this, &TfrmPreferences::pageChanged);
    // Selecting the first browser runs showBrowser and the label update connected in
    // buildTestingPage, so slot 0 shows when the dialog opens.
    lstBrowsers->setCurrentRow(0);
    resize(780, 640);
}

QList<TPreferencesPage *> TfrmPreferences::fieldPages() const
{
    // The order in which pages are loaded and saved.
    return {General, Files, Testing, Applications, Directories, Toolbars};
}

QWidget *TfrmPreferences::buildTestingPage()
{
    auto *page = new QWidget(this);
    auto *browsers = new QGroupBox(QStringLiteral("Browsers"), page);
    lstBrowsers = new QListWidget(browsers);
    lstBrowsers->addItems({QStringLiteral("Favorite Browser"), QStringLiteral("Additional Browser 1"),
                           QStringLiteral("Additional Browser 2"), QStringLiteral("Additional Browser 3"),
                           QStringLiteral("Additional Browser 4")});
    lstBrowsers->setMaximumHeight(110);
    auto *nameLabel = new QLabel(browsers);
    nameLabel->setObjectName(QStringLiteral("lblBrowserName"));
    txtBrowserName = new QLineEdit(browsers);
    txtBrowserName->setObjectName(QStringLiteral("txtBrowserName"));
    txtBrowserLocation = new QLineEdit(browsers);
    txtBrowserLocation->setObjectName(QStringLiteral("txtBrowserLocation"));
    txtBrowserLocation->setReadOnly(true);
    btnBrowseFavBrowser = new QPushButton(QStringLiteral("..."), browsers);
    btnBrowseFavBrowser->setObjectName(QStringLiteral("btnBrowseFavBrowser"));
    auto *note = new QLabel(
        QStringLiteral("Changes to the Browsers are effective even if you cancel the Preferences dialog."), browsers);
    note->setWordWrap(true);

    auto *browserLayout = new QVBoxLayout(browsers);
    browserLayout->addWidget(lstBrowsers);
    browserLayout->addWidget(nameLabel);
    browserLayout->addWidget(txtBrowserName);
    browserLayout->addWidget(new QLabel(QStringLiteral("Application Location:"), browsers));
    auto *location = new QHBoxLayout;
    location->addWidget(txtBrowserLocation, 1);
    location->addWidget(btnBrowseFavBrowser);
    browserLayout->addLayout(location);
    browserLayout->addWidget(note);

    MemoCompress = new QPlainTextEdit(page);
    MemoCompress->setObjectName(QStringLiteral("MemoCompress"));
    MemoCompress->setReadOnly(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(browsers);
    layout->addWidget(Testing);
    layout->addWidget(MemoCompress, 1);

    connect(lstBrowsers, &QListWidget::currentRowChanged, this, &TfrmPreferences::showBrowser);
    // Example: selecting Additional Browser 2 sets the label to "Display Name for Additional
    // Browser 2:".
    connect(lstBrowsers, &QListWidget::currentRowChanged, nameLabel, [this, nameLabel](int row) {
        if (QListWidgetItem *item = lstBrowsers->item(row))
            nameLabel->setText(QStringLiteral("Display Name for ") + item->text() + QLatin1Char(':'));
    });
    // The browsers change the settings at once, also when the dialog is cancelled later.
    connect(txtBrowserName, &QLineEdit::textChanged, this, [this](const QString &text) {
        // m_showingBrowser is set while showBrowser fills the edit, so displaying a slot does not
        // write back to it; the slot is checked against BrowserDes, so an out-of-range row changes
        // nothing.
        const int slot = lstBrowsers->currentRow();
        if (m_showingBrowser || !Settings || slot < 0 || slot >= Settings->BrowserDes.size())
            return;
        Settings->BrowserDes[slot] = text;
    });
    connect(btnBrowseFavBrowser, &QPushButton::clicked, this, &TfrmPreferences::browseForBrowser);
    return page;
}

void TfrmPreferences::showBrowser(int index)
{
    if (!Settings || index < 0 || index >= browserSlots)
        return;
    m_showingBrowser = true;
    // value() returns an empty string for a slot the settings lists do not hold, so such a slot
    // shows empty edits.
    txtBrowserName->setText(Settings->BrowserDes.value(index));
    txtBrowserLocation->setText(Settings->BrowserExe.value(index));
    m_showingBrowser = false;
}

void TfrmPreferences::browseForBrowser()
{
    // The chosen path goes into BrowserExe at once; an empty display name is filled with the
    // file's name, which the textChanged handler then writes into BrowserDes as well.
    const int slot = lstBrowsers->currentRow();
    if (!Settings || slot < 0 || slot >= Settings->BrowserExe.size())
        return;
    FileDialogRequest request;
    request.filter = QStringLiteral("All Files (*.*)|*.*");
    request.parent = this;
    const QStringList chosen = RunFileDialog(request);
    // An empty list means nothing was chosen, and the slot is left as it was.
    if (chosen.isEmpty())
        return;
    txtBrowserLocation->setText(chosen.first());
    Settings->BrowserExe[slot] = chosen.first();
    if (txtBrowserName->text().isEmpty())
        txtBrowserName->setText(QFileInfo(chosen.first()).fileName());
    txtBrowserName->setFocus();
    txtBrowserName->selectAll();
}

QWidget *TfrmPreferences::buildToolbarsPage()
{
    auto *page = new QWidget(this);
    auto *group = new QGroupBox(QStringLiteral("Saved Toobar Configurations"), page);
    lstToolbars = new QListWidget(group);
    lstToolbars->setObjectName(QStringLiteral("lstToolbars"));
    btnDelete = new QPushButton(QStringLiteral("&Delete"), group);
    btnRename = new QPushButton(QStringLiteral("&Rename"), group);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnRename);
    buttons->addStretch();
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(lstToolbars, 1);
    groupLayout->addLayout(buttons);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group, 1);
    layout->addWidget(Toolbars);

    // Delete and Rename are enabled only while a layout is selected; the call at the end disables
    // both on the new page.
    const auto updateButtons = [this] {
        const bool chosen = lstToolbars->currentItem() != nullptr;
        btnDelete->setEnabled(chosen);
        btnRename->setEnabled(chosen);
    };
    connect(lstToolbars, &QListWidget::currentRowChanged, this, updateButtons);
    // Deletes from the user folder, then reloads the list in any case.
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem *item = lstToolbars->currentItem())
            DeleteToolbarLayout(Globals().UserFolder, item->text());
        reloadToolbars();
    });
    connect(btnRename, &QPushButton::clicked, this, &TfrmPreferences::renameToolbar);
    updateButtons();
    return page;
}

void TfrmPreferences::reloadToolbars()
{
    lstToolbars->clear();
    lstToolbars->addItems(ListToolbarLayouts(Globals().UserFolder));
    // Clearing and refilling leaves no selection, so both buttons are disabled to match.
    btnDelete->setEnabled(false);
    btnRename->setEnabled(false);
}

void TfrmPreferences::renameToolbar()
{
    QListWidgetItem *item = lstToolbars->currentItem();
    if (!item)
        return;
    QInputDialog ask(this);
    ask.setWindowTitle(QStringLiteral("Rename Toolbar"));
    ask.setLabelText(QStringLiteral("Type a new name for the Toolbar."));
    ask.setTextValue(item->text());
    // A cancelled dialog or an empty name changes nothing.
    if (ask.exec() != QDialog::Accepted || ask.textValue().isEmpty())
        return;
    // Only a Refused result is reported; the list is reloaded after any attempt so it shows the
    // files as they now are.
    if (RenameToolbarLayout(Globals().UserFolder, item->text(), ask.textValue()) == LayoutRename::Refused)
        ShowPrompt({QStringLiteral("Can't rename file, the filename may already exist."), ApplicationTitle(),
                    PromptIcon::Information, PromptButton::Ok, PromptButton::None, this});
    reloadToolbars();
}

QWidget *TfrmPreferences::buildHighlightingPage()
{
    auto *page = new QWidget(this);
    auto *group = new QGroupBox(QStringLiteral("&Editor Highlighting Colors and Options"), page);
    auto *choose = new QLabel(QStringLiteral("Choose a Highlighter to Edit and then Click Modify"), group);
    cboHighlightType = new QComboBox(group);
    // Each item keeps its parser file name as item data, which ChosenParserFile returns.
    for (const auto &[caption, file] : highlighters)
        cboHighlightType->addItem(caption, file);
    btnEditorOptions = new QPushButton(QStringLiteral("Modify..."), group);
    auto *note = new QLabel(QStringLiteral("Change the Editor Tag Highlighting Colors, Font, and various options like "
                                           "tabs, gutter, line number options and more."),
                            group);
    note->setWordWrap(true);
    auto *row = new QHBoxLayout;
    row->addWidget(cboHighlightType, 1);
    row->addWidget(btnEditorOptions);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(choose);
    groupLayout->addLayout(row);
    groupLayout->addWidget(note);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    // Parser changes are written at once; the editor takes them up when it next loads the parser.
    connect(btnEditorOptions, &QPushButton::clicked, this,
            [this] { EditHighlighter(Globals().ParserFilesFolder, ChosenParserFile()); });
    return page;
}

QString TfrmPreferences::ChosenParserFile() const
{
    return cboHighlightType->currentData().toString();
}

void TfrmPreferences::pageChanged(int index)
{
    QWidget *page = pcPreferences->widget(index);
    // Fills tabs lazily: the toolbar list loads whenever its tab is shown while the list is empty,
    // and the compression notes are set the first time the Testing tab is shown.
    if (page->objectName() == QLatin1String("tsToolbars") && lstToolbars->count() == 0)
        reloadToolbars();
    else if (page->objectName() == QLatin1String("tsTesting") && MemoCompress->document()->isEmpty())
        MemoCompress->setPlainText(compressNotes.join(QLatin1Char('\n')));
}

void TfrmPreferences::ShowPage(const QString &pageName)
{
    // Example: tsHighlighting2 selects the Highlighting tab; an empty or unknown name falls
    // through to the first tab.
    for (int i = 0; i < pcPreferences->count(); ++i) {
        if (!pageName.isEmpty() && pcPreferences->widget(i)->objectName() == pageName) {
            pcPreferences->setCurrentIndex(i);
            return;
        }
    }
    pcPreferences->setCurrentIndex(0);
}

bool TfrmPreferences::workingFolderExists()
{
    auto *working = Directories->findChild<QLineEdit *>(QStringLiteral("txtDirStartup"));
    // A missing edit reads as empty and passes; cleanPath makes /web/ and /web compare equal, so a
    // difference of only a trailing slash still counts as the folder given before.
    const QString folder = working ? working->text().trimmed() : QString();
    // A folder given before is left alone; one typed now must be there, as every save and copy
    // into the working folder would fail.
    if (folder.isEmpty() || QDir::cleanPath(folder) == QDir::cleanPath(Globals().WorkingFolder)
        || QFileInfo(folder).isDir())
        return true;
    ShowPrompt({QStringLiteral("The working folder does not exist:\n\n") + folder
                    + QStringLiteral("\n\nChoose a folder that exists."),
                ApplicationTitle(), PromptIcon::Warning, PromptButton::Ok, PromptButton::None, this});
    // Directories is itself the tab widget, so this brings its tab forward before focusing the
    // edit.
    pcPreferences->setCurrentWidget(Directories);
    working->setFocus();
    working->selectAll();
    return false;
}

bool TfrmPreferences::acceptInput()
{
    // Checked before anything is saved, so a bad folder keeps the dialog open with nothing
    // written.
    if (!workingFolderExists())
        return false;
    QStringList failed;
    // Every page is saved even after one fails; the settings that failed are gathered for a single
    // prompt.
    for (TPreferencesPage *page : fieldPages())
        failed += page->Save(Globals().IniPath);
    // Runs after all pages are saved, whether or not any of them failed.
    LoadFileTypeFilters();
    if (!failed.isEmpty())
        ShowPrompt({QStringLiteral("These settings could not be written to ") + Globals().IniPath
                        + QStringLiteral(":\n\n") + failed.join(QLatin1Char('\n')),
                    ApplicationTitle(), PromptIcon::Error, PromptButton::Ok, PromptButton::None, this});
    // Returns true even when some settings failed to save, so failed writes do not stop the dialog
    // being accepted.
    return true;
}

bool ExecutePreferences(const QString &pageName)
{
    // The second callback is empty because each field page saves itself in acceptInput, leaving
    // nothing to collect afterwards.
    return ExecuteDialog<TfrmPreferences>([&](TfrmPreferences &d) { d.ShowPage(pageName); }, [](TfrmPreferences &) {});
}
