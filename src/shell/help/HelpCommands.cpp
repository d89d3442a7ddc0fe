#include "shell/help/HelpCommands.h"
#include "commands/CommandServices.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"
#include "shell/help/AboutForm.h"
#include "shell/help/ContactForm.h"
#include "shell/help/TipOfTheDayForm.h"

namespace {

// The version the About box shows.
const QString aboutVersionText = QStringLiteral("8.0");

// Help pages shipped beside the program, below its folder.
struct LocalHelpPage {
    int number;
    const char *page;
};
constexpr LocalHelpPage localHelpPages[] = {
    {Cmd::WdgHtml, "wdghtml/index.html"},
    {Cmd::HtmlFaq, "help/html_faq.html"},
    {Cmd::QuickGuide, "help/quick-guide.html"},
};

} // namespace

QString LocalHelpPagePath(int number)
{
    for (const LocalHelpPage &entry : localHelpPages)
        if (entry.number == number)
            return Globals().ProgramFolder + QLatin1String(entry.page);
    return {};
}

// The pages on the web (help online, product and partner pages) register with the other web
// links of the Tools menu.
void RegisterHelpCommands(CommandRegistry &registry, const CommandServices &)
{
    for (const LocalHelpPage &entry : localHelpPages)
        registry.Register(entry.number, {[](const CommandCall &call) {
                                             GeneralUtils::OpenWithAssociatedApp(LocalHelpPagePath(call.number),
                                                                                 nullptr);
                                         },
                                         {}});
    registry.Register(Cmd::About, {[](const CommandCall &) { ShowAboutBox(aboutVersionText, MakerWebAddress); }});
    registry.Register(Cmd::TipOfTheDay, {[](const CommandCall &) { ShowTipOfTheDayForm(true); }});
    // Its item has no click handler; the command is there for whatever runs it.
    registry.Register(Cmd::ContactUs, {[](const CommandCall &) { ShowContactBox(); }});
}
