#include "documents/OutsideChanges.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/OverwriteCheck.h"
#include "platform/FolderWatch.h"
#include "platform/PromptService.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QSet>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The window asks once at a time: the questions themselves take and give back the activation.
bool outsideCheckRunning = false;

PromptButton askReloadOutsideChange(const QString &fileName, QWidget *parent)
{
    return ShowPrompt({.text = QStringLiteral("The following file has been changed by another program:\n\n%1\n\n"
                                              "Would you like to reload the file from the disk?\n\n"
                                              "YES: Discard the text in the editor and reload the file from the disk.\n"
                                              "NO: Keep the text in the editor.")
                                   .arg(fileName),
                       .caption = QStringLiteral("File Changed"),
                       .icon = PromptIcon::Question,
                       .buttons = PromptButton::Yes | PromptButton::No,
                       .parent = parent});
}

void reportVanishedFile(const QString &fileName, QWidget *parent)
{
    ShowPrompt(
        {.text = QStringLiteral("The following file has been deleted, moved or renamed by another program:\n\n%1\n\n"
                                "The document stays open in the editor; save it to write the file again.")
                     .arg(fileName),
         .caption = QStringLiteral("File Removed"),
         .icon = PromptIcon::Warning,
         .buttons = PromptButton::Ok,
         .parent = parent});
}

class ActivationWatch : public QObject
{
public:
    explicit ActivationWatch(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // After the event: the activation completes before any question is shown.
        if (event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [] { CheckDocumentsChangedOutside(); });
        return QObject::eventFilter(watched, event);
    }
};

// The folders of the open documents, watched so that a file another program writes is noticed
// when it is written, also where no activation of the window ever comes (a desktop without a
// window manager, or a window that stays active). The folders follow the open documents: they
// are brought up to date as the active document changes and with every batch of changes.
class OpenFilesWatch : public QObject
{
public:
    OpenFilesWatch(QWidget *window, DocumentWorkspace *workspace) : QObject(window), m_workspace(workspace)
    {
        connect(&m_watch, &FolderWatch::EntriesChanged, this, &OpenFilesWatch::entriesChanged);
        connect(&m_watch, &FolderWatch::ChangesLost, this, [this] { checkSoon(); });
        // Once the open or close that changed the active document is done, its name set.
        if (workspace)
            connect(workspace, &DocumentWorkspace::ActiveDocumentChanged, this,
                    [this] { QTimer::singleShot(0, this, &OpenFilesWatch::followDocuments); });
        followDocuments();
    }

private:
    QSet<QString> openFiles() const
    {
        QSet<QString> files;
        for (int index = 0; m_workspace && index < m_workspace->Count(); ++index)
            if (const TDocumentRec *record = m_workspace->Record(index); record && !record->Untitled)
                files.insert(record->FileName);
        return files;
    }

    void followDocuments()
    {
        QSet<QString> folders;
        for (const QString &file : openFiles())
            folders.insert(QFileInfo(file).absolutePath());
        for (const QString &folder : m_folders - folders)
            m_watch.Unwatch(folder);
        for (const QString &folder : folders - m_folders)
            m_watch.Watch(folder);
        m_folders = folders;
    }

    void entriesChanged(const QList<FolderWatch::Change> &changes)
    {
        const QSet<QString> files = openFiles();
        const bool ofAnOpenFile = std::any_of(changes.cbegin(), changes.cend(), [&](const FolderWatch::Change &change) {
            return files.contains(change.folder + QLatin1Char('/') + change.name);
        });
        followDocuments();
        if (ofAnOpenFile)
            checkSoon();
    }

    // From the event loop, once what called is done; while a dialog holds the window, once it is
    // closed (the question would come on top of it).
    void checkSoon()
    {
        QTimer::singleShot(0, this, [this] {
            if (QApplication::activeModalWidget()) {
                QTimer::singleShot(FolderWatch::BatchIntervalMs, this, [this] { checkSoon(); });
                return;
            }
            CheckDocumentsChangedOutside();
        });
    }

    DocumentWorkspace *m_workspace;
    FolderWatch m_watch;
    QSet<QString> m_folders;
};

} // namespace

void CheckDocumentsChangedOutside()
{
    DocumentWorkspace *ws = Workspace();
    if (!ws || outsideCheckRunning || ws->DocumentBusy)
        return;
    outsideCheckRunning = true;
    const auto done = qScopeGuard([] { outsideCheckRunning = false; });
    for (int index = 0; index < ws->Count(); ++index) {
        TDocumentRec *record = ws->Record(index);
        if (!DiskStampApplies(*record))
            continue;
        const DiskStamp now = TakeDiskStamp(record->FileName);
        if (now.sameFileAs(record->SeenStamp))
            continue;
        record->SeenStamp = now;
        const QString fileName = record->FileName;
        if (!now.exists)
            reportVanishedFile(fileName, ws->Host().Window());
        else if (!now.sameFileAs(record->ReadStamp)
                 && askReloadOutsideChange(fileName, ws->Host().Window()) == PromptButton::Yes)
            ReloadDocumentFromDisk(index);
    }
}

void WatchForOutsideChanges(QWidget *window)
{
    if (!window)
        return;
    new ActivationWatch(window);
    new OpenFilesWatch(window, Workspace());
}
