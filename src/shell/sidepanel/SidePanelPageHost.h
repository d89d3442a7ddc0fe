#pragma once
// What a page of the side panel asks of the panel around it: the text a drag carries, the file
// under the last right-click, the page shown, the editor's focus, the pop-up menus and the pin
// button every page carries.
#include "shell/sidepanel/SidePanelRules.h"

#include <QString>

class QBoxLayout;
class QMenu;
class QWidget;

class SidePanelPageHost
{
public:
    virtual ~SidePanelPageHost() = default;

    QString FDragText;        // what a drag from a page carries
    QString FContextFileName; // the file under the last right-click in a file list

    // The page shown (SidePanelRules::Page).
    virtual int ActivePage() const = 0;
    virtual void FocusEditor() = 0;
    virtual QMenu *PopupMenu(const QString &name) const = 0;
    // The items of the file pop-up for the file (and the selection of the list it came from).
    virtual void UpdateFileBrowserMenu(const QString &fileName) = 0;
    virtual void AddPinButton(QWidget *page, QBoxLayout *layout, const char *name) = 0;
};
