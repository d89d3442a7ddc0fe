#pragma once
// The Javascript and DHTML pages: a script library as categories over items, the preview of the
// selected item below, and its insertion into the code editor.
#include "documents/sidepanel/WebItem.h"

#include <QWidget>

class QPlainTextEdit;
class QToolButton;
class TPanelTree;
class SidePanelPageHost;

class TScriptPage : public QWidget
{
    Q_OBJECT

public:
    TScriptPage(SidePanelPageHost &panel, ScriptLibrary::Kind kind);

    QToolButton *btnRefresh = nullptr;    // btnJavaRefresh, btnDHTMLRefresh
    QToolButton *btnInsert = nullptr;     // "Insert Script"
    QToolButton *btnEdit = nullptr;       // "Edit Script", hidden
    TPanelTree *tvItems = nullptr;        // tvJava, tvDHTML
    QPlainTextEdit *txtPreview = nullptr; // txtPreviewJava, txtPreviewDHTML

    ScriptLibrary::Kind Kind() const { return m_kind; }
    // The page is shown (Force: the Refresh button, read the folder again).
    void Refresh(bool force);
    // WebItemInsert: the selected item into the code editor, else the note to use it.
    void InsertSelected();
    // The selected item's file as a document; false without an item.
    bool OpenSelected();
    // The item of the selected node; null for none or a category.
    TItem *SelectedItem();

private:
    void ShowScriptItemInfo();

    SidePanelPageHost &m_panel;
    ScriptLibrary::Kind m_kind;
    ScriptLibrary m_library;
};
