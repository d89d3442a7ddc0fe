#pragma once
// The open documents: the tab strip (one tab per document, at the bottom of the window), their
// records, the one shared source editor and the state the document routines keep between calls.
// The main window creates one workspace, places its tab strip and editor, implements
// WorkspaceHost for it and makes it the current one (SetWorkspace); the routines of Documents.h,
// DocumentSaving.h and DocumentText.h work on that current workspace.
#include "common/PageCharset.h"
#include "documents/DocumentRec.h"
#include "documents/WorkspaceHost.h"
#include "documents/editor/EditorPositions.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTabBar;
class QWidget;
class QsciScintilla;
class TSynMemo;
class VisualEditorBridge;

// Which editor the editor area shows: none yet (no document), the visual editor or the code editor.
enum class EditorView { None, Visual, Code };

class DocumentWorkspace : public QObject
{
    Q_OBJECT

public:
    // Editor: the shared source editor; when null the workspace makes and owns one (without a
    // parent; the window may re-parent it). TabParent: parent widget of the tab strip.
    explicit DocumentWorkspace(TSynMemo *editor = nullptr, QWidget *tabParent = nullptr);
    ~DocumentWorkspace() override;
    DocumentWorkspace(const DocumentWorkspace &) = delete;
    DocumentWorkspace &operator=(const DocumentWorkspace &) = delete;

    TSynMemo *SynEditor() const { return m_editor; }
    // The document tab strip (the window's pcMain): tabs at the bottom, one per record, in order.
    QTabBar *TabBar() const { return m_tabBar; }

    // The window around the documents; a default that shows nothing while none is set.
    WorkspaceHost &Host() const { return m_host ? *m_host : *m_defaultHost; }
    void SetHost(WorkspaceHost *host) { m_host = host; }
    // The visual editor; null until it exists (then the code view is the only view).
    VisualEditorBridge *VisualEditor() const { return m_visual; }
    // The visual editor when the active document is shown in it: the visual view shows, and the
    // page there is the active document's own.
    VisualEditorBridge *ActiveVisualEditor() const;
    // The active document, only when it is the one in the editors.
    TDocumentRec *ShownActiveRecord() const;
    void SetVisualEditor(VisualEditorBridge *visual) { m_visual = visual; }

    int Count() const { return int(m_records.size()); }
    // The active tab, -1 when there is none.
    int ActiveIndex() const;
    // The record of a tab (-1: the active one); null when there is no such tab.
    TDocumentRec *Record(int index) const;
    int IndexOf(const TDocumentRec *record) const;

    // Makes a tab active the way a click on it does: the leaving document is stored, the new one
    // is brought into the editors (DocumentActivateCurrent). Nothing when it is already active.
    // Stores the leaving document and brings the tab's one into the editors (defined with those
    // document routines, in Documents.cpp).
    void ActivateTab(int index);

    // A document's bytes as it holds them now in the source editor's store: for the active tab
    // the editor's text, for another tab its own store (the "stored text" of the record).
    QByteArray StoredText(const TDocumentRec &record) const;
    // Whether StoredText would be exactly these bytes, found without copying the text.
    bool StoredTextEquals(const TDocumentRec &record, const QByteArray &bytes) const;
    // Replaces the whole text of a document's store with program text (line breaks converted to
    // the document's own style), as one undo step, and marks it modified when it changed. The
    // active document is changed in the editor.
    void SetStoredText(TDocumentRec &record, const QByteArray &text);
    // The same with the page's bytes as they stand: the visual editor gives back every byte it
    // did not rebuild as written, line ends included, and writes what it rebuilt in the page's
    // own style.
    void SetStoredPage(TDocumentRec &record, const QByteArray &bytes);
    // Replaces the store's bytes without conversion and forgets its undo history; the document
    // then takes the line-end style and the display encoding of the bytes (PageCharset::ForPage)
    // and counts as unchanged (loading from disk).
    void LoadStoredBytes(TDocumentRec &record, const QByteArray &bytes);
    // Replaces byte ranges of a document's store (ascending, not overlapping; offsets into
    // StoredText) by bytes taken as they are, as one undo step; the document counts as modified.
    struct ByteReplacement {
        qsizetype start = 0;
        qsizetype end = 0;
        QByteArray bytes;
    };
    void ReplaceStoredRanges(TDocumentRec &record, const std::vector<ByteReplacement> &replacements);
    // The line-end style of a document's store, and a change of it (for what is typed later).
    LineEndStyle StoredLineEnds(const TDocumentRec &record) const;
    // The encoding a document is shown and typed in.
    const PageCharset &StoredCharset(const TDocumentRec &record) const;
    void SetStoredLineEnds(TDocumentRec &record, LineEndStyle style);
    // Marks the store unchanged (after a write) without touching its text.
    void MarkStoreSaved(TDocumentRec &record);

    // The store discipline of the shared editor: the record whose store the editor shows takes it
    // back (TakeFromEditor) when its tab is left, and the next one hands its own store to the
    // editor (BringIntoEditor). ShownRecord is the record now in the editor (null after the shown
    // tab closed or before the first one).
    TDocumentRec *ShownRecord() const { return m_shown; }
    void TakeFromEditor(TDocumentRec &record);
    void BringIntoEditor(TDocumentRec &record);

    // Tab strip housekeeping for the document routines.
    // Appends a tab for the record and makes it active without storing or activating anything.
    int AppendTab(std::unique_ptr<TDocumentRec> record, const QString &caption);
    // Removes a tab and frees its record (and its store: a shown document is first taken from the
    // editor, so its text does not linger; its page in the visual editor is dropped). The tab
    // that becomes active is not activated here.
    void RemoveTab(int index);
    void SetTabCaption(int index, const QString &caption);
    QString TabCaption(int index) const;
    // The tab strip's number for a tab (FTabCounter at its creation).
    int TabTag(int index) const;

    // Module state of the document routines and the window fields they use.
    int UntitledCounter = 0;                   // number of the last untitled document
    bool DocumentBusy = false;                 // a document is being created, opened or activated
    EditorView FEditorView = EditorView::None; // which editor the editor area shows
    bool FSwitchingTabs = false;               // a tab change is under way (text changes mark nothing modified)
    int FTabCounter = 0;                       // tag of the next tab
    QString FDroppedFileName;                  // a dropped file waiting for the insert-or-open question

signals:
    // The active document changed (after it was brought into the editors), or the last closed.
    void ActiveDocumentChanged();
    // The source text of the active document changed by an edit (not by a tab switch); the
    // record is already marked modified.
    void DocumentTextChanged();

private:
    void onTabClicked(int index);
    void onEditorTextChanging();
    void onEditorTextChanged();
    QsciScintilla &scratchView() const;
    // The view that shows the record's store: the source editor for the shown record, else the
    // scratch view with the store attached for the call.
    template <typename Action>
    auto withStore(const TDocumentRec &record, Action action) const;
    // Replaces the store's whole text with BytesFor's bytes as one undo step.
    void replaceStoredText(TDocumentRec &record, const std::function<QByteArray(QsciScintilla &)> &bytesFor);

    TSynMemo *m_editor = nullptr;
    std::unique_ptr<TSynMemo> m_ownedEditor;
    QTabBar *m_tabBar = nullptr;
    std::unique_ptr<QTabBar> m_ownedTabBar;
    std::vector<std::unique_ptr<TDocumentRec>> m_records;
    std::vector<int> m_tags;
    // The record whose store the source editor shows (the active one, once activated).
    TDocumentRec *m_shown = nullptr;
    bool m_changingTabs = false;
    // An edit marked the shown record modified; DocumentTextChanged follows once the text changed.
    bool m_textChangeToReport = false;
    WorkspaceHost *m_host = nullptr;
    std::unique_ptr<WorkspaceHost> m_defaultHost;
    VisualEditorBridge *m_visual = nullptr;
    // A hidden view that reads and writes the stores of inactive documents (the scratch memo).
    mutable std::unique_ptr<QsciScintilla> m_scratch;
};

// The workspace the document routines work on; null until the main window sets one.
DocumentWorkspace *Workspace();
void SetWorkspace(DocumentWorkspace *workspace);
