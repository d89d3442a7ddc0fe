/*
 * Registers every command family of the program into one CommandRegistry. Each family's Register
 * function gets the registry together with the services it uses: the whole CommandServices, only
 * its commands, window or tools part, or nothing else. The code cleaner also gets a callback that
 * shows the extras panel on its messages page and lists the cleaner's messages there.
 */
#include "workspace/shell/ProgramCommands.h"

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
#include "workspace/shell/CommandServices.h"
#include "workspace/shell/DocumentCommands.h"
#include "workspace/shell/EditCommands.h"
#include "workspace/shell/ExtrasPanel.h"
#include "workspace/shell/FileBrowserCommands.h"
#include "workspace/shell/FileCommands.h"
#include "workspace/shell/ImageMapCommands.h"
#include "workspace/shell/ViewCommands.h"
#include "workspace/shell/docprops/DocumentReportCommands.h"
#include "workspace/shell/findreplace/ExtendedFindCommands.h"
#include "workspace/shell/newdocument/NewDocumentCommands.h"
#include "workspace/shell/help/HelpCommands.h"
#include "workspace/shell/preferences/PreferencesCommands.h"
#include "workspace/shell/printing/PrintCommands.h"
#include "workspace/shell/tools/DesignerCommands.h"
#include "workspace/shell/tools/ToolsCommands.h"
#include "workspace/shell/web/WebCommands.h"
#include "workspace/shell/sidepanel/SidePanelCommands.h"

// The services object is only read here. References taken from it, such as the window captured
// below, are kept after this call returns.
void RegisterProgramCommands(CommandRegistry &registry, const CommandServices &services)
{
    RegisterFileCommands(registry, services);
    RegisterNewDocumentCommands(registry, services.commands);
    RegisterPrintCommands(registry, services);
    RegisterEditCommands(registry, services);
    RegisterExtendedFindCommands(registry, services);
    RegisterViewCommands(registry, services);
    RegisterDocumentCommands(registry, services);
    RegisterDocumentReportCommands(registry);
    RegisterFileBrowserCommands(registry);
    RegisterLinkCommands(registry, services.commands);
    RegisterImageCommands(registry, services.commands);
    RegisterPreferencesCommands(registry, services.window);
    RegisterImageMapCommands(registry, services.commands);
    RegisterDHTMLCommands(registry, services.commands);
    RegisterStyleSheetCommands(registry, services.commands);
    RegisterSpecCharCommands(registry);
    // The window is captured by reference, so services.window must outlive any call of this
    // callback.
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
    // The designer and preview families get only the tools part of the services.
    RegisterDesignerCommands(registry, services.tools);
    RegisterPreviewCommands(registry, services.tools);
}
