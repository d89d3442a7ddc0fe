#pragma once
// Work that the preview and page-switching rules hand to parts of the program above them: the
// two notices around the visual editor and the test in the default browser. The main window
// installs the handlers; each missing one has the plain behaviour given below.
#include <functional>

// The switch notice shown before a document goes from the code view to the visual editor. It is
// given the current do-not-show choice; it answers whether to go on, whether the user chose to
// test the page in the browser instead, and the do-not-show choice it ends with.
struct SwitchNoticeAnswer {
    bool goOn = true;
    bool testInBrowser = false;
    bool dontShowAgain = false;
};
using SwitchNoticeHandler = std::function<SwitchNoticeAnswer(bool dontShowAgain)>;
void SetSwitchNoticeHandler(SwitchNoticeHandler handler);
// Without a handler: go on, keeping the choice.
SwitchNoticeAnswer ShowSwitchNotice(bool dontShowAgain);

// The notice that the active file type cannot be previewed, designed or tested.
using PreviewNotAllowedHandler = std::function<void()>;
void SetPreviewNotAllowedHandler(PreviewNotAllowedHandler handler);
// Without a handler: the notice's texts in a message box.
void ShowPreviewNotAllowed();

// The Test with Default Browser command.
using BrowserTestHandler = std::function<void()>;
void SetBrowserTestHandler(BrowserTestHandler handler);
// Without a handler: nothing.
void TestInDefaultBrowser();
