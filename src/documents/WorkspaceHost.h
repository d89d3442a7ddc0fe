#pragma once
// What the document routines ask of the main window around them. Every call has a harmless
// default, so the routines also run without a window (tests, tools); the main window overrides
// what it shows.
#include <QByteArray>
#include <QString>

class QWidget;

class WorkspaceHost
{
public:
    // Editor pages, as the editor page control orders them.
    enum Page { CodePage = 0, VisualPage = 1, PreviewPage = 2, HelpPage = 3 };

    virtual ~WorkspaceHost() = default;

    // The window that owns the prompts and file dialogs of the document routines.
    virtual QWidget *Window() const { return nullptr; }

    // Shows the editor area and the tab strip (true) or the background panel instead (false).
    virtual void ShowEditorArea(bool show) { m_editorAreaShown = show; }
    virtual bool EditorAreaShown() const { return m_editorAreaShown; }
    virtual void SetWindowCaption(const QString &caption) { m_caption = caption; }
    virtual QString WindowCaption() const { return m_caption; }
    // Window updates held back while a document is built (nesting allowed).
    virtual void LockWindowUpdates(bool /*locked*/) {}
    // After a new tab: the window re-lays its bottom panels and shows the editor buttons of the
    // current page.
    virtual void ArrangeAfterNewDocument() {}

    // The page the editor page control shows, and a change of page. A change runs the window's
    // page-change handlers, which move the text between the code and the visual editor and set
    // the workspace's FEditorView; the default only records the page.
    virtual int EditorPage() const { return m_page; }
    virtual void SetEditorPage(int page) { m_page = page; }
    // The editor of the showing page takes the focus when it can.
    virtual void FocusEditor() {}

    // The split-screen preview below the code editor.
    virtual int PreviewHeight() const { return m_previewHeight; }
    virtual bool PreviewVisible() const { return m_previewVisible; }
    // Shows or hides it with that height, refreshing it when shown.
    virtual void ShowSplitPreview(bool visible, int height)
    {
        m_previewVisible = visible;
        m_previewHeight = height;
    }
    // The preview shows a blank page (its document is closing).
    virtual void ClearSplitPreview() {}

    virtual void UpdateDocumentStatus() {}
    virtual void ClearMainStatus() {}
    virtual void RefreshCommandStates() {}
    // A line for the Debug page, shown only while that page exists.
    virtual void AddDebugLog(const QString & /*line*/) {}
    // The checked state of the Auto Spell Check command.
    virtual bool AutoSpellCheckChecked() const { return false; }

    // Starts the short timer whose handler asks AskInsertOrOpen for the dropped file.
    virtual void StartDelayedFileLoad() {}
    // Empties the XHTML conversion messages when they were about this file.
    virtual void ClearConversionMessages(const QString & /*fileName*/) {}
    // Reloads the snippets tree of the side panel after a snippet was saved.
    virtual void ReloadSnippets() {}

    // Whether the file may open in the visual editor (no messages), and the check of the page's
    // text for tags that may occur once only (true: a duplicate was found, reported and selected
    // in the source editor).
    virtual bool CanEditVisually(const QString & /*fileName*/) { return true; }
    virtual bool CheckDuplicateTags(const QByteArray & /*text*/) { return false; }

private:
    bool m_editorAreaShown = false;
    QString m_caption;
    int m_page = CodePage;
    int m_previewHeight = 150;
    bool m_previewVisible = false;
};
