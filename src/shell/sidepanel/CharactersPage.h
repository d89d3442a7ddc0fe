#pragma once
// The Characters page: entities with their characters; a double-click or a drag puts the entity
// into the document.
#include <QWidget>

class TPanelTree;
class SidePanelPageHost;

class TCharactersPage : public QWidget
{
    Q_OBJECT

public:
    explicit TCharactersPage(SidePanelPageHost &panel);

    TPanelTree *lvSpecChars = nullptr;

    // FillSpecialCharacters: the rows, once.
    void Refresh();
    // lvSpecCharsDblClick: the selected row's entity at the caret.
    void InsertSelected();
    QString SelectedEntity() const;

private:
    SidePanelPageHost &m_panel;
    bool m_filled = false;
};
