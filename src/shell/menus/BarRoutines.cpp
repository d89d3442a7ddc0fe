/*
 * Fills menus on demand with command items built by CommandBars from a caption, data strings and a
 * command number. Submenus for server folders, document anchors, subfolders and pages stay empty
 * until aboutToShow fires. A lambda then calls the matching Build method, which reads the
 * submenu's description back through ItemDescription. Every Build method clears its menu first, so
 * each opening reflects the current state.
 */
#include "shell/menus/BarRoutines.h"

#include "commands/CommandNumbers.h"
#include "common/GeneralUtils.h"
#include "common/HtmlTagQueries.h"
#include "common/IniUnit.h"
#include "common/TemporaryFiles.h"
#include "publishing/profiles/ServerProfiles.h"
#include "shell/bars/CommandBars.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>

namespace {

// Files matching one of these patterns get an anchor submenu in the relative-link menu; other
// files become plain link targets.
const QString pageExtensions = QStringLiteral("*.asp;*.shtml;*.phtml;*.html;*.htm");

// A name as a menu caption: "&" is not an access key there.
QString menuText(QString text)
{
    // "R&D" becomes "R&&D", which the menu shows as R&D with no underlined key.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QStringList lines(const QString &text)
{
    // Splitting on runs of CR and LF with empty parts skipped accepts both line-break styles and
    // drops blank lines.
    return text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
}

QStringList sortedAnchorNames(const QByteArray &names)
{
    QStringList list = lines(QString::fromUtf8(names));
    list.sort();
    return list;
}

// "/a/b/" gives "/a/"; the root has no parent.
QString parentFolder(const QString &folder)
{
    // "C:/web/" trims to "C:/web" and keeps "C:/". "C:/" trims to "C:", which has no slash, so it
    // gets no parent.
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

void addFixedItem(const CommandBars &bars, QMenu *menu, const char *name)
{
    // A fixed item the bars do not know is left out rather than added as an empty entry.
    if (QAction *item = bars.Action(QLatin1String(name)))
        menu->addAction(item);
}

} // namespace

TBarRoutines::TBarRoutines(CommandBars &bars, const QuickLinkDocuments &documents)
    : m_bars(bars), m_documents(documents)
{
}

void TBarRoutines::BuildApplicationsMenu(QMenu *menu, const QString &iniPath) const
{
    CommandBars::ClearMenu(menu);
    // One entry per command number in the application range. The INI keys count from
    // "application0", while the default captions number from 1.
    for (int n = 0; n <= Cmd::ApplicationEntryLast - Cmd::ApplicationEntryFirst; ++n) {
        const QString key = QStringLiteral("application") + QString::number(n);
        const QString caption = Ini_Unit::IniReadString(iniPath, QStringLiteral("AppDescription"), key,
                                                        QStringLiteral("Application %1 Unspecified").arg(n + 1));
        const QString program = Ini_Unit::IniReadString(iniPath, QStringLiteral("Application"), key,
                                                        QStringLiteral("default"));
        m_bars.MakeBarButton(menu, menuText(caption), program, program, Cmd::ApplicationEntryFirst + n);
    }
}

void TBarRoutines::BuildToolbarConfigMenu(QMenu *menu, const QString &folder) const
{
    CommandBars::ClearMenu(menu);
    addFixedItem(m_bars, menu, "miCustomize");
    addFixedItem(m_bars, menu, "miSaveToolbarAs");
    menu->addSeparator();
    addFixedItem(m_bars, menu, "miToolbarDefault");
    const QStringList layouts = QDir(folder).entryList({QStringLiteral("*.tb")}, QDir::Files | QDir::Hidden,
                                                       QDir::Name);
    for (const QString &file : layouts) {
        // Drops the three characters of ".tb", so "Web.tb" gives "Web", which also serves as the
        // item's data.
        const QString name = file.left(file.size() - 3);
        m_bars.MakeBarButton(menu, menuText(name), name, name, Cmd::ToolbarEntry);
    }
}

void TBarRoutines::BuildUploadMenu(QMenu *menu) const
{
    CommandBars::ClearMenu(menu);
    for (const QString &profile : ServerProfiles::ListProfileNames()) {
        QMenu *folders = m_bars.MakeBarSubItem(menu, menuText(profile), profile, QStringLiteral("miServer") + profile,
                                               Cmd::ServerProfileEntry);
        // The lambda captures this, so this object must outlive the menus it fills. The submenu is
        // the connection's context, so the connection ends with it.
        QObject::connect(folders, &QMenu::aboutToShow, folders, [this, folders] { BuildServerFolderMenu(folders); });
    }
    menu->addSeparator();
    addFixedItem(m_bars, menu, "miEditServers");
}

void TBarRoutines::BuildServerFolderMenu(QMenu *menu) const
{
    CommandBars::ClearMenu(menu);
    // BuildUploadMenu stored the profile name as this submenu's description.
    const QString profile = CommandBars::ItemDescription(menu->menuAction());
    for (const QString &folder : ServerProfiles::ListProfileFolders(profile))
        m_bars.MakeBarButton(menu, menuText(folder), profile + QLatin1Char('|') + folder, QString(),
                             Cmd::ServerFolderEntry);
}

void TBarRoutines::BuildQuickLinkOpenMenu(QMenu *menu)
{
    CommandBars::ClearMenu(menu);
    for (const OpenDocumentLink &document : m_documents.OpenDocuments()) {
        // An untitled document has no path to link to, so its entry is shown but disabled.
        if (document.untitled) {
            m_bars
                .MakeBarButton(menu, menuText(document.fileName), document.fileName, QString(),
                               Cmd::UntitledDocumentEntry)
                ->setEnabled(false);
            continue;
        }
        QMenu *anchors = m_bars.MakeBarSubItem(menu, menuText(document.fileName), document.fileName, QString(),
                                               Cmd::OpenDocumentEntry);
        QObject::connect(anchors, &QMenu::aboutToShow, anchors, [this, anchors] { BuildAnchorMenu(anchors); });
    }
}

void TBarRoutines::BuildAnchorMenu(QMenu *menu)
{
    CommandBars::ClearMenu(menu);
    const QString fileName = CommandBars::ItemDescription(menu->menuAction());
    // QuickLinkFolder now names a file rather than a folder, until the next link menu is built.
    QuickLinkFolder = fileName;
    m_bars.MakeBarButton(menu, QStringLiteral("(Top of file)"), fileName, fileName, Cmd::LinkTargetEntry);
    // "(Top of file)" is added before the text lookup, so a document that is no longer open still
    // gets that one entry.
    const std::optional<QByteArray> text = m_documents.DocumentText(fileName);
    if (!text)
        return;
    // Anchors come from the editor's text of the open document rather than from disk.
    addAnchorEntries(menu, fileName, HTMLParser::GetAnchorNames(*text), Cmd::NoAnchorsEntry);
}

void TBarRoutines::BuildFileAnchorMenu(QMenu *menu)
{
    CommandBars::ClearMenu(menu);
    const QString page = CommandBars::ItemDescription(menu->menuAction());
    QuickLinkFolder = page;
    m_bars.MakeBarButton(menu, QStringLiteral("(Top of file)"), page, page, Cmd::LinkTargetEntry);
    QByteArray names;
    // Anchors come from the page on disk. Here the "(No Anchors)" entry takes number 0 instead of
    // NoAnchorsEntry.
    HTMLParser::GetAnchorNamesFromFile(page, names);
    addAnchorEntries(menu, page, names, 0);
}

void TBarRoutines::addAnchorEntries(QMenu *menu, const QString &fileName, const QByteArray &names, int noAnchorsNumber)
{
    menu->addSeparator();
    // Each sorted name becomes a "file#anchor" target; anchor "top" of "/a/p.htm" gives
    // "/a/p.htm#top".
    const QStringList anchors = sortedAnchorNames(names);
    for (const QString &anchor : anchors) {
        const QString target = fileName + QLatin1Char('#') + anchor;
        m_bars.MakeBarButton(menu, menuText(anchor), target, target, Cmd::LinkTargetEntry);
    }
    if (anchors.isEmpty())
        m_bars.MakeBarButton(menu, QStringLiteral("(No Anchors)"), fileName, QString(), noAnchorsNumber)
            ->setEnabled(false);
}

void TBarRoutines::BuildRelativeLinkMenu(QMenu *menu, bool top)
{
    CommandBars::ClearMenu(menu);
    if (top) {
        const std::optional<OpenDocumentLink> active = m_documents.ActiveDocument();
        // Relative links need a folder on disk, so with no document or an unsaved one the menu
        // holds only a disabled notice.
        if (!active || active->untitled) {
            m_bars
                .MakeBarButton(menu, QStringLiteral("File must be saved first"), QString(), QString(),
                               Cmd::LinkTargetEntry)
                ->setEnabled(false);
            return;
        }
        // "C:/web/index.htm" gives "C:/web/". The trailing slash lets subfolder and file names be
        // appended directly.
        QuickLinkFolder = QFileInfo(active->fileName).absolutePath() + QLatin1Char('/');
    } else {
        QuickLinkFolder = CommandBars::ItemDescription(menu->menuAction());
    }
    const QString folder = QuickLinkFolder;
    // Each folder submenu, when opened, calls BuildRelativeLinkMenu with top false, which reads
    // the path back as the description.
    const auto addFolderMenu = [this, menu](const QString &caption, const QString &path, int number) {
        QMenu *submenu = m_bars.MakeBarSubItem(menu, caption, path, path, number);
        QObject::connect(submenu, &QMenu::aboutToShow, submenu,
                         [this, submenu] { BuildRelativeLinkMenu(submenu, false); });
    };
    const QString parent = parentFolder(folder);
    if (!parent.isEmpty())
        addFolderMenu(QStringLiteral(".. Up One Folder"), parent, Cmd::UpOneFolderEntry);

    menu->addSeparator();
    for (const QString &name : lines(GeneralUtils::ListSubfolders(folder)))
        addFolderMenu(menuText(name) + QLatin1Char('/'), folder + name + QLatin1Char('/'), 0);

    menu->addSeparator();
    for (const QString &name : lines(GeneralUtils::ListFiles(folder))) {
        // The program's own hidden copies are no link targets.
        if (TemporaryFiles::IsTemporaryName(name))
            continue;
        const QString path = folder + name;
        if (GeneralUtils::ExtensionInList(name, pageExtensions)) {
            // Pages get an anchor submenu numbered 1; other files are direct link targets.
            QMenu *page = m_bars.MakeBarSubItem(menu, menuText(name), path, path, 1);
            QObject::connect(page, &QMenu::aboutToShow, page, [this, page] { BuildFileAnchorMenu(page); });
        } else {
            m_bars.MakeBarButton(menu, menuText(name), path, path, Cmd::LinkTargetEntry);
        }
    }
}
