/*
 * Registers the side panel's commands in the command registry. Each command pairs an action with
 * an optional enabled test. Actions that need the panel go through onPanel, which does nothing
 * while SidePanel() returns none. File pop-up actions go through onContextFile, which acts on the
 * file name the panel kept from the last right-click and takes its enabled state from one flag of
 * the panel's FileMenuStates. Tab commands show a page, and the three tag commands also pick a
 * list on the Tags page. The snippet commands are enabled only while the Snippets page is shown.
 */
#include "shell/sidepanel/SidePanelCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStates.h"
#include "documents/DocumentFileInserts.h"
#include "documents/Documents.h"
#include "markup/picturedesk/PictureDeskForm.h"
#include "platform/ShellOpen.h"
#include "shell/sidepanel/FilesPage.h"
#include "shell/sidepanel/SidePanel.h"
#include "shell/sidepanel/SnippetsPage.h"
#include "shell/sidepanel/TagsPage.h"

#include <QFileInfo>

using namespace SidePanelRules;

namespace {

// A command that needs the panel: nothing while there is none.
RegisteredCommand onPanel(std::function<void(TSidePanel &)> action,
                          std::function<bool(const CommandStateSnapshot &)> enabled = {})
{
    // SidePanel() is asked again at each call, so the action works on whatever panel exists then;
    // with none, the call is dropped without effect.
    return {[action](const CommandCall &) {
                if (TSidePanel *panel = SidePanel())
                    action(*panel);
            },
            std::move(enabled)};
}

// A file pop-up command on the file under the right-click, enabled by the pop-up's rules.
RegisteredCommand onContextFile(void (*action)(const QString &), bool FileMenuStates::*state)
{
    return {[action](const CommandCall &) {
                // Besides a panel, the action needs a file from the last right-click; an empty
                // FContextFileName makes the call a no-op.
                if (TSidePanel *panel = SidePanel(); panel && !panel->FContextFileName.isEmpty())
                    action(panel->FContextFileName);
            },
            [state](const CommandStateSnapshot &) {
                // The member pointer picks one flag, e.g. &FileMenuStates::insertImage; with no
                // panel every file command is disabled.
                const TSidePanel *panel = SidePanel();
                return panel && panel->FileMenuStates().*state;
            }};
}

// "Convert Image Format...": the picture saved under a name and format the user picks; the Files
// list then shows the new file.
void convertPicture(const QString &file)
{
    TSidePanel *panel = SidePanel();
    // written starts as the picture's name; the Files list is refilled only if written holds a
    // different name after the desk returns, and only when a panel exists. Without a panel the
    // desk gets no parent window.
    QString written = file;
    ExecutePictureDesk(written, true, panel ? panel->window() : nullptr);
    if (written != file && panel)
        panel->Files->RefreshFolders();
}

// The picture edited in Picture Desk, then inserted into the document when the desk hands it back.
void editPictureAndInsert(const QString &file)
{
    TSidePanel *panel = SidePanel();
    QString picture = file;
    // The image is inserted only when the desk returns true, under the name picture holds after
    // the call, which need not be file.
    if (ExecutePictureDesk(picture, false, panel ? panel->window() : nullptr))
        InsertImage(picture, {}, 0);
}

bool snippetsShown()
{
    const TSidePanel *panel = SidePanel();
    // Backs the enabled tests of New Snippet and Delete Snippet.
    return panel && panel->ActivePage() == SnippetsPage;
}

void showTab(TSidePanel &panel, int page, int tagsList = -1)
{
    panel.ShowSidePanelTab(page);
    // tagsList -1, the default, leaves the Tags page on its current list; 0, 1 and 2 go to
    // ShowList, which maps them to the HTML, PHP and XHTML lists.
    if (tagsList >= 0)
        panel.Tags()->ShowList(tagsList);
}

} // namespace

void RegisterSidePanelCommands(CommandRegistry &registry, const CommandServices &)
{
    // Each pair maps a command number to a SidePanelRules::Page; e.g. Cmd::SnippetsTab shows
    // SnippetsPage.
    const std::pair<int, int> tabs[] = {
        {Cmd::FilesTab, FilesPage},       {Cmd::JavaScriptsTab, JavascriptPage}, {Cmd::DHTMLTab, DhtmlPage},
        {Cmd::ProjectsTab, ProjectsPage}, {Cmd::SnippetsTab, SnippetsPage},      {Cmd::SpecialCharsTab, CharactersPage},
    };
    for (const auto &[number, page] : tabs)
        registry.Register(number, onPanel([page](TSidePanel &panel) { showTab(panel, page); }));
    // The three tag commands all show TagsPage and differ only in the list index.
    registry.Register(Cmd::HTMLTagsTab, onPanel([](TSidePanel &panel) { showTab(panel, TagsPage, 0); }));
    registry.Register(Cmd::PHPTagsTab, onPanel([](TSidePanel &panel) { showTab(panel, TagsPage, 1); }));
    registry.Register(Cmd::XHTMLTagsTab, onPanel([](TSidePanel &panel) { showTab(panel, TagsPage, 2); }));

    // Insert is enabled only while a document is open; Open has no enabled test, so it stays
    // enabled.
    registry.Register(Cmd::InsertPanelItem, onPanel([](TSidePanel &panel) { panel.InsertFromSidePanel(); },
                                                    [](const CommandStateSnapshot &s) { return s.documentOpen; }));
    registry.Register(Cmd::OpenPanelItem, onPanel([](TSidePanel &panel) { panel.OpenFromSidePanel(); }));

    registry.Register(Cmd::FileOpenAssociated, onContextFile(
                                                   [](const QString &file) {
                                                       // A file that no longer exists is skipped rather
                                                       // than handed to the shell.
                                                       if (QFileInfo::exists(file))
                                                           GeneralUtils::ShellExecuteOpen(file, {}, {});
                                                   },
                                                   &FileMenuStates::openAssociated));
    registry.Register(Cmd::FileOpenInEditor, onContextFile([](const QString &file) { DocumentOpen(file, dkNormal); },
                                                           &FileMenuStates::openInEditor));
    registry.Register(Cmd::FileInsertLink,
                      onContextFile([](const QString &file) { InsertLink(file); }, &FileMenuStates::insertAsLink));
    registry.Register(Cmd::FileInsertImage, onContextFile([](const QString &file) { InsertImage(file, {}, 0); },
                                                          &FileMenuStates::insertImage));
    // Functions without captures convert to the plain function pointer that onContextFile takes.
    registry.Register(Cmd::EditPictureAndInsert, onContextFile(editPictureAndInsert, &FileMenuStates::pictureDesk));
    registry.Register(Cmd::ConvertImage, onContextFile(convertPicture, &FileMenuStates::convertImage));
    registry.Register(Cmd::FileInsertSound,
                      onContextFile([](const QString &file) { InsertSound(file); }, &FileMenuStates::insertSound));

    // The snippet items belong to the Snippets page: elsewhere in the panel they are grey, and
    // Delete Snippet needs the snippet selected there.
    registry.Register(Cmd::NewSnippet, {[](const CommandCall &) { TSnippetsPage::NewSnippet(); },
                                        [](const CommandStateSnapshot &) { return snippetsShown(); }});
    registry.Register(Cmd::DeleteSnippet, onPanel([](TSidePanel &panel) { panel.Snippets()->DeleteSelected(); },
                                                  [](const CommandStateSnapshot &) {
                                                      // SidePanel() is dereferenced only after
                                                      // snippetsShown() has found a panel, because &&
                                                      // stops at a false left side.
                                                      return snippetsShown()
                                                             && !SidePanel()->Snippets()->SelectedName().isEmpty();
                                                  }));
    // The command number itself is passed to SetFileViewStyle as the style, so these numbers
    // double as the list's view styles.
    for (const int view :
         {Cmd::FileViewIcons, Cmd::FileViewList, Cmd::FileViewReport, Cmd::FileViewSmallIcons, Cmd::FileViewThumbnails})
        registry.Register(view, onPanel([view](TSidePanel &panel) { panel.Files->SetFileViewStyle(view); }));
}
