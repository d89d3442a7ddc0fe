#include "shell/preferences/PreferencesCommands.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandServices.h"
#include "shell/preferences/PreferencesForm.h"

void RegisterPreferencesCommands(CommandRegistry &registry, const CommandServices &services)
{
    WindowCommandHost &window = services.window;
    // The window takes up the options after every close: a cancelled dialog may still have
    // changed the browsers and the parser files.
    const auto show = [&window](const QString &page) {
        return RegisteredCommand{
            [&window, page](const CommandCall &) { window.ApplyPreferences(ExecutePreferences(page)); }};
    };
    registry.Register(Cmd::Preferences, show(QString()));
    registry.Register(Cmd::DocDisplayProps, show(QStringLiteral("tsHighlighting2")));
}
