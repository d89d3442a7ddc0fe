#include "documents/OutsideChanges.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/OverwriteCheck.h"
#include "platform/PromptService.h"

#include <QEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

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
    if (window)
        new ActivationWatch(window);
}
