#include "shell/ImageMapCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "imagemap/window/AreawrightMainForm.h"

namespace {

// The markup goes in at the caret, before any selection, when a document is open.
void CreateImageMap(CommandHost &host)
{
    QString imagePath;
    QByteArray markup;
    if (!ExecuteAreawright(imagePath, markup) || !HasOpenDocuments())
        return;
    host.FocusEditor();
    InsertTagPair(markup, {}, {});
}

} // namespace

void RegisterImageMapCommands(CommandRegistry &registry, const CommandServices &services)
{
    CommandHost &host = services.commands;
    for (int number : {Cmd::ImageMap, Cmd::AreaWrightLauncher})
        registry.Register(number, {[&host](const CommandCall &) { CreateImageMap(host); }});
}
