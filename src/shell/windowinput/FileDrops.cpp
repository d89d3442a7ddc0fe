/*
 * Routes drops on the main window and the code editor's viewport either to side-panel insertions
 * or to per-file handling. Drags pass through eventFilter, while the editor reports its own
 * dropped files one at a time and these are gathered into one batch. Documents dropped while
 * others are open wait in m_waiting, and the single-shot timer runs askNext for one of them at a
 * time.
 */
#include "shell/windowinput/FileDrops.h"

#include "documents/DocumentFileInserts.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "platform/PromptService.h"
#include "shell/sidepanel/SidePanel.h"
#include "shell/windowinput/WindowInputRules.h"

#include <Qsci/qsciscintilla.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <utility>

using namespace WindowInputRules;

TFileDrops::TFileDrops(QWidget &window, TSynMemo &editor) : QObject(&window), m_window(window), m_editor(editor)
{
    // Single-shot: askNext restarts it while files remain, so each question waits its own delay
    // after the previous one.
    timDelayFileLoad = new QTimer(this);
    timDelayFileLoad->setSingleShot(true);
    timDelayFileLoad->setInterval(QuestionDelay);
    connect(timDelayFileLoad, &QTimer::timeout, this, &TFileDrops::askNext);
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    editor.Editor()->viewport()->installEventFilter(this);
    // The editor hands over the files of its drop one by one; they are handled as one drop.
    connect(&editor, &TSynMemo::OnFileDropped, this, [this](const QString &fileName, bool &) {
        // The first file of a batch queues one zero-delay call. Files the editor reports before
        // the event loop runs it join the same list, and std::exchange empties m_dropped so the
        // next drop starts a new batch.
        if (m_dropped.isEmpty())
            QTimer::singleShot(0, this, [this] { DropFiles(std::exchange(m_dropped, {})); });
        m_dropped.append(fileName);
    });
}

bool TFileDrops::eventFilter(QObject *watched, QEvent *event)
{
    const bool onEditor = watched == m_editor.Editor()->viewport();
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        // URL drags over the editor are left to the editor, which reports them through
        // OnFileDropped; returning false lets the watched widget handle the event itself.
        if (IsSidePanelDrop(drag->mimeData()) || (!onEditor && drag->mimeData()->hasUrls())) {
            drag->acceptProposedAction();
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        int page = -1;
        // IsSidePanelDrop also fills page with the side page the drag carries. On the editor, the
        // caret moves to the drop point first so the insertion of the active page lands there.
        if (IsSidePanelDrop(drop->mimeData(), &page)) {
            drop->acceptProposedAction();
            if (onEditor) {
                const QPoint at = drop->position().toPoint();
                m_editor.MoveCaretToPoint(at.x(), at.y());
                SidePanel()->DropOnEditor(SidePanel()->ActivePage());
            } else {
                SidePanel()->DropOnWorkspace(page);
            }
            return true;
        }
        if (onEditor || !drop->mimeData()->hasUrls())
            return false;
        QStringList files;
        // Non-local URLs are skipped; a drop of only those is still accepted, and DropFiles then
        // only focuses the editor.
        for (const QUrl &url : drop->mimeData()->urls())
            if (url.isLocalFile())
                files.append(url.toLocalFile());
        drop->acceptProposedAction();
        DropFiles(files);
        return true;
    }
    default: return false;
    }
}

void TFileDrops::DropFiles(const QStringList &fileNames)
{
    // Read once, so a document opened by an earlier file of the same drop does not turn later ones
    // into questions: dropping a.html and b.html with none open opens both.
    const bool documentsOpen = HasOpenDocuments();
    for (const QString &fileName : fileNames)
        dropFile(fileName, documentsOpen);
    if (SidePanel())
        SidePanel()->FocusEditor();
}

void TFileDrops::dropFile(const QString &fileName, bool documentsOpen)
{
    switch (ClassifyDroppedFile(fileName)) {
    case DropKind::SiteMapProfile: DocumentOpen(fileName, dkNormal); return;
    case DropKind::Document:
        if (!documentsOpen) {
            DocumentOpen(fileName, dkNormal);
            return;
        }
        m_waiting.append(fileName);
        if (!timDelayFileLoad->isActive())
            timDelayFileLoad->start();
        return;
    case DropKind::Picture: InsertImage(fileName, {}, 0); return;
    case DropKind::Sound: InsertSound(fileName); return;
    case DropKind::Other: {
        if (ShowPrompt({.text = NotTextQuestion(fileName),
                        .caption = ApplicationTitle(),
                        .icon = PromptIcon::Question,
                        .buttons = PromptButton::Yes | PromptButton::No,
                        .parent = &m_window})
            != PromptButton::Yes)
            return;
        if (IsProgramFile(fileName))
            InsertLink(fileName);
        else
            DocumentOpen(fileName, dkNormal);
        return;
    }
    }
}

void TFileDrops::askNext()
{
    DocumentWorkspace *ws = Workspace();
    if (!ws || m_waiting.isEmpty())
        return;
    // The file sits in FDroppedFileName for the length of the question; answer 1 inserts a link, 2
    // opens it, and any other answer drops it. With no workspace, the files stay queued.
    ws->FDroppedFileName = m_waiting.takeFirst();
    switch (AskInsertOrOpen()) {
    case 1: InsertLink(ws->FDroppedFileName); break;
    case 2: DocumentOpen(ws->FDroppedFileName, dkNormal); break;
    default: break;
    }
    ws->FDroppedFileName.clear();
    if (!m_waiting.isEmpty())
        timDelayFileLoad->start();
}
