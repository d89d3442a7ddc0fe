/*
 * Builds the Snippets page: a button row above a splitter that holds the snippet tree and a
 * read-only preview. It wires the buttons, the tree and the drag to the page's actions. Selecting
 * a snippet reads its bytes into m_preview, shows them decoded in the preview and sets the Insert
 * and Edit buttons. Inserting writes those stored bytes, not the preview's text, into the code
 * editor. Refresh refills the tree and then runs the selection handler once, and Delete refreshes
 * only after a successful delete.
 */
#include "shell/sidepanel/SnippetsPage.h"

#include "common/ByteKeepingText.h"
#include "documents/DocumentRec.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/dialogs/SnippetsAlertForm.h"
#include "documents/sidepanel/Snippets.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/SidePanelPageHost.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>

TSnippetsPage::TSnippetsPage(SidePanelPageHost &panel) : m_panel(panel)
{
    setObjectName(QStringLiteral("pnlSnippets"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    btnSnipRefresh = AddPanelButton(this, row, "btnSnipRefresh", QStringLiteral("Refresh"));
    btnSnipInsert = AddPanelButton(this, row, "btnSnipInsert", QStringLiteral("Insert Snippet"),
                                   QStringLiteral("Insert"));
    // Insert and Edit stay disabled until selectionChanged finds a selection.
    btnSnipInsert->setEnabled(false);
    btnSnipEdit = AddPanelButton(this, row, "btnSnipEdit", QStringLiteral("Edit Snippet"), QStringLiteral("Edit"));
    btnSnipEdit->setEnabled(false);
    btnNewSnippet = AddPanelButton(this, row, "btnNewSnippet", QStringLiteral("New Snippet"), QStringLiteral("New"));
    row->addStretch(1);
    panel.AddPinButton(this, row, "btnFloatPinSnip");
    layout->addLayout(row);
    auto *split = new QSplitter(Qt::Vertical, this);
    tvSnippets = new TPanelTree("tvSnippets", split);
    // Drags from this tree are tagged with the Snippets page number.
    tvSnippets->DragPage = SidePanelRules::SnippetsPage;
    txtPreviewSnippet = new QPlainTextEdit(split);
    txtPreviewSnippet->setObjectName(QStringLiteral("txtPreviewSnippet"));
    txtPreviewSnippet->setReadOnly(true);
    layout->addWidget(split);

    connect(btnSnipRefresh, &QToolButton::clicked, this, [this] { Refresh(false); });
    connect(btnSnipInsert, &QToolButton::clicked, this, [this] { InsertSelected(); });
    connect(btnSnipEdit, &QToolButton::clicked, this, [this] { OpenSelected(); });
    connect(btnNewSnippet, &QToolButton::clicked, this, &TSnippetsPage::NewSnippet);
    connect(tvSnippets, &QTreeWidget::itemSelectionChanged, this, &TSnippetsPage::selectionChanged);
    connect(tvSnippets, &QTreeWidget::itemDoubleClicked, this, [this] { InsertSelected(); });
    connect(tvSnippets, &TPanelTree::ItemMenuRequested, this, [this](QTreeWidgetItem *, const QPoint &at) {
        if (QMenu *menu = m_panel.PopupMenu(QStringLiteral("pumGeneral")))
            menu->popup(at);
    });
    tvSnippets->OnStartDrag = [this] {
        // The drag carries the preview's decoded text, which is kept in the host's FDragText as
        // well as returned; focus moves to the editor at this point.
        m_panel.FDragText = txtPreviewSnippet->toPlainText();
        m_panel.FocusEditor();
        return m_panel.FDragText;
    };
}

void TSnippetsPage::Refresh(bool withNote)
{
    // While the flag is set, selectionChanged returns early, so the snippet file is read by the
    // call after Fill and not while the tree is being filled.
    FLoadingSnippets = true;
    tvSnippets->Fill(LoadSnippetsTree());
    FLoadingSnippets = false;
    selectionChanged();
    // The note is tried only when it is asked for, when Settings exists and while ShowSnipAlert is
    // set; the flag is cleared only when ShowSnippetsNote returns true.
    if (withNote && Settings && Settings->ShowSnipAlert && ShowSnippetsNote())
        Settings->ShowSnipAlert = false;
}

QString TSnippetsPage::SelectedName() const
{
    const QTreeWidgetItem *item = tvSnippets->Selected();
    // Column 0 holds the name; with no selection the name is empty.
    return item ? item->text(0) : QString();
}

void TSnippetsPage::selectionChanged()
{
    if (FLoadingSnippets)
        return;
    const QString name = SelectedName();
    m_preview = ReadSnippet(name);
    txtPreviewSnippet->setPlainText(ByteKeepingText::Decode(m_preview));
    // Insert also needs an open document, while Edit needs only a selection.
    btnSnipInsert->setEnabled(!name.isEmpty() && HasOpenDocuments());
    btnSnipEdit->setEnabled(!name.isEmpty());
}

void TSnippetsPage::InsertSelected(const QString &noteCaption)
{
    // m_preview holds the snippet's bytes as selectionChanged last read them.
    if (!SelectedName().isEmpty() && HasOpenDocuments()) {
        if (IsCodeEditorActive())
            InsertText(m_preview);
        else
            ShowPanelNote(QStringLiteral("To drag and drop Snippets please use the code editor."), noteCaption);
    }
    // Focus returns to the editor whether or not anything was inserted.
    m_panel.FocusEditor();
}

bool TSnippetsPage::OpenSelected()
{
    const QString name = SelectedName();
    const QString fileName = SnippetFileName(name);
    // Returns false when nothing is selected or the snippet has no file name; otherwise it returns
    // what DocumentOpen returns.
    return !name.isEmpty() && !fileName.isEmpty() && DocumentOpen(fileName, dkNormal);
}

void TSnippetsPage::NewSnippet()
{
    DocumentNew(false, false, {}, QString(), QString(), 0);
    // The record that lookup returns is marked as a snippet without a credit footer; when there is
    // no record, nothing is marked.
    if (TDocumentRec *record = GetDocumentRec(-1)) {
        record->DocKind = dkSnippet;
        record->AddCreditFooter = false;
    }
}

void TSnippetsPage::DeleteSelected()
{
    const QString name = SelectedName();
    // A failed delete leaves the list and its selection as they were.
    if (!name.isEmpty() && DeleteSnippet(name))
        Refresh(false);
}
