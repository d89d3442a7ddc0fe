/*
 * Builds one script-library page, Javascript or DHTML by the kind given, and wires its buttons and
 * tree to the page's actions. Refresh loads the library and fills the tree, whose top level holds
 * categories and whose deeper nodes hold items. SelectedItem maps the selected node back to its
 * library item by file name, and the preview, insertion, opening and editing all start from it. A
 * drag carries only a marker text through the host's FDragText, and the host later inserts from
 * the selection.
 */
#include "shell/sidepanel/ScriptPage.h"

#include "common/ByteKeepingText.h"
#include "documents/Documents.h"
#include "documents/sidepanel/ScriptLibraryInsert.h"
#include "platform/PromptService.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/SidePanelPageHost.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>

namespace {

// What a drag of a script item carries: the items are inserted from the selection, so the text
// only says that a script item is on its way.
const QString scriptDragMarker = QStringLiteral("Pqggyrfydq:{18722O68-9160-38S2-QHJ9-X7V875B12JM5}");

// Expands the item and then, recursively, every descendant, so a whole category opens at once.
void expandWithChildren(QTreeWidgetItem *item)
{
    item->setExpanded(true);
    for (int index = 0; index < item->childCount(); ++index)
        expandWithChildren(item->child(index));
}

} // namespace

TScriptPage::TScriptPage(SidePanelPageHost &panel, ScriptLibrary::Kind kind)
    : m_panel(panel), m_kind(kind), m_library(kind)
{
    // The kind only chooses object names and the note's wording; the layout is the same for both
    // pages.
    const bool java = kind == ScriptLibrary::Javascript;
    setObjectName(java ? QStringLiteral("pnlJavascript") : QStringLiteral("pnlDHTML"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    btnRefresh = AddPanelButton(this, row, java ? "btnJavaRefresh" : "btnDHTMLRefresh", QStringLiteral("Refresh"));
    btnInsert = AddPanelButton(this, row, java ? "btnJavaInsert" : "btnDHTMLInsert", QStringLiteral("Insert Script"),
                               QStringLiteral("Insert"));
    // Stays disabled until a selection is shown by ShowScriptItemInfo.
    btnInsert->setEnabled(false);
    btnEdit = AddPanelButton(this, row, java ? "btnJavaEdit" : "btnDHTMLEdit", QStringLiteral("Edit Script"),
                             QStringLiteral("Edit"));
    // Edit Script is built and wired but hidden.
    btnEdit->hide();
    row->addStretch(1);
    panel.AddPinButton(this, row, java ? "btnFloatPinJava" : "btnFloatPinDhtml");
    layout->addLayout(row);
    auto *split = new QSplitter(Qt::Vertical, this);
    tvItems = new TPanelTree(java ? "tvJava" : "tvDHTML", split);
    tvItems->DragPage = java ? SidePanelRules::JavascriptPage : SidePanelRules::DhtmlPage;
    txtPreview = new QPlainTextEdit(split);
    txtPreview->setObjectName(java ? QStringLiteral("txtPreviewJava") : QStringLiteral("txtPreviewDHTML"));
    txtPreview->setReadOnly(true);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split);

    connect(btnRefresh, &QToolButton::clicked, this, [this] { Refresh(true); });
    connect(btnInsert, &QToolButton::clicked, this, [this] { InsertSelected(); });
    connect(btnEdit, &QToolButton::clicked, this, [this] { EditScriptLibraryItem(SelectedItem()); });
    connect(tvItems, &QTreeWidget::itemSelectionChanged, this, &TScriptPage::ShowScriptItemInfo);
    connect(tvItems, &QTreeWidget::itemDoubleClicked, this, [this] { InsertSelected(); });
    connect(tvItems, &TPanelTree::ItemMenuRequested, this, [this](QTreeWidgetItem *item, const QPoint &at) {
        // Categories (level 0) get no pop-up; only item nodes open pumGeneral.
        if (TPanelTree::Level(item) > 0)
            if (QMenu *menu = m_panel.PopupMenu(QStringLiteral("pumGeneral")))
                menu->popup(at);
    });
    // The drag text is cleared on each drag start, so a drag of a category carries an empty text,
    // which IsSidePanelDrop refuses. Only a level-1 item sets the marker and moves the focus to
    // the editor.
    tvItems->OnStartDrag = [this] {
        m_panel.FDragText.clear();
        if (TPanelTree::Level(tvItems->Selected()) == 1) {
            m_panel.FDragText = scriptDragMarker;
            m_panel.FocusEditor();
        }
        return m_panel.FDragText;
    };
}

void TScriptPage::Refresh(bool force)
{
    QString error;
    // A failed load without force, or without an error text, leaves the tree as it was and shows
    // nothing; the warning appears only for the Refresh button.
    if (m_library.LoadScriptLibrary(force, &error)) {
        // A DHTML tree is expanded only when it has more than one category or its single category
        // has children, so one empty category stays closed.
        tvItems->Fill(m_library.Items().Tree());
        // The DHTML scripts open on their first category, with all it holds.
        if (m_kind == ScriptLibrary::Dhtml && tvItems->topLevelItemCount() > 0
            && (tvItems->topLevelItemCount() > 1 || tvItems->topLevelItem(0)->childCount() > 0))
            expandWithChildren(tvItems->topLevelItem(0));
    } else if (!error.isEmpty() && force)
        ShowPrompt({error, ApplicationTitle(), PromptIcon::Warning, PromptButton::Ok});
}

TItem *TScriptPage::SelectedItem()
{
    // Level below 1 covers no selection and a category; an item node without a file name also
    // yields null.
    const QTreeWidgetItem *item = tvItems->Selected();
    if (TPanelTree::Level(item) < 1)
        return nullptr;
    SidePanelNode node;
    node.fileName = TPanelTree::FileOf(item);
    return node.fileName.isEmpty() ? nullptr : m_library.Items().ItemFromNode(node);
}

void TScriptPage::ShowScriptItemInfo()
{
    const bool itemNode = TPanelTree::Level(tvItems->Selected()) > 0;
    // Insert needs both an item node and an open document; Edit needs only the item node.
    btnInsert->setEnabled(itemNode && HasOpenDocuments());
    btnEdit->setEnabled(itemNode);
    const TItem *item = SelectedItem();
    // The item's preview text is decoded before display; no item clears the preview.
    txtPreview->setPlainText(item ? ByteKeepingText::Decode(ItemPreviewText(*item)) : QString());
}

void TScriptPage::InsertSelected()
{
    // Without an active code editor the note is shown and nothing is inserted, even with an item
    // selected.
    if (!IsCodeEditorActive()) {
        ShowPanelNote(m_kind == ScriptLibrary::Javascript
                          ? QStringLiteral("To drag and drop JavaScript's please use the code editor.")
                          : QStringLiteral("To drag and drop DHTML please use the code editor."));
        return;
    }
    if (const TItem *item = SelectedItem())
        InsertScriptLibraryItem(*item);
}

bool TScriptPage::OpenSelected()
{
    const TItem *item = SelectedItem();
    // False when nothing is selected or the document fails to open.
    return item && DocumentOpen(item->FileName, dkNormal);
}
