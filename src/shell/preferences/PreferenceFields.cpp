/*
 * Builds the field rows of each Preferences page. Small builders make the common shapes: a check
 * over a bool in memory, a check or resettable edit over an INI key, radio choices with load and
 * store callbacks, a two-button choice over a bool, and a folder edit. Each page function then
 * fills in extra members such as group, section or column, or replaces store. Memory-backed rows
 * capture their bool or string by reference, so the settings and globals they point at must
 * outlive the rows and the dialog that uses them.
 */
#include "shell/preferences/PreferenceFields.h"

#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "platform/StartupGlobals.h"
#include "visual/PreviewTest.h"

// Held as a QString so it serves both as the INI default and as the Reset value of the Proper Case
// edit.
const QString DefaultProperCaseChars = QStringLiteral("\" ;:.!?");

namespace {

// Check values are written as "1" and "0"; isSet treats only "1" as ticked, so any other text,
// including empty, reads as unticked.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool isSet(const QString &value)
{
    return value == QLatin1String("1");
}

// A check box over a Boolean held in memory (a global or a setting).
PreferenceField memoryCheck(const QString &name, const QString &label, bool &value)
{
    PreferenceField field{name, PreferenceFieldKind::Check, label};
    // The lambdas hold a reference to value, not a copy: loading reads its current state and
    // storing changes it in place.
    field.load = [&value] { return flag(value); };
    field.store = [&value](const QString &v) { value = isSet(v); };
    return field;
}

// A check box over an INI integer, ticked when it is 1.
PreferenceField iniCheck(const QString &name, const QString &label, const QString &section, const QString &key,
                         const QString &defaultValue)
{
    // No load or store, so the value lives only under section and key, with defaultValue used when
    // the key is absent or empty.
    return {name, PreferenceFieldKind::Check, label, section, key, defaultValue};
}

// An edit over an INI string with a Reset button that puts `reset` back.
PreferenceField iniText(const QString &name, const QString &label, const QString &section, const QString &key,
                        const QString &defaultValue, const QString &reset)
{
    // Setting resetValue is what gives the edit its Reset button; defaultValue and reset may
    // differ, as in the Unix extensions row.
    PreferenceField field{name, PreferenceFieldKind::Text, label, section, key, defaultValue};
    field.resetValue = reset;
    field.hint = QStringLiteral("Reset to Default");
    return field;
}

PreferenceField choice(const QString &name, const QString &group, const QStringList &captions, const QStringList &names,
                       std::function<QString()> load, std::function<void(const QString &)> store)
{
    // The group caption goes in the label slot and also in group, so the buttons sit in a group
    // box of that name. load returns, and store receives, the chosen button's index as text, in
    // the order of captions.
    PreferenceField field{name, PreferenceFieldKind::Choice, group};
    field.choices = captions;
    field.choiceNames = names;
    field.group = group;
    field.load = std::move(load);
    field.store = std::move(store);
    return field;
}

// A choice of two buttons over a Boolean: the first button stands for `firstMeans`.
PreferenceField twoWay(const QString &name, const QString &group, const QStringList &captions, const QStringList &names,
                       bool &value, bool firstMeans)
{
    // Maps the bool to button 0 or 1. With firstMeans true, a true value loads as "0"; with
    // firstMeans false, a false value loads as "0". Storing "0" sets value to firstMeans and any
    // other text to its opposite; for example, Initial Document Type storing "1" sets
    // DefaultToXHTML to true.
    return choice(
        name, group, captions, names, [&value, firstMeans] { return flag(value != firstMeans); },
        [&value, firstMeans](const QString &v) { value = (v == QLatin1String("0")) == firstMeans; });
}

PreferenceField folder(const QString &name, const QString &label, QString &value, const QString &kindWord)
{
    PreferenceField field{name, PreferenceFieldKind::Folder, label};
    field.load = [&value] { return value; };
    field.store = [&value](const QString &v) { value = v; };
    // Example: kindWord "Image" gives the title "Select a Default Image Folder".
    field.browseTitle = QStringLiteral("Select a Default ") + kindWord + QStringLiteral(" Folder");
    return field;
}

TEditorSettings &settings()
{
    // Dereferences the Settings pointer unchecked, so the editor settings must exist before any
    // page function runs.
    return *Settings;
}

} // namespace

PreferenceFields GeneralPageFields()
{
    TEditorSettings &s = settings();
    StartupGlobals &g = Globals();
    PreferenceFields fields;
    // The three captions map to StartupDocMode 0, 1 and 2 in order; stored text that is not a
    // number becomes 0 through toInt.
    fields << choice(
        QStringLiteral("optOpen"), QStringLiteral("&Application Startup"),
        {QStringLiteral("No Open Document"), QStringLiteral("Open New Document"),
         QStringLiteral("Open Last Open Document")},
        {QStringLiteral("optOpenNone"), QStringLiteral("optOpenNew"), QStringLiteral("optOpenLast")},
        [&g] { return QString::number(g.StartupDocMode); }, [&g](const QString &v) { g.StartupDocMode = v.toInt(); });

    // With memory callbacks and an INI key both given, this row is loaded from the global and also
    // saved under Spelling/AutoSpellCheck.
    PreferenceField autoSpell = memoryCheck(QStringLiteral("chkAutoSpell"),
                                            QStringLiteral("Auto Spell Check on by default"), g.AutoSpellCheckOn);
    autoSpell.section = QStringLiteral("Spelling");
    autoSpell.key = QStringLiteral("AutoSpellCheck");
    fields << autoSpell;

    // The same default serves as the INI fallback and the Reset value, so an empty edit and Reset
    // both end at the built-in characters.
    PreferenceField proper = iniText(
        QStringLiteral("txtProperCaseChars"), QStringLiteral("Capitalize characters that follow these characters:"),
        QStringLiteral("Cases"), QStringLiteral("Propercase"), DefaultProperCaseChars, DefaultProperCaseChars);
    proper.group = QStringLiteral("Proper Case Conversion");
    fields << proper;

    fields << choice(
        QStringLiteral("optRes"), QStringLiteral("Resources Panel "),
        {QStringLiteral("Auto Show and Hide (Slide out on mouseover)"), QStringLiteral("Pinned to left side"),
         QStringLiteral("Remember the last state"), QStringLiteral("Pin to left on first slide out")},
        {QStringLiteral("optResAuto"), QStringLiteral("optResDock"), QStringLiteral("optResMode"),
         QStringLiteral("optResPin1")},
        [&s] { return QString::number(s.ResPanelMode); }, [&s](const QString &v) { s.ResPanelMode = v.toInt(); });
    // The first button, On Mouse Over, stands for ResMouseOver true.
    fields << twoWay(QStringLiteral("optResMouse"), QStringLiteral("Mouse Action Slide In and Out "),
                     {QStringLiteral("On Mouse Over"), QStringLiteral("On Tab Click")},
                     {QStringLiteral("optResMouseOver"), QStringLiteral("optResMouseClick")}, s.ResMouseOver, true);

    // The second column.
    PreferenceFields right;
    right << twoWay(QStringLiteral("optMode"), QStringLiteral("Initial Document Mode"),
                    {QStringLiteral("Visual Editor (WYSIWYG)"), QStringLiteral("Code Editor (HTML)")},
                    {QStringLiteral("optModeDesign"), QStringLiteral("optModeCoder")}, g.StartInDesignMode, true);
    // firstMeans is false here: the first button, HTML 4.01, stands for DefaultToXHTML false.
    right << twoWay(QStringLiteral("optType"), QStringLiteral("Initial Document Type"),
                    {QStringLiteral("HTML 4.01 Transitional"), QStringLiteral("XHTML 1.0 Strict")},
                    {QStringLiteral("optTypeHTML"), QStringLiteral("optTypeXHTML")}, s.DefaultToXHTML, false);
    right << memoryCheck(QStringLiteral("chkHideVisualTab"), QStringLiteral("Hide Visual Editor Tab"), s.NoVisualTab);
    right << memoryCheck(QStringLiteral("chkHidePreview"), QStringLiteral("Hide Preview Tab"), s.PreviewTabHidden);
    // Inverted over SwitchAlertDontShow: ticked means the flag is false, and storing "1" clears
    // it.
    PreferenceField switchAlert{QStringLiteral("chkShowSwitchAlert"), PreferenceFieldKind::Check,
                                QStringLiteral("Show Alert when switching to Visual Editor")};
    switchAlert.load = [&s] { return flag(!s.SwitchAlertDontShow); };
    switchAlert.store = [&s](const QString &v) { s.SwitchAlertDontShow = !isSet(v); };
    right << switchAlert;
    right << memoryCheck(QStringLiteral("chkForceSave"),
                         QStringLiteral("Force a File Save before switching to Visual Editor"), s.SwitchSave);
    right << memoryCheck(QStringLiteral("chkAlertSounds"), QStringLiteral("Play Alert Sounds"), s.PlayAppSounds);
    right << memoryCheck(QStringLiteral("chkShowStartupTips"), QStringLiteral("Show Tip of the Day at Startup"),
                         s.ShowTipOfTheDay);
    right << memoryCheck(QStringLiteral("chkWordWrap"), QStringLiteral("Word Wrap on by default"), g.DefaultWordWrap);
    PreferenceField buttons = memoryCheck(QStringLiteral("chkStandardButtons"),
                                          QStringLiteral("Use Standard OK/Cancel buttons in dialogs"),
                                          s.StandardButtons);
    // Replaces the store that memoryCheck gave, so saving also reapplies the dialog button
    // captions at once; the load still reads StandardButtons.
    buttons.store = [&s](const QString &v) {
        s.StandardButtons = isSet(v);
        SetDialogButtonCaptions(s.StandardButtons);
    };
    right << buttons;
    PreferenceField logo = iniCheck(QStringLiteral("chkBkgImage"), QStringLiteral("&Show background image logo"),
                                    QStringLiteral("General"), QStringLiteral("Logo"), QStringLiteral("1"));
    logo.hidden = true;
    right << logo;
    // Every row in right goes in the second column while fields keeps column 0, and the returned
    // list puts all first-column rows before the second's.
    for (PreferenceField &field : right)
        field.column = 1;
    return fields + right;
}

PreferenceFields FilesPageFields()
{
    PreferenceFields fields;
    const QString section = QStringLiteral("FileExt");
    const QList<std::pair<QString, QString>> lists{{QStringLiteral("HTML"), QStringLiteral("HTML Files")},
                                                   {QStringLiteral("Server"), QStringLiteral("Server Files")},
                                                   {QStringLiteral("Text"), QStringLiteral("Text Files")},
                                                   {QStringLiteral("Image"), QStringLiteral("Image Files")},
                                                   {QStringLiteral("Sound"), QStringLiteral("Sound Files")}};
    for (const auto &[key, label] : lists) {
        // Each extension edit uses the same built-in list as its INI default and its Reset value;
        // for example, the HTML row reads FileExt/HTML and resets to DefaultFileExts of HTML.
        PreferenceField field = iniText(QStringLiteral("txtExt") + key, label, section, key, DefaultFileExts(key),
                                        DefaultFileExts(key));
        field.group = QStringLiteral("Recognized File Extensions");
        fields << field;
    }
    // Its INI default is empty while Reset puts *.pl;*.cgi, so an absent key shows an empty edit
    // until Reset is pressed.
    PreferenceField unix = iniText(
        QStringLiteral("txtSaveAsUnix"), QStringLiteral("Save files with the following extensions as Unix files:"),
        QStringLiteral("General"), QStringLiteral("SaveAsUnixFileExt"), QString(), QStringLiteral("*.pl;*.cgi"));
    // Only store is set, so the value is loaded from the INI key and, on saving, also copied into
    // the global.
    unix.store = [](const QString &v) { Globals().UnixLineEndExts = v; };
    fields << unix;
    // No section, so this list lives only in NonPreviewUserExts and is not written to brisk.ini.
    PreferenceField nonPreview{QStringLiteral("txtNonPreviewFilesUser"), PreferenceFieldKind::Text,
                               QStringLiteral("The following file extensions will be prevented from being previewed or "
                                              "edited in Design (WYSIWYG) Mode. (These are in addition to the built in "
                                              "file types that are prevented) Format: *.ext;*.ext;")};
    nonPreview.load = [] { return NonPreviewUserExts; };
    nonPreview.store = [](const QString &v) { NonPreviewUserExts = v; };
    fields << nonPreview;
    return fields;
}

PreferenceFields TestingPageFields()
{
    PreferenceField compress = iniCheck(QStringLiteral("chkCompress"), QStringLiteral("Compress HTML Files On Upload"),
                                        QStringLiteral("Upload"), QStringLiteral("CompressOnUpload"),
                                        QStringLiteral("0"));
    compress.group = QStringLiteral("Upload Options");
    return {compress};
}

PreferenceFields ApplicationsPageFields()
{
    PreferenceFields fields;
    // Five program and description pairs: n runs 1 to 5 for the control names while the keys run
    // application0 to application4, so n = 3 gives txtAppExe3 under Application/application2.
    for (int n = 1; n <= 5; ++n) {
        const QString key = QStringLiteral("application%1").arg(n - 1);
        PreferenceField program{QStringLiteral("txtAppExe%1").arg(n), PreferenceFieldKind::Program,
                                n == 1 ? QStringLiteral("Custom Application Exe:") : QString(),
                                QStringLiteral("Application"), key};
        program.browseTitle = QStringLiteral("Select an Application...");
        // Choosing a program fills the description of the same pair when that description is
        // empty.
        program.fillEmpty = QStringLiteral("txtAppDesc%1").arg(n);
        // Stored in its own AppDescription section, under the same key as the program path; only
        // the first pair gets captions, the later pairs get empty labels.
        PreferenceField description{QStringLiteral("txtAppDesc%1").arg(n), PreferenceFieldKind::Text,
                                    n == 1 ? QStringLiteral("Description:") : QString(),
                                    QStringLiteral("AppDescription"), key};
        description.sameLine = true;
        fields << program << description;
    }
    // A single program row after the five pairs, stored as General/MapperExe with no description
    // beside it.
    PreferenceField mapper{QStringLiteral("statMapper"), PreferenceFieldKind::Program,
                           QStringLiteral("Area Wright Location:"), QStringLiteral("General"),
                           QStringLiteral("MapperExe")};
    mapper.browseTitle = QStringLiteral("Select an Application...");
    fields << mapper;
    return fields;
}

PreferenceFields DirectoriesPageFields()
{
    StartupGlobals &g = Globals();
    // Four folder rows over the global folder strings, then two INI prompt checks that default to
    // ticked.
    return {folder(QStringLiteral("txtDirStartup"), QStringLiteral("Default Working (Startup) Directory:"),
                   g.WorkingFolder, QStringLiteral("Working")),
            folder(QStringLiteral("txtDirImage"), QStringLiteral("Default Image Directory:"), g.GraphicsFolder,
                   QStringLiteral("Image")),
            folder(QStringLiteral("txtDirBackground"), QStringLiteral("Default Background Images Directory:"),
                   g.BackgroundImagesFolder, QStringLiteral("Background")),
            folder(QStringLiteral("txtDirSounds"), QStringLiteral("Default Sounds Directory:"), g.SoundFilesFolder,
                   QStringLiteral("Sound")),
            iniCheck(QStringLiteral("chkAskImage"),
                     QStringLiteral("When inserting images, prompt me if the image is not in my working directory"),
                     QStringLiteral("Prompts"), QStringLiteral("Image"), QStringLiteral("1")),
            iniCheck(QStringLiteral("chkAskPage"),
                     QStringLiteral("When saving pages, prompt me if the page is not in my working directory"),
                     QStringLiteral("Prompts"), QStringLiteral("Saving"), QStringLiteral("1"))};
}

PreferenceFields ToolbarsPageFields()
{
    return {memoryCheck(QStringLiteral("chkSaveToolbar"),
                        QStringLiteral("Save &Toolbar and Menu configuration on exit"), settings().SaveToolbar)};
}
