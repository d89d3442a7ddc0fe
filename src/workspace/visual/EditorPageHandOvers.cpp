/*
 * Keeps one replaceable handler per hand-over in a function-local static and sends each Show or
 * Test call to it when one is set, or to a fallback otherwise. Setting a handler replaces the one
 * before it, and passing an empty function brings the fallback back.
 */
#include "workspace/visual/EditorPageHandOvers.h"

#include "platform/PromptService.h"

namespace {

SwitchNoticeHandler &switchNoticeHandler()
{
    // A function-local static is built on first use, so a Set call made before any Show call still
    // reaches the same object the Show call reads.
    static SwitchNoticeHandler handler;
    return handler;
}

PreviewNotAllowedHandler &previewNotAllowedHandler()
{
    static PreviewNotAllowedHandler handler;
    return handler;
}

BrowserTestHandler &browserTestHandler()
{
    static BrowserTestHandler handler;
    return handler;
}

} // namespace

void SetSwitchNoticeHandler(SwitchNoticeHandler handler)
{
    switchNoticeHandler() = std::move(handler);
}

SwitchNoticeAnswer ShowSwitchNotice(bool dontShowAgain)
{
    if (switchNoticeHandler())
        return switchNoticeHandler()(dontShowAgain);
    // Fallback: goOn keeps its default of true, testInBrowser stays false, and the incoming choice
    // comes back unchanged.
    SwitchNoticeAnswer answer;
    answer.dontShowAgain = dontShowAgain;
    return answer;
}

void SetPreviewNotAllowedHandler(PreviewNotAllowedHandler handler)
{
    previewNotAllowedHandler() = std::move(handler);
}

void ShowPreviewNotAllowed()
{
    if (previewNotAllowedHandler()) {
        previewNotAllowedHandler()();
        return;
    }
    ShowPrompt({QStringLiteral("This file type cannot be Previewed, edited in Design mode, or Tested externally.\n\n"
                               "You may add or remove some of the file types that are not allowed in the Preferences "
                               "dialog."),
                QStringLiteral("Preview/Design mode not allowed"), PromptIcon::Information, PromptButton::Ok});
}

void SetBrowserTestHandler(BrowserTestHandler handler)
{
    browserTestHandler() = std::move(handler);
}

void TestInDefaultBrowser()
{
    if (browserTestHandler())
        browserTestHandler()();
}
