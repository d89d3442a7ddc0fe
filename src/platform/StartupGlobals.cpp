/*
 * Holds the single program-wide values object, made on first use, and the two fixed title strings.
 */
#include "platform/StartupGlobals.h"

const QString ProductTitle = QStringLiteral("Velvor HTML Editor");
const QString MakerWebAddress = QStringLiteral("https://www.velvor.example/");

StartupGlobals &Globals()
{
    static StartupGlobals globals;
    return globals;
}

void SetDialogButtonCaptions(bool standardButtons)
{
    // Both captions are set together from the one flag, so the pair always matches.
    Globals().OKButtonCaption = standardButtons ? QStringLiteral("OK") : QStringLiteral("Cool");
    Globals().CancelButtonCaption = standardButtons ? QStringLiteral("Cancel") : QStringLiteral("No Way!");
}
