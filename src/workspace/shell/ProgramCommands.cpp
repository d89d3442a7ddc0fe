#include "workspace/shell/ProgramCommands.h"

#include "markup/format/FormatCommands.h"
#include "markup/forms/FormCommands.h"
#include "markup/insert/InsertCommands.h"
#include "markup/link/LinkCommands.h"
#include "workspace/shell/CommandServices.h"
#include "workspace/shell/DocumentCommands.h"
#include "workspace/shell/EditCommands.h"
#include "workspace/shell/FileBrowserCommands.h"
#include "workspace/shell/FileCommands.h"
#include "workspace/shell/ViewCommands.h"
#include "workspace/shell/help/HelpCommands.h"

void RegisterProgramCommands(CommandRegistry &registry, const CommandServices &services)
{
    RegisterFileCommands(registry, services);
    RegisterEditCommands(registry, services);
    RegisterViewCommands(registry, services);
    RegisterDocumentCommands(registry, services);
    RegisterFileBrowserCommands(registry);
    RegisterLinkCommands(registry, services.commands);
    RegisterInsertCommands(registry, services.commands);
    RegisterFormCommands(registry, services.commands);
    RegisterFormatCommands(registry, services.commands);
    RegisterHelpCommands(registry);
}
