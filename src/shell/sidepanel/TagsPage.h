#pragma once
// The Tags page: the HTML, XHTML or PHP list as a tree; a tag wraps the selection in its pair, an
// attribute goes into the tag before the caret with the caret between its quotes, a PHP word
// replaces the selection.
#include "documents/sidepanel/TagLists.h"

#include <QWidget>

class QToolButton;
class QTreeWidgetItem;
class TPanelTree;
class SidePanelPageHost;

class TTagsPage : public QWidget
{
    Q_OBJECT

public:
    explicit TTagsPage(SidePanelPageHost &panel);

    QToolButton *btnViewHTMLTags = nullptr;
    QToolButton *btnViewPHPtags = nullptr;
    QToolButton *btnViewXHTMLtags = nullptr;
    TPanelTree *tvHTML = nullptr;
    TagsTab FTags;

    // The page is shown: the list chosen last (the XHTML one the first time).
    void Refresh();
    // TagsTabButtonClick: 0 HTML, 1 PHP, 2 XHTML.
    void ShowList(int buttonTag);
    // tvHTMLDblClick: the selected node into the code editor.
    void InsertSelected();

private:
    void load(quint8 kind);
    void expanded(QTreeWidgetItem *item);
    SidePanelPageHost &m_panel;
};
