#include "shell/ImageMapCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "imagemap/window/AreawrightMainForm.h"

namespace {

// The markup goes in at the caret, before any selection, of the active document; with none open
// (the editor started from the Tools menu) into the body of a new blank page, so the map the user
// asked to insert is not lost.
void CreateImageMap(CommandHost &host)
{
    QString imagePath;
    QByteArray markup;
    if (!ExecuteAreawright(imagePath, markup))
        return;
    if (!HasOpenDocuments()) {
        DocumentNewBlankPage();
        PlaceCaretBeforeBodyEnd();
        if (!HasOpenDocuments())
            return;
    }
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
