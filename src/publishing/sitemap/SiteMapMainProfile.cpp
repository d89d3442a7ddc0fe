// The profile files of the site-map generator window: the "Save Profile" question, opening and saving,
// and the two browse buttons of its pages.
#include "publishing/sitemap/SiteMapMainForm.h"

#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "publishing/sitemap/SiteMapLocalWalk.h"
#include "publishing/sitemap/SiteMapMainTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Dialog filters use Qt's "description (patterns)" form; ";;" separates the two entries of
// IndexFilter.
const QString ProfileFilter = QStringLiteral("Velvor Google Sitewalker Profile (*.swk)");
const QString IndexFilter = QStringLiteral(
    "HTML Files (*.htm, *.html, *.shtm, *.shtml, *.php, *.php4, *.php5, *.asp, *.pdf, *.swf) "
    "(*.htm *.html *.shtm *.shtml *.php *.php4 *.php5 *.asp *.pdf *.swf);;All Files (*.*) (*)");
const QString OutputFilter = QStringLiteral("HTML Files (*.htm, *.html) (*.htm *.html)");

} // namespace

// Returns true when the caller may go on: the profile is unchanged, the user answered No, or the
// user answered Yes and the save succeeded. Cancel, a cancelled Save As dialog or a failed save
// return false. An untitled profile is saved through Save As so it gets a name.
bool TfrmSiteMapMain::querySaveProfile()
{
    if (!m_profile.Modified())
        return true;
    const PromptButton answer = AskQuestion(QStringLiteral("The settings for the current profile have changed.\n\n"
                                                           "Do you wish to save this profile?"),
                                            QStringLiteral("Save Profile"),
                                            PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    if (answer == PromptButton::Cancel)
        return false;
    return answer == PromptButton::No || saveProfile(m_profile.Untitled());
}

// With askName the user chooses a path, and its folder is created if missing; otherwise the
// profile is written to its current file. A failure is shown as a message, and the caption is
// updated either way.
bool TfrmSiteMapMain::saveProfile(bool askName)
{
    Tpf0::Result result;
    if (askName) {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Profile As"),
                                                          SiteMapProfileSaveAsStart(m_profile), ProfileFilter);
        if (path.isEmpty())
            return false;
        QDir().mkpath(QFileInfo(path).absolutePath());
        result = SaveSiteMapProfileAs(path, m_profile, m_settings);
    } else {
        result = SaveSiteMapProfile(m_profile, m_settings);
    }
    if (!result)
        ShowMessage(result.error);
    updateCaption();
    return bool(result);
}

// Prefers the folder of the current profile file when its path is absolute and that folder exists.
// Otherwise it uses the Profiles folder under UserFolder, or an empty string so the dialog picks
// its own default.
QString TfrmSiteMapMain::dialogStartFolder() const
{
    const QFileInfo current(m_profile.FileName());
    if (current.isAbsolute() && current.dir().exists())
        return current.absolutePath();
    const QString profiles = Globals().UserFolder + QStringLiteral("Profiles");
    return QFileInfo(profiles).isDir() ? profiles : QString();
}

void TfrmSiteMapMain::openProfile()
{
    if (!querySaveProfile())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Saved Profile"), dialogStartFolder(),
                                                      ProfileFilter);
    if (path.isEmpty())
        return;
    // The page is switched before loading, so the switch happens even when the load fails.
    if (CurrentPage() != InformationPage)
        ShowWizardPage(InformationPage);
    const Tpf0::Result result = LoadSiteMapProfile(path, m_profile, m_settings);
    if (!result) {
        ShowMessage(result.error);
        return;
    }
    // Controls and caption are refreshed only after a successful load.
    ProfileToControls();
    updateCaption();
}

void TfrmSiteMapMain::browseIndex()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Index Page"), dialogStartFolder(),
                                                      IndexFilter);
    if (path.isEmpty())
        return;
    editIndex->setText(path);
    // Keeps the ignored folders that start with the new root folder, compared in lower case, and
    // offers to drop the rest. For example, with a root of "c:/site/", "C:/Site/img/" is kept and
    // "d:/old/" counts as invalid.
    const QString folder = TSiteMapLocalWalk::RootFolder(path).toLower();
    QStringList kept, invalid;
    for (const QString &entry : m_profile.IgnoreFolders().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        (entry.size() < folder.size() || !entry.toLower().startsWith(folder) ? invalid : kept) << entry;
    // Nothing is asked when every entry still lies under the root.
    if (invalid.isEmpty())
        return;
    if (AskQuestion(QStringLiteral("One or more the subfolders in the folder ignore list is no longer valid for the "
                                   "index file path.\r\n\r\nKeeping these in the list won't affect the output.\r\n\r\n"
                                   "Would you like to remove the invalid entries?"),
                    QStringLiteral("Subfolders Invalid"), PromptButton::Yes | PromptButton::No)
        == PromptButton::Yes)
        m_profile.SetIgnoreFolders(kept.join(QLatin1Char('\n')));
}

void TfrmSiteMapMain::browseOutput()
{
    QString proposed = m_profile.OutputFileName();
    // With no output file yet, proposes sitemap.html in the index page's root folder.
    if (proposed.isEmpty())
        proposed = TSiteMapLocalWalk::RootFolder(m_profile.IndexPage()) + SiteMapPageName;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Site Map File"), proposed, OutputFilter);
    if (!path.isEmpty())
        editOutputFile->setText(path);
}
