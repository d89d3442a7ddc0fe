/*
 * Builds the Tags page, a button row over one tree, and fills the tree from FTags, which holds the
 * list the buttons chose. PHP categories are loaded when their top-level node is expanded, and
 * that node's children are then replaced by the loaded ones. A double-click inserts the selected
 * node into the code editor through InsertTagsTreeNode, and drags carry the node's text.
 */
#include "shell/sidepanel/TagsPage.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/sidepanel/TagInsert.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/SidePanelPageHost.h"

#include <QBoxLayout>
#include <QMenu>
#include <QToolButton>

TTagsPage::TTagsPage(SidePanelPageHost &panel) : m_panel(panel)
{
    setObjectName(QStringLiteral("pnlTags"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    btnViewHTMLTags = AddPanelButton(this, row, "btnViewHTMLTags", QStringLiteral("HTML 4.0 Tags"));
    // The HTML 4.0 button is created and wired but hidden, so only the PHP and XHTML lists can be
    // picked from the row.
    btnViewHTMLTags->hide();
    btnViewPHPtags = AddPanelButton(this, row, "btnViewPHPtags", QStringLiteral("PHP Functions"));
    btnViewXHTMLtags = AddPanelButton(this, row, "btnViewXHTMLtags", QStringLiteral("Tags"));
    row->addStretch(1);
    panel.AddPinButton(this, row, "btnFloatPinTags");
    layout->addLayout(row);
    tvHTML = new TPanelTree("tvHTML", this);
    tvHTML->DragPage = SidePanelRules::TagsPage;
    layout->addWidget(tvHTML);

    connect(btnViewHTMLTags, &QToolButton::clicked, this, [this] { ShowList(0); });
    connect(btnViewPHPtags, &QToolButton::clicked, this, [this] { ShowList(1); });
    connect(btnViewXHTMLtags, &QToolButton::clicked, this, [this] { ShowList(2); });
    connect(tvHTML, &QTreeWidget::itemExpanded, this, &TTagsPage::expanded);
    connect(tvHTML, &QTreeWidget::itemDoubleClicked, this, [this] { InsertSelected(); });
    connect(tvHTML, &TPanelTree::ItemMenuRequested, this, [this](QTreeWidgetItem *, const QPoint &at) {
        if (QMenu *menu = m_panel.PopupMenu(QStringLiteral("pumGeneral")))
            menu->popup(at);
    });
    tvHTML->OnStartDrag = [this] {
        const QTreeWidgetItem *item = tvHTML->Selected();
        m_panel.FDragText = item ? item->text(0) : QString();
        m_panel.FocusEditor();
        return m_panel.FDragText;
    };
}

void TTagsPage::load(quint8 kind)
{
    // The tree is refilled only when LoadTagsTab returns true; otherwise it keeps what it shows.
    if (FTags.LoadTagsTab(kind))
        tvHTML->Fill(FTags.Nodes());
}

void TTagsPage::Refresh()
{
    load(tkNone);
}

void TTagsPage::ShowList(int buttonTag)
{
    static const quint8 kinds[] = {tkHTML, tkPHP, tkXHTML};
    // Indexes outside 0 to 2 are ignored.
    if (buttonTag >= 0 && buttonTag < 3)
        load(kinds[buttonTag]);
}

void TTagsPage::expanded(QTreeWidgetItem *item)
{
    // Only top-level nodes have an index here; nested nodes give -1 and are left alone.
    const int index = tvHTML->indexOfTopLevelItem(item);
    if (index < 0 || !FTags.CategoryNeedsLoading(index))
        return;
    FTags.LoadPHPCategory(index);
    // The node's existing children are deleted before the loaded ones are added, so no child is
    // listed twice.
    qDeleteAll(item->takeChildren());
    TPanelTree::AddChildren(item, FTags.Nodes().at(index).children);
}

void TTagsPage::InsertSelected()
{
    // With no open document nothing happens, not even the focus change.
    if (!HasOpenDocuments())
        return;
    // In the visual view a note is shown, and focus stays where it is.
    if (Workspace() && Workspace()->FEditorView == EditorView::Visual) {
        ShowPanelNote(QStringLiteral("To drag and drop Tags please use the code editor."),
                      QStringLiteral("Please Note"));
        return;
    }
    if (const QTreeWidgetItem *item = tvHTML->Selected())
        InsertTagsTreeNode(FTags.TreeKind(), TPanelTree::NodePath(item));
    m_panel.FocusEditor();
}
