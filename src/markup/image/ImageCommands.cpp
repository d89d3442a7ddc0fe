#include "markup/image/ImageCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStates.h"
#include "documents/DocumentText.h"
#include "markup/InsertCommandSupport.h"
#include "markup/image/ImageForm.h"

namespace {

// In the visual view the picture is placed absolutely, so it can be dragged where it belongs.
void insertImage(CommandHost &host)
{
    if (!ReadyToInsert(host))
        return;
    QByteArray markup;
    if (ExecuteImageForm(markup, ActiveVisualEditor() != nullptr))
        InsertText(markup);
}

} // namespace

void RegisterImageCommands(CommandRegistry &registry, const CommandServices &services)
{
    CommandHost &host = services.commands;
    registry.Register(Cmd::Image, {[&host](const CommandCall &) { insertImage(host); }, CommandStateRules::E});
}
