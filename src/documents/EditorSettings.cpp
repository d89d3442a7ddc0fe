#include "documents/EditorSettings.h"

#include "common/IniFiles.h"
#include "platform/AppPaths.h"
#include "platform/PromptService.h"

TEditorSettings *Settings = nullptr;

namespace {

const char kDefaultBadDuplicateTags[] = "body|head|/head|/body|title|/title|html|/html";
constexpr int kBrowserCount = 5;

QString defaultBrowserCaption(int n)
{
    return n == 0 ? QStringLiteral("Favorite Browser") : QStringLiteral("Additional Browser %1").arg(n);
}

} // namespace

TEditorSettings::TEditorSettings() : Links(std::make_unique<TURLLinks>())
{
    // Without a user folder (nothing set up yet) the links stay in memory only.
    if (!Globals().UserFolder.isEmpty())
        Links->SetIniFile(Globals().UserFolder + QStringLiteral("links.ini"));
}

TEditorSettings::~TEditorSettings()
{
    SaveSettings();
}

void TEditorSettings::SetIniFile(const QString &IniFile)
{
    m_iniFile = IniFile;
    LoadSettings();
}

void TEditorSettings::LoadSettings()
{
    if (m_iniFile.isEmpty()) {
        ShowMessage(QStringLiteral("TEditorSettings.LoadSettings Ini FileName is Blank!"));
        return;
    }
    const IniDocument ini = IniFiles::LoadForReading(m_iniFile);
    BadDuplicateTags = ini.readString("Checks", "BadDuplicateTags", QString::fromLatin1(kDefaultBadDuplicateTags));
    ConvertToLConSwitch = ini.readBool("General", "ConvertToLConSwitch", true);
    PlayAppSounds = ini.readBool("General", "PlayAppSounds", true);
    LineNumbers = ini.readBool("General", "LineNumbers", true);
    DefaultToXHTML = ini.readBool("General", "StartDocType", false);
    FileTypeIndex = ini.readInteger("General", "FileTypeIndex", 0);
    FolderFindLast = ini.readString("Folders", "FindLast", {});
    NoVisualTab = ini.readBool("General", "NoVisualTab", false);
    ResPanelMode = ini.readInteger("General", "ViewPanelStartup", 1);
    ResMouseOver = ini.readBool("General", "ViewPanelMouseMode", false);
    SaveToolbar = ini.readBool("General", "SaveToolbar", true);
    ShowSnipAlert = ini.readBool("General", "ShowSnipAlert", true);
    ShowTipOfTheDay = ini.readBool("General", "ShowTipOfTheDay", true);
    SwitchAlertDontShow = ini.readBool("General", "SwitchAlertShow", false);
    ViewPanelLast = ini.readBool("General", "ViewPanelLast", true);
    StandardButtons = ini.readBool("General", "StandardButtons", false);
    SwitchSave = ini.readBool("Alerts", "SwitchSave", true);
    PreviewTabHidden = ini.readBool("General", "PreviewTabHidden", false);

    // Always five of each, also when loaded a second time.
    BrowserDes.clear();
    BrowserExe.clear();
    for (int n = 0; n < kBrowserCount; ++n) {
        const QByteArray number = QByteArray::number(n);
        BrowserDes.append(ini.readString("Browsers", "BrowserDes" + number, defaultBrowserCaption(n)));
        BrowserExe.append(ini.readString("Browsers", "BrowserExe" + number, {}));
    }

    // As loaded: the first browser moved in below is a change, written with the settings.
    m_saved = IniFiles::HeldValues([this](IniDocument &held) { StoreSettings(held); });

    // The single browser path of older versions becomes the first browser, once.
    const QString oldBrowserPath = ini.readString("Browser", "BrowserPath", {});
    if (!oldBrowserPath.isEmpty()) {
        BrowserExe[0] = oldBrowserPath;
        IniFiles::Update(m_iniFile,
                         [](IniDocument &document) { return document.setValue("Browser", "BrowserPath", {}); });
    }
}

void TEditorSettings::SaveSettings()
{
    if (m_iniFile.isEmpty()) {
        ShowMessage(QStringLiteral("TEditorSettings.SaveSettings Ini FileName is Blank!"));
        return;
    }
    // One atomic write, of what changed only: a value written to the file meanwhile by its own
    // dialog or by another program stays unless this object changed it too. A value that cannot
    // be stored (a line break in it) is skipped, the rest is written.
    const auto store = [this](IniDocument &ini) { StoreSettings(ini); };
    if (IniFiles::UpdateChanged(m_iniFile, m_saved, store))
        m_saved = IniFiles::HeldValues(store);
}

void TEditorSettings::StoreSettings(IniDocument &ini) const
{
    ini.setString("Checks", "BadDuplicateTags", BadDuplicateTags);
    ini.setBool("General", "ConvertToLConSwitch", ConvertToLConSwitch);
    ini.setBool("General", "PlayAppSounds", PlayAppSounds);
    ini.setBool("General", "LineNumbers", LineNumbers);
    ini.setBool("General", "StartDocType", DefaultToXHTML);
    ini.setInteger("General", "FileTypeIndex", FileTypeIndex);
    ini.setString("Folders", "FindLast", FolderFindLast);
    ini.setBool("General", "NoVisualTab", NoVisualTab);
    ini.setInteger("General", "ViewPanelStartup", ResPanelMode);
    ini.setBool("General", "ViewPanelMouseMode", ResMouseOver);
    ini.setBool("General", "SaveToolbar", SaveToolbar);
    ini.setBool("General", "ShowSnipAlert", ShowSnipAlert);
    ini.setBool("General", "ShowTipOfTheDay", ShowTipOfTheDay);
    ini.setBool("General", "StandardButtons", StandardButtons);
    ini.setBool("General", "SwitchAlertShow", SwitchAlertDontShow);
    ini.setBool("General", "ViewPanelLast", ViewPanelLast);
    ini.setBool("General", "PreviewTabHidden", PreviewTabHidden);
    ini.setBool("Alerts", "SwitchSave", SwitchSave);
    for (int n = 0; n < kBrowserCount; ++n) {
        const QByteArray number = QByteArray::number(n);
        ini.setString("Browsers", "BrowserDes" + number, BrowserDes.value(n));
        ini.setString("Browsers", "BrowserExe" + number, BrowserExe.value(n));
    }
}
