#pragma once
// What the main window gives the features whose commands it registers: narrow interfaces, never the
// window itself or its fields. Every feature's registration takes the same two arguments,
//     void Register...Commands(CommandRegistry &registry, const CommandServices &services);
// and uses what it needs of them.
#include "common/TidyMessageRow.h"

#include <QList>
#include <QStringList>

class CommandHost;
class TPageView;
class TExtrasPanel;
class ToolsHost;
class WorkspaceHost;

// The few places of the main window that its own command families act on.
class WindowCommandHost
{
public:
    virtual ~WindowCommandHost() = default;

    // Closes the main window; its close query asks about every modified document.
    virtual void CloseWindow() = 0;
    // The tab on which the document-tab popup menu was opened (FMenuTabIndex).
    virtual int MenuTabIndex() const = 0;
    // -1 hides the extras panel under the editors; 0 to 3 shows it on that page.
    virtual void ShowExtrasPanel(int index) = 0;
    virtual TExtrasPanel &ExtrasPanel() = 0;
    // Shows the hits of an extended find on the extras panel's Search Results page and opens the
    // first; searchText is what was searched for.
    virtual void ShowSearchResults(const QStringList &hits, const QString &searchText) = 0;
    // Find Next: the hit after the selected one in the Search Results list.
    virtual void FindNextSearchHit() = 0;
    // Lists the code cleaner's messages on the extras panel's Messages page and shows it.
    virtual void ShowCleanerMessages(const QList<TidyMessageRow> &messages) = 0;
    // The document whose XHTML conversion the extras panel shows (FConvertedFile).
    virtual void SetConvertedFile(const QString &fileName) = 0;
    // The browser of the active editor page (visual editor, preview or help) with all of its page
    // in it, to print; null on the code page.
    virtual TPageView *PageBrowserToPrint() const { return nullptr; }
    // After the Preferences dialog closed: the window takes up the options that changed (tabs shown,
    // the parser, and after OK the file filters, background and side panel).
    virtual void ApplyPreferences(bool /*accepted*/) {}
};

struct CommandServices {
    WorkspaceHost &workspace; // pages, preview, window, snippets
    CommandHost &commands;    // focus and the command states
    WindowCommandHost &window;
    ToolsHost &tools; // the editors, the Preview page's browser and the bar layout
};
