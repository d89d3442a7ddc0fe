#include "shell/tools/WebLinks.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "documents/AppSounds.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"

#include <iterator>

namespace {

struct WebLink {
    int number;
    const char *address; // below the maker's home page unless it starts with a scheme
    // Null for the rows that give only a number and an address, which play no sound.
    const char *sound = nullptr;
};

// clang-format off
constexpr WebLink links[] = {
    {Cmd::MoreGraphics,        "graphics/"},
    {Cmd::GetMoreSoftware,     "software/", "downloads.wav"},
    {Cmd::StatisticsService,   "partners/statistics/"},
    {Cmd::WebsiteExtras,       "extras/"},
    {Cmd::SearchEngineSubmit,  "partners/submit/"},
    {Cmd::HTMLHelp,            "https://www.w3.org/TR/html401/"},
    {Cmd::HelpOnline,          "help/"},
    {Cmd::ScriptArchive,       "https://developer.mozilla.org/docs/Web/JavaScript"},
    {Cmd::DeveloperSite,       "https://developer.mozilla.org/"},
    {Cmd::ProductPage1,        "sitewalker/"},
    {Cmd::ProductPage2,        "areawright/"},
    {Cmd::Hosting,             "partners/hosting/"},
    {Cmd::CheckUpdates,        "download/"},
    {Cmd::LiveHelp,            "help/", "support.wav"},
    {Cmd::Affiliate,           "affiliates/"},
    {Cmd::ProductPage3,        "ftpcommander/"},
    {Cmd::MoreAboutHTML,       "learn-html/"},
    {Cmd::DownloadHelp,        "download/help/"},
    {Cmd::FormProductLink,     "formbuilder/"},
};
// clang-format on

} // namespace

QString WebLinkAddress(int number)
{
    for (const WebLink &link : links) {
        if (link.number != number)
            continue;
        const QString address = QLatin1String(link.address);
        return address.startsWith(QLatin1String("https://")) ? address : MakerWebAddress + address;
    }
    // A number missing from the table gives an empty string.
    return {};
}

QList<int> WebLinkCommands()
{
    QList<int> numbers;
    // In table order; HelpOnline and LiveHelp share an address, yet both numbers appear.
    for (const WebLink &link : links)
        numbers.append(link.number);
    return numbers;
}

void RegisterWebLinkCommands(CommandRegistry &registry, QWidget *parent)
{
    for (const WebLink &link : links) {
        // Only the pointer into the constant table is captured, so the lambda holds no string of
        // its own.
        const char *sound = link.sound;
        registry.Register(link.number, {[parent, sound](const CommandCall &call) {
                                            if (sound)
                                                GeneralUtils::PlayAppSound(QLatin1String(sound));
                                            // The address is looked up again by the calling number
                                            // each time the command runs.
                                            GeneralUtils::OpenWithAssociatedApp(WebLinkAddress(call.number), parent);
                                        },
                                        {}});
    }
}
