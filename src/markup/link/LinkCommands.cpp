/*
 * Registers the Link, E-Mail Link and Target commands. Each handler captures the command host by
 * reference and does nothing unless ReadyToInsert agrees. It then runs its dialog and passes the
 * resulting tag pair to InsertTagPair. Link and E-Mail Link share insertAroundSelection and differ
 * only in the dialog function. Target wraps no text.
 */
#include "markup/link/LinkCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStates.h"
#include "documents/DocumentText.h"
#include "markup/InsertCommandSupport.h"
#include "markup/link/EMailForm.h"
#include "markup/link/InsertTargetForm.h"
#include "markup/link/LinkForm.h"

namespace {

// Link and E-Mail Link: the dialog gets the selection as the link's text and may change it; on OK
// the tags go around it.
using LinkDialog = bool (*)(QByteArray &openTag, QByteArray &innerText, QByteArray &closeTag);
// The selection comes in as a function, so it is read only after ReadyToInsert has passed.
void insertAroundSelection(CommandHost &host, LinkDialog dialog, QByteArray (*selection)())
{
    if (!ReadyToInsert(host))
        return;
    // The dialog receives this text by reference and may replace it, so the edited link text, not
    // the original selection, ends up between the tags.
    QByteArray text = selection();
    QByteArray openTag, closeTag;
    // A cancelled dialog inserts nothing.
    if (dialog(openTag, text, closeTag))
        InsertTagPair(openTag, closeTag, text);
}

void insertTarget(CommandHost &host)
{
    if (!ReadyToInsert(host))
        return;
    QByteArray openTag, closeTag;
    if (ExecuteInsertTargetForm(openTag, closeTag))
        InsertTagPair(openTag, closeTag, {});
}

} // namespace

void RegisterLinkCommands(CommandRegistry &registry, const CommandServices &services)
{
    // The handlers keep a reference to this host, so it must outlive every handler registered
    // here.
    CommandHost &host = services.commands;
    registry.Register(Cmd::Link,
                      {[&host](const CommandCall &) { insertAroundSelection(host, ExecuteLinkForm, GetSelectedText); },
                       CommandStateRules::E});
    registry.Register(Cmd::EmailLink,
                      {[&host](const CommandCall &) { insertAroundSelection(host, ExecuteEMailForm, GetSelectedText); },
                       CommandStateRules::E});
    registry.Register(Cmd::Target, {[&host](const CommandCall &) { insertTarget(host); }, CommandStateRules::E});
}
