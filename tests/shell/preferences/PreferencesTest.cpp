// The Preferences dialog over a private brisk.ini: what OK writes (and only that), what Cancel
// keeps, the browsers, the saved bar layouts and the highlighters.
#include "common/IniUnit.h"
#include "documents/DocumentFileDialogs.h"
#include "documents/EditorSettings.h"
#include "shell/preferences/HighlighterForm.h"
#include "shell/preferences/PreferencesForm.h"
#include "shell/preferences/PreferencesPage.h"
#include "shell/preferences/ToolbarLayouts.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Sentinel default for ini(): a key that was never written reads back as this text, not as an
// empty string, so a test can tell an untouched key from one written empty.
const QString missing = QStringLiteral("<missing>");

// Each test runs in its own user folder, with brisk.ini there as the dialog's target and a
// separate settings file, so what a test reads from brisk.ini can only have come from the dialog.
class PreferencesTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // Nothing creates this file before the dialog writes, which is why the Cancel test can
        // expect it to be absent.
        Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
        // A known start-up mode: the Cancel test expects it still to be 0 afterwards.
        Globals().StartupDocMode = 0;
        // The settings object keeps a file of its own, written when it goes, so that brisk.ini
        // holds only what the dialog wrote.
        settings = std::make_unique<TEditorSettings>();
        settings->SetIniFile(Globals().UserFolder + QStringLiteral("settings.ini"));
        // The global Settings points into the fixture-owned object for the whole test.
        Settings = settings.get();
    }
    void TearDown() override
    {
        // The global is cleared before the object it points to is destroyed, so nothing is left
        // pointing at a freed object.
        Settings = nullptr;
        settings.reset();
        // Removes any file-dialog answer a test installed, so later tests get no canned path.
        SetFileDialogHandler({});
    }

    // Reads one key of the dialog's brisk.ini; an absent key gives the missing sentinel.
    QString ini(const QString &section, const QString &key) const
    {
        return Ini_Unit::IniReadString(Globals().IniPath, section, key, missing);
    }
    // Looks a widget up by its object name. A missing widget is recorded as a non-fatal failure
    // that carries the name, and findChild's result is returned as it is.
    template <class T>
    static T *control(QWidget &dialog, const QString &name)
    {
        T *found = dialog.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Owner of the editor settings; resetting it writes the separate settings file.
    std::unique_ptr<TEditorSettings> settings;
};

} // namespace

TEST_F(PreferencesTest, OkWritesEveryKindOfFieldToItsPlaceAndNothingElse)
{
    // Every file dialog the code opens is answered with this path, so the Browse button below
    // fills in the first application without showing a dialog.
    SetFileDialogHandler([](const FileDialogRequest &) { return QStringList{QStringLiteral("/opt/tools/checker")}; });
    TfrmPreferences dialog;
    control<QRadioButton>(dialog, QStringLiteral("optOpenLast"))->setChecked(true);
    control<QCheckBox>(dialog, QStringLiteral("chkAutoSpell"))->setChecked(true);
    control<QCheckBox>(dialog, QStringLiteral("chkStandardButtons"))->setChecked(true);
    control<QLineEdit>(dialog, QStringLiteral("txtProperCaseChars"))->setText(QStringLiteral(".!"));
    control<QLineEdit>(dialog, QStringLiteral("txtExtHTML"))->setText(QStringLiteral("*.html"));
    // Clearing the field and then pressing its reset button must give the default extensions,
    // expected below as "*.pl;*.cgi".
    control<QLineEdit>(dialog, QStringLiteral("txtSaveAsUnix"))->clear();
    control<QPushButton>(dialog, QStringLiteral("txtSaveAsUnixReset"))->click();
    control<QLineEdit>(dialog, QStringLiteral("txtDirImage"))->setText(tree.path(QStringLiteral("pics")));
    control<QAbstractButton>(dialog, QStringLiteral("txtAppExe1Browse"))->click();
    control<QCheckBox>(dialog, QStringLiteral("chkCompress"))->setChecked(true);
    // okClicked is called directly, not through a button, and the result is checked before
    // anything is read back.
    dialog.okClicked();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    // Section, key and expected value for each field. The description "checker" is the last part
    // of the browsed path, and the last three rows, whose fields were never touched, must stay
    // unwritten.
    const QList<std::tuple<QString, QString, QString>> written{
        {QStringLiteral("Spelling"), QStringLiteral("AutoSpellCheck"), QStringLiteral("1")},
        {QStringLiteral("Cases"), QStringLiteral("Propercase"), QStringLiteral(".!")},
        {QStringLiteral("FileExt"), QStringLiteral("HTML"), QStringLiteral("*.html")},
        {QStringLiteral("General"), QStringLiteral("SaveAsUnixFileExt"), QStringLiteral("*.pl;*.cgi")},
        {QStringLiteral("Application"), QStringLiteral("application0"), QStringLiteral("/opt/tools/checker")},
        {QStringLiteral("AppDescription"), QStringLiteral("application0"), QStringLiteral("checker")},
        {QStringLiteral("Upload"), QStringLiteral("CompressOnUpload"), QStringLiteral("1")},
        // Unchanged fields are left as they are.
        {QStringLiteral("FileExt"), QStringLiteral("Server"), missing},
        {QStringLiteral("Prompts"), QStringLiteral("Image"), missing},
        {QStringLiteral("General"), QStringLiteral("Logo"), missing},
    };
    // The trace names the section and key, so a failing row can be told apart from the others.
    for (const auto &[section, key, value] : written)
        EXPECT_EQ(ini(section, key), value) << section.toStdString() << " " << key.toStdString();

    // Choosing "open last" stores start-up mode 2.
    EXPECT_EQ(Globals().StartupDocMode, 2);
    EXPECT_TRUE(Globals().AutoSpellCheckOn);
    EXPECT_EQ(Globals().UnixLineEndExts, QStringLiteral("*.pl;*.cgi"));
    // The folder is taken with a trailing slash added to the typed path.
    EXPECT_EQ(Globals().GraphicsFolder, tree.path(QStringLiteral("pics")) + QLatin1Char('/'));
    EXPECT_EQ(Globals().HTMLFileExts, QStringLiteral("*.html")) << "the file-type lists are rebuilt";
    EXPECT_TRUE(Settings->StandardButtons);
    // Ticking the standard buttons sets the captions to plain OK and Cancel.
    EXPECT_EQ(Globals().OKButtonCaption, QStringLiteral("OK"));
    EXPECT_EQ(Globals().CancelButtonCaption, QStringLiteral("Cancel"));
}

TEST_F(PreferencesTest, CancelWritesNothingButKeepsTheBrowserChanges)
{
    // The current value is kept so the checkbox can be set to its opposite, whatever the default
    // is.
    const bool saveToolbar = Settings->SaveToolbar;
    TfrmPreferences dialog;
    control<QRadioButton>(dialog, QStringLiteral("optOpenNew"))->setChecked(true);
    control<QCheckBox>(dialog, QStringLiteral("chkCompress"))->setChecked(true);
    control<QLineEdit>(dialog, QStringLiteral("txtExtText"))->setText(QStringLiteral("*.txt"));
    control<QCheckBox>(dialog, QStringLiteral("chkSaveToolbar"))->setChecked(!saveToolbar);
    // Browser row 2 is selected and its name edited; this edit is expected to outlive the Cancel.
    dialog.lstBrowsers->setCurrentRow(2);
    dialog.txtBrowserName->setText(QStringLiteral("Night Browser"));
    dialog.cancelButton()->click();

    // Cancel creates no brisk.ini at all, so none of the other changes were written.
    EXPECT_FALSE(tree.exists(QStringLiteral("brisk.ini")));
    EXPECT_EQ(Globals().StartupDocMode, 0);
    EXPECT_EQ(Settings->SaveToolbar, saveToolbar);
    EXPECT_EQ(Settings->BrowserDes.value(2), QStringLiteral("Night Browser"));
}

TEST_F(PreferencesTest, ChoicesFollowTheirRules)
{
    // Starts with the visual tab hidden and a start-up mode of 5, outside the range the radio
    // buttons cover.
    Settings->NoVisualTab = true;
    Globals().StartupDocMode = 5;
    Settings->BrowserDes[0] = QStringLiteral("Shown");
    // Browser 0 has a name, so the browser fields show it when the dialog opens.
    TfrmPreferences dialog;
    // A start-up mode out of range shows the first choice, so OK stores 0.
    EXPECT_TRUE(control<QRadioButton>(dialog, QStringLiteral("optOpenNone"))->isChecked());
    // Showing a browser's values changes no setting.
    EXPECT_EQ(dialog.txtBrowserName->text(), QStringLiteral("Shown"));
    EXPECT_EQ(Settings->BrowserDes.value(0), QStringLiteral("Shown"));
    // The hide-visual-tab box follows NoVisualTab and is enabled while no design mode is chosen.
    auto *hideVisual = control<QCheckBox>(dialog, QStringLiteral("chkHideVisualTab"));
    EXPECT_TRUE(hideVisual->isChecked());
    EXPECT_TRUE(hideVisual->isEnabled());
    // Choosing design mode clears and disables the box, so OK then stores NoVisualTab as false.
    control<QRadioButton>(dialog, QStringLiteral("optModeDesign"))->setChecked(true);
    EXPECT_FALSE(hideVisual->isChecked());
    EXPECT_FALSE(hideVisual->isEnabled());
    dialog.okClicked();
    EXPECT_FALSE(Settings->NoVisualTab);
    EXPECT_TRUE(Globals().StartInDesignMode);
    // The out-of-range 5 was shown as the first choice, so OK writes 0 back.
    EXPECT_EQ(Globals().StartupDocMode, 0);
}

TEST_F(PreferencesTest, OpensOnTheNamedPage)
{
    // Page asked for and page expected. The match is on the exact object name: an empty name and
    // the lower-case "tshighlighting2" both fall back to tsGeneral.
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("tsHighlighting2"), QStringLiteral("tsHighlighting2")},
        {QStringLiteral("tsToolbars"), QStringLiteral("tsToolbars")},
        {QString(), QStringLiteral("tsGeneral")},
        {QStringLiteral("tshighlighting2"), QStringLiteral("tsGeneral")}};
    for (const auto &[asked, shown] : cases) {
        // A new dialog for each case, so no page is left over from the one before.
        TfrmPreferences dialog;
        dialog.ShowPage(asked);
        EXPECT_EQ(dialog.pcPreferences->currentWidget()->objectName(), shown) << asked.toStdString();
    }
}

TEST_F(PreferencesTest, AFailedWriteOfTheSettingsFileIsReported)
{
    // A folder where the settings file should be: nothing can be written there.
    Globals().IniPath = tree.makeDir(QStringLiteral("brisk.ini"));
    // Records prompts instead of showing them.
    PromptRecorder prompts;
    TfrmPreferences dialog;
    // One changed field gives OK something to write.
    control<QCheckBox>(dialog, QStringLiteral("chkCompress"))->setChecked(true);
    dialog.okClicked();
    // Exactly one report, and it names the section and key that could not be written.
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("[Upload] CompressOnUpload")));
}

TEST_F(PreferencesTest, SavedBarLayoutsAreRenamedNeverOntoAnother)
{
    const QString folder = Globals().UserFolder;
    // Two saved layouts; the listing shows them without the .tb extension.
    tree.write(QStringLiteral("first.tb"), "1");
    tree.write(QStringLiteral("second.tb"), "2");
    struct Case {
        QString answer;
        LayoutRename result;
        QStringList after;
    };
    // Applied in order, each to the first listed layout. Renaming "first" onto "second" is
    // refused; ":*?" has nothing left once those characters are dropped; "my:bar" loses its colon
    // and becomes "mybar", listed before "second".
    const QList<Case> cases{
        {QStringLiteral("second"), LayoutRename::Refused, {QStringLiteral("first"), QStringLiteral("second")}},
        {QStringLiteral(":*?"), LayoutRename::NoName, {QStringLiteral("first"), QStringLiteral("second")}},
        {QStringLiteral("my:bar"), LayoutRename::Renamed, {QStringLiteral("mybar"), QStringLiteral("second")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // The first name is fetched each time, so the successful rename in the last case acts on
        // "first".
        const QString name = ListToolbarLayouts(folder).first();
        EXPECT_EQ(RenameToolbarLayout(folder, name, c.answer), c.result) << c.answer.toStdString();
        EXPECT_EQ(ListToolbarLayouts(folder), c.after);
    }
    // The refused rename left the other layout's contents as they were.
    EXPECT_EQ(tree.read(QStringLiteral("second.tb")), "2");

    // The page: a refused rename says so and lists the layouts unchanged.
    PromptRecorder prompts;
    // The page lists the two layouts left after the renames, "mybar" and "second".
    TfrmPreferences dialog;
    dialog.ShowPage(QStringLiteral("tsToolbars"));
    ASSERT_EQ(dialog.lstToolbars->count(), 2);
    dialog.lstToolbars->setCurrentRow(0);
    // Queued answer for the rename prompt: the existing name "second", which must be refused.
    WhenModal<QInputDialog>([](QInputDialog &ask) {
        ask.setTextValue(QStringLiteral("second"));
        ask.accept();
    });
    dialog.btnRename->click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Can't rename file, the filename may already exist.")});
    // After the refusal the list is rebuilt with the same two entries.
    EXPECT_EQ(dialog.lstToolbars->count(), 2);
    dialog.lstToolbars->setCurrentRow(0);
    // Deleting row 0 removes "mybar", the first layout, leaving only "second" on disk.
    dialog.btnDelete->click();
    EXPECT_EQ(ListToolbarLayouts(folder), QStringList{QStringLiteral("second")});
}

TEST_F(PreferencesTest, ModifyWritesTheChangedHighlighterBackToTheParserFile)
{
    // An empty parser folder, with a trailing slash since file names are appended to it.
    const QString folder = tree.makeDir(QStringLiteral("Parsers2")) + QLatin1Char('/');
    PromptRecorder prompts;
    // A missing parser file gives false and one prompt holding the full path.
    EXPECT_FALSE(EditHighlighter(folder, QStringLiteral("css.tsm")));
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Parser not found: \n\n") + folder + QStringLiteral("css.tsm")});

    // A parser file whose only stored style is style 1, in navy.
    tree.write(QStringLiteral("Parsers2/css.tsm"), "Lexer=CSS\nFont=Monospace\nFontSize=10\nStyle.1=#000080\n");
    // Runs when the highlighter form opens: sets the font size to 14 and ticks the checkbox in row
    // 2, column 2 of the style grid, then presses OK.
    WhenModal<THighlighterForm>([](THighlighterForm &form) {
        ASSERT_GT(form.grdStyles->rowCount(), 2);
        form.spnFontSize->setValue(14);
        static_cast<QCheckBox *>(form.grdStyles->cellWidget(2, 2))->setChecked(true);
        form.okClicked();
    });
    // True once the form was accepted and the file written back.
    ASSERT_TRUE(EditHighlighter(folder, QStringLiteral("css.tsm")));
    QString error;
    // Reads the file back with the parser reader; any read error goes into the failure message.
    const std::optional<ParserDefinition> written = ReadParserFile(folder + QStringLiteral("css.tsm"), &error);
    ASSERT_TRUE(written.has_value()) << error.toStdString();
    EXPECT_EQ(written->lexer, QStringLiteral("CSS"));
    EXPECT_EQ(written->fontSize, 14);
    EXPECT_EQ(written->styles.value(1).foreground, QColor(0x00, 0x00, 0x80)) << "a stored colour is kept";
    // Exactly one bold style: the one ticked in the grid, and no other style becomes bold.
    int boldStyles = 0;
    for (const ParserStyle &style : written->styles)
        boldStyles += style.bold ? 1 : 0;
    EXPECT_EQ(boldStyles, 1);
}

// Serializing a definition and parsing the text back must give the same lexer, font, size and the
// same styles by number.
TEST(ParserFileText, ReadsBackWhatItWrites)
{
    ParserDefinition definition;
    definition.lexer = QStringLiteral("HTML");
    definition.fontFamily = QStringLiteral("DejaVu Sans Mono");
    definition.fontSize = 12;
    definition.styles[1] = {QColor(0x12, 0x34, 0x56), true};
    definition.styles[9] = {QColor(0x80, 0x80, 0x80), false};
    bool ok = false;
    // No error-text pointer is given; success is reported through ok.
    const ParserDefinition read = ParseParserDefinition(SerializeParserDefinition(definition), nullptr, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(read.lexer, definition.lexer);
    EXPECT_EQ(read.fontFamily, definition.fontFamily);
    EXPECT_EQ(read.fontSize, definition.fontSize);
    // Same style numbers, so no style was lost or added in the text; only then are the values
    // compared.
    ASSERT_EQ(read.styles.keys(), definition.styles.keys());
    for (int style : definition.styles.keys()) {
        EXPECT_EQ(read.styles[style].foreground, definition.styles[style].foreground);
        EXPECT_EQ(read.styles[style].bold, definition.styles[style].bold);
    }
}
