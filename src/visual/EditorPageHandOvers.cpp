/*
 * Routes each free function to the installed hand-overs object, or to a static object with the
 * plain behaviour when none is installed, so callers never have to check whether the main window
 * has installed one yet.
 */
#include "visual/EditorPageHandOvers.h"

#include "platform/PromptService.h"

namespace {

// Returns a reference to the pointer so that SetEditorPageHandOvers can assign through it; the
// function-local static starts as null.
EditorPageHandOvers *&installed()
{
    static EditorPageHandOvers *handOvers = nullptr;
    return handOvers;
}

EditorPageHandOvers &current()
{
    static EditorPageHandOvers plain;
    // The pointer is read again on each call, so installing or clearing the hand-overs takes
    // effect at the very next notice.
    return installed() ? *installed() : plain;
}

} // namespace

SwitchNoticeAnswer EditorPageHandOvers::ShowSwitchNotice(bool dontShowAgain)
{
    SwitchNoticeAnswer answer;
    answer.dontShowAgain = dontShowAgain;
    return answer;
}

void EditorPageHandOvers::ShowPreviewNotAllowed()
{
    ShowPrompt({QStringLiteral("This file type cannot be Previewed, edited in Design mode, or Tested externally.\n\n"
                               "You may add or remove some of the file types that are not allowed in the Preferences "
                               "dialog."),
                QStringLiteral("Preview/Design mode not allowed"), PromptIcon::Information, PromptButton::Ok});
}

void SetEditorPageHandOvers(EditorPageHandOvers *handOvers)
{
    installed() = handOvers;
}

SwitchNoticeAnswer ShowSwitchNotice(bool dontShowAgain)
{
    return current().ShowSwitchNotice(dontShowAgain);
}

void ShowPreviewNotAllowed()
{
    current().ShowPreviewNotAllowed();
}

void TestInDefaultBrowser()
{
    current().TestInDefaultBrowser();
}
