#include "workspace/shell/help/HelpCommands.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "platform/StartupGlobals.h"
#include "workspace/shell/help/AboutForm.h"
#include "workspace/shell/help/ContactForm.h"
#include "workspace/shell/help/TipOfTheDayForm.h"

namespace {

// The version the About box shows.
const QString aboutVersionText = QStringLiteral("8.0");

} // namespace

// The help pages on the web, the affiliate and product links wait for their addresses: until they
// register, their items say that they are not available yet.
void RegisterHelpCommands(CommandRegistry &registry)
{
    registry.Register(Cmd::About, {[](const CommandCall &) { ShowAboutBox(aboutVersionText, MakerWebAddress); }});
    registry.Register(Cmd::TipOfTheDay, {[](const CommandCall &) { ShowTipOfTheDayForm(true); }});
    // Its item has no click handler; the command is there for whatever runs it.
    registry.Register(Cmd::ContactUs, {[](const CommandCall &) { ShowContactBox(); }});
}
