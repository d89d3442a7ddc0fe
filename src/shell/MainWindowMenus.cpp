// Submenus of the main window that are filled just before they open.
#include "shell/MainWindow.h"

#include "commands/CommandNumbers.h"
#include "common/GeneralUtils.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/RecentFiles.h"
#include "documents/editor/FileTypes.h"
#include "documents/editor/SynMemo.h"
#include "platform/StartupGlobals.h"
#include "shell/DateTimeEntries.h"
#include "shell/bars/CommandBars.h"
#include "shell/bars/MenuEntryKeys.h"
#include "shell/menus/BarRoutines.h"

#include <QAction>
#include <QDateTime>
#include <QKeySequence>
#include <QMenu>

namespace {

// A file name as a menu caption, shortened when long: "&" is not an access key there.
QString menuCaption(const QString &fileName)
{
    // Doubling "&" shows it literally: "R&D.html" becomes "R&&D.html".
    return GeneralUtils::ShownText(fileName).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Ctrl+Shift+digit sets bookmark n, Ctrl+digit goes to it.
QKeySequence setBookmarkKey(int n)
{
    // Qt's digit keys are consecutive, so n 3 gives Ctrl+Shift+3.
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(Qt::Key_0 + n));
}

QKeySequence gotoBookmarkKey(int n)
{
    return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + n));
}

QList<QKeySequence> bookmarkKeys(QKeySequence (*key)(int))
{
    // One key per bookmark number, from 0 to BookmarkCount - 1, made by the given key function.
    QList<QKeySequence> keys;
    for (int n = 0; n < TSynMemo::BookmarkCount; ++n)
        keys.append(key(n));
    return keys;
}

} // namespace

namespace {

// The open documents as the quick-link menus read them.
class WorkspaceQuickLinks : public QuickLinkDocuments
{
public:
    // Holds only a reference, so the workspace must outlive this object.
    explicit WorkspaceQuickLinks(const DocumentWorkspace &workspace) : m_workspace(workspace) {}
    QList<OpenDocumentLink> OpenDocuments() const override
    {
        QList<OpenDocumentLink> documents;
        for (int index = 0; index < m_workspace.Count(); ++index)
            documents.append(link(*m_workspace.Record(index)));
        return documents;
    }
    std::optional<QByteArray> DocumentText(const QString &fileName) const override
    {
        // The first open document with exactly that name gives its stored text. No match gives
        // nullopt.
        for (int index = 0; index < m_workspace.Count(); ++index)
            if (const TDocumentRec *record = m_workspace.Record(index); record->FileName == fileName)
                return m_workspace.StoredText(*record);
        return std::nullopt;
    }
    std::optional<OpenDocumentLink> ActiveDocument() const override
    {
        // No active document gives nullopt.
        const TDocumentRec *record = m_workspace.Record(-1);
        return record ? std::optional(link(*record)) : std::nullopt;
    }

private:
    static OpenDocumentLink link(const TDocumentRec &record) { return {record.FileName, record.Untitled}; }

    const DocumentWorkspace &m_workspace;
};

} // namespace

void TfrmVHEditor::ConnectMenuPopups()
{
    // The quick links are made first because the bar routines keep a reference to them. Both need
    // the workspace and the bars to exist already.
    m_quickLinks = std::make_unique<WorkspaceQuickLinks>(*m_workspace);
    m_barRoutines = std::make_unique<TBarRoutines>(*m_bars, *m_quickLinks);
    // Finds a menu by object name and runs its handler each time it is about to open. These menus
    // are rebuilt on every opening, not kept.
    const auto onShow = [this](const char *name, auto handler) {
        QMenu *menu = m_bars->Menu(QLatin1String(name));
        connect(menu, &QMenu::aboutToShow, this, [menu, handler] { handler(menu); });
    };
    onShow("mnuFile", [this](QMenu *) { UpdateFileStates(); });
    onShow("mnuInsert", [this](QMenu *) {
        // The Insert menu gets its own group of states plus the availability checks, just before
        // it opens.
        CommandStates states;
        const CommandStateSnapshot snapshot = StateSnapshot();
        CommandStateRules::UpdateInsertStates(snapshot, states);
        CommandStateRules::ApplyAvailability(snapshot, m_commands, states);
        applyStates(states);
    });
    onShow("miRecentFiles", [this](QMenu *menu) { BuildRecentFilesMenu(menu); });
    onShow("mnuWindow", [this](QMenu *menu) { BuildWindowListMenu(menu); });
    onShow("miInsertDateTime", [this](QMenu *menu) { BuildDateTimeMenu(menu); });
    onShow("miBookmarkSet", [this](QMenu *menu) { BuildSetBookmarkMenu(menu); });
    onShow("miBookmarkGoto", [this](QMenu *menu) { BuildGotoBookmarkMenu(menu); });
    // The bookmark keys work from the start, before their submenu was ever opened, and a bookmark
    // set after the Go To submenu was built answers its key too.
    new MenuEntryKeys(this, m_bars->Menu(QStringLiteral("miBookmarkSet")), bookmarkKeys(setBookmarkKey),
                      [this](QMenu *menu) { BuildSetBookmarkMenu(menu); });
    // Parented to the window, which owns it. Its keys match the shortcuts the Go To submenu gives
    // its entries.
    new MenuEntryKeys(this, m_bars->Menu(QStringLiteral("miBookmarkGoto")), bookmarkKeys(gotoBookmarkKey),
                      [this](QMenu *menu) { BuildGotoBookmarkMenu(menu); });
    onShow("miCurrentParser", [this](QMenu *menu) { BuildHighlighterMenu(menu); });
    onShow("miApplications", [this](QMenu *menu) { m_barRoutines->BuildApplicationsMenu(menu, Globals().IniPath); });
    onShow("miToolbarsMenu",
           [this](QMenu *menu) { m_barRoutines->BuildToolbarConfigMenu(menu, Globals().UserFolder); });
    onShow("miUploadToServer", [this](QMenu *menu) { m_barRoutines->BuildUploadMenu(menu); });
    onShow("miQuickLinkOpen", [this](QMenu *menu) { m_barRoutines->BuildQuickLinkOpenMenu(menu); });
    onShow("miQuickLinkRelative", [this](QMenu *menu) { m_barRoutines->BuildRelativeLinkMenu(menu, true); });
    // The browser captions are read from the settings each time the Tools menu or its test submenu
    // opens, so changed settings show at once.
    onShow("mnuTools", [this](QMenu *) { UpdateBrowserCaptions(); });
    onShow("miTestInBrowsers", [this](QMenu *) { UpdateBrowserCaptions(); });
}

void TfrmVHEditor::BuildRecentFilesMenu(QMenu *menu)
{
    // Empty slots in the recent-file list make no entry.
    CommandBars::ClearMenu(menu);
    for (const QString &fileName : RecentFileList)
        if (!fileName.isEmpty())
            m_bars->MakeBarButton(menu, menuCaption(fileName), fileName, fileName, Cmd::RecentFileEntry);
}

void TfrmVHEditor::BuildWindowListMenu(QMenu *menu)
{
    CommandBars::ClearMenu(menu);
    const int count = m_workspace->Count();
    for (int index = 0; index < count; ++index) {
        // Each entry carries its tab index as a property, which MenuClick reads back to pick the
        // tab.
        const QString fileName = m_workspace->Record(index)->FileName;
        m_bars
            ->MakeBarButton(menu, QStringLiteral("&%1 ").arg(index + 1) + menuCaption(fileName), fileName, fileName,
                            Cmd::WindowEntry)
            ->setProperty(windowListTabProperty, index);
    }
    // With no documents, the menu holds a single disabled "None".
    if (count == 0)
        m_bars->MakeBarButton(menu, QStringLiteral("None"), QString(), QString(), 0)->setEnabled(false);
}

void TfrmVHEditor::BuildDateTimeMenu(QMenu *menu)
{
    CommandBars::ClearMenu(menu);
    // The entries are made from the time at the moment the menu opens.
    for (const QString &text : DateTimeEntries(QDateTime::currentDateTime()))
        m_bars->MakeBarButton(menu, text, text, text, Cmd::DateTimeEntry);
}

void TfrmVHEditor::BuildSetBookmarkMenu(QMenu *menu)
{
    CommandBars::ClearMenu(menu);
    // Every bookmark number gets an entry, whether or not it is set, each with its Ctrl+Shift
    // shortcut.
    for (int n = 0; n < TSynMemo::BookmarkCount; ++n) {
        QAction *entry = m_bars->MakeBarButton(menu, QStringLiteral("Bookmark &%1").arg(n),
                                               QStringLiteral("Bookmark %1").arg(n), QString::number(n),
                                               Cmd::BookmarkSet);
        entry->setShortcut(setBookmarkKey(n));
    }
}

void TfrmVHEditor::BuildGotoBookmarkMenu(QMenu *menu)
{
    CommandBars::ClearMenu(menu);
    // Only bookmarks up to the highest one set are checked, and unset ones are skipped. With
    // bookmarks 1 and 4 set, last is 4 and the menu lists 1 and 4. A negative result means none
    // are set.
    const int last = SynEditor->LastSetBookmark();
    if (last < 0) {
        m_bars->MakeBarButton(menu, QStringLiteral("(No Bookmarks are set)"), QString(), QString(), 0)
            ->setEnabled(false);
        return;
    }
    for (int n = 0; n <= last; ++n) {
        if (!SynEditor->IsBookmarkSet(n))
            continue;
        QAction *entry = m_bars->MakeBarButton(menu, QStringLiteral("Bookmark &%1").arg(n),
                                               QStringLiteral("Bookmark %1").arg(n), QString::number(n),
                                               Cmd::BookmarkGoto);
        entry->setShortcut(gotoBookmarkKey(n));
    }
}

void TfrmVHEditor::BuildHighlighterMenu(QMenu *menu)
{
    CommandBars::ClearMenu(menu);
    const TDocumentRec *record = m_workspace->Record(-1);
    // The list position of each name is its file-type number, which is also the entry's hint. Only
    // a first entry named "Unknown" is captioned "(None)". The entry equal to the active
    // document's FileType is checked, and none is checked without an active document.
    const QStringList names = GetFileTypeNames().split(QStringLiteral("\r\n"));
    for (int index = 0; index < names.size(); ++index) {
        const QString caption = (index == 0 && names[index] == QLatin1String("Unknown")) ? QStringLiteral("(None)")
                                                                                         : names[index];
        QAction *entry = m_bars->MakeBarButton(menu, caption, QString::number(index), names[index],
                                               Cmd::HighlighterEntry);
        entry->setCheckable(true);
        entry->setChecked(record && record->FileType == index);
    }
}

void TfrmVHEditor::UpdateBrowserCaptions()
{
    if (!Settings)
        return;
    // Slots 1 to 4 map to Browser1 through Browser1 + 3. Slot 2 updates Cmd::Browser1 + 1 with the
    // description stored under 2.
    for (int slot = 1; slot <= 4; ++slot)
        if (QAction *item = m_bars->ActionOfCommand(Cmd::Browser1 + slot - 1))
            item->setText(QStringLiteral("Test with ") + Settings->BrowserDes.value(slot));
}
