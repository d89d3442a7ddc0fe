/*
 * Registers every command group of the program with one registry. Each group is given only the
 * part of the services it uses: the whole set, its commands, its window or its tools part, or
 * nothing. The groups register one after another in the order written, and all of them get the
 * same registry.
 */
#include "shell/ProgramCommands.h"

#include "markup/dhtml/DHTMLCommands.h"
#include "markup/cleaner/CodeCleanerCommands.h"
#include "markup/format/FormatCommands.h"
#include "markup/forms/FormCommands.h"
#include "markup/frames/FrameCommands.h"
#include "markup/insert/InsertCommands.h"
#include "markup/image/ImageCommands.h"
#include "markup/link/LinkCommands.h"
#include "markup/specchar/SpecCharCommands.h"
#include "markup/stylesheet/StyleSheetCommands.h"
#include "markup/table/TableCommands.h"
#include "shell/services/CommandServices.h"
#include "shell/DocumentCommands.h"
#include "shell/EditCommands.h"
#include "shell/extras/ExtrasPanel.h"
#include "shell/FileBrowserCommands.h"
#include "shell/FileCommands.h"
#include "shell/ImageMapCommands.h"
#include "shell/ViewCommands.h"
#include "shell/docprops/DocumentReportCommands.h"
#include "shell/findreplace/ExtendedFindCommands.h"
#include "shell/newdocument/NewDocumentCommands.h"
#include "shell/help/HelpCommands.h"
#include "shell/preferences/PreferencesCommands.h"
#include "shell/printing/PrintCommands.h"
#include "shell/tools/DesignerCommands.h"
#include "shell/tools/ToolsCommands.h"
#include "shell/web/WebCommands.h"
#include "shell/sidepanel/SidePanelCommands.h"

// The registry and the services are only borrowed for the calls. Any lambda a group keeps holds
// references into services, so those objects must outlive the registered commands.
void RegisterProgramCommands(CommandRegistry &registry, const CommandServices &services)
{
    RegisterFileCommands(registry, services);
    RegisterNewDocumentCommands(registry, services.commands);
    RegisterPrintCommands(registry, services);
    RegisterEditCommands(registry, services);
    RegisterExtendedFindCommands(registry, services);
    RegisterViewCommands(registry, services);
    RegisterDocumentCommands(registry, services);
    // The report, file browser, special character, help and side-panel groups take no services and
    // work without the window objects.
    RegisterDocumentReportCommands(registry);
    RegisterFileBrowserCommands(registry);
    RegisterLinkCommands(registry, services.commands);
    RegisterImageCommands(registry, services.commands);
    RegisterPreferencesCommands(registry, services.window);
    RegisterImageMapCommands(registry, services.commands);
    RegisterDHTMLCommands(registry, services.commands);
    RegisterStyleSheetCommands(registry, services.commands);
    RegisterSpecCharCommands(registry);
    // The cleaner's results go through this callback. It first brings the extras panel to its
    // Messages page and then lists the rows there. It captures services.window by reference, so
    // that window must still exist whenever the cleaner reports.
    RegisterCodeCleanerCommands(registry, services.commands, [&window = services.window](const QList<TidyMessageRow> &m) {
        window.ShowExtrasPanel(TExtrasPanel::MessagesPage);
        window.ExtrasPanel().ListMessages(m);
    });
    RegisterInsertCommands(registry, services.commands);
    RegisterFormCommands(registry, services.commands);
    RegisterTableCommands(registry, services.commands);
    RegisterFrameCommands(registry, services.commands);
    RegisterFormatCommands(registry, services.commands);
    RegisterHelpCommands(registry);
    RegisterWebCommands(registry, services);
    RegisterSidePanelCommands(registry);
    RegisterToolsCommands(registry, services);
    // The designer and preview groups take only the tools part of the services.
    RegisterDesignerCommands(registry, services.tools);
    RegisterPreviewCommands(registry, services.tools);
}
