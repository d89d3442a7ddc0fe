#pragma once
// The Snippets page: the user's and the shipped snippets by name, the selected one's text below,
// inserted at the caret of the code editor.
#include <QByteArray>
#include <QWidget>

class QPlainTextEdit;
class QToolButton;
class TPanelTree;
class SidePanelPageHost;

class TSnippetsPage : public QWidget
{
    Q_OBJECT

public:
    explicit TSnippetsPage(SidePanelPageHost &panel);

    QToolButton *btnSnipRefresh = nullptr;
    QToolButton *btnSnipInsert = nullptr;
    QToolButton *btnSnipEdit = nullptr;
    QToolButton *btnNewSnippet = nullptr;
    TPanelTree *tvSnippets = nullptr;
    QPlainTextEdit *txtPreviewSnippet = nullptr;

    // Refills the list; WithNote: the page was shown, so the note about snippets may come first.
    void Refresh(bool withNote);
    // The selected snippet's name; empty for none.
    QString SelectedName() const;
    // The selected snippet's text, as its file holds it.
    QByteArray PreviewText() const { return m_preview; }
    // The snippet into the code view; in the visual view a note, with that caption, says where.
    void InsertSelected(const QString &noteCaption = QStringLiteral("Please note"));
    bool OpenSelected();
    // New Snippet: an empty document saved as a snippet.
    static void NewSnippet();
    // Delete Snippet: the selected one.
    void DeleteSelected();

private:
    void selectionChanged();

    SidePanelPageHost &m_panel;
    bool FLoadingSnippets = false;
    QByteArray m_preview;
};
