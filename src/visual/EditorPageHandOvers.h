#pragma once
// Work that the preview and page-switching rules hand to parts of the program above them: the
// two notices around the visual editor and the test in the default browser, through one small
// interface that the main window implements and installs. Without one, or for what it does not
// override, the plain behaviour given below holds.

// The switch notice shown before a document goes from the code view to the visual editor. It is
// given the current do-not-show choice; it answers whether to go on, whether the user chose to
// test the page in the browser instead, and the do-not-show choice it ends with.
struct SwitchNoticeAnswer {
    bool goOn = true;
    bool testInBrowser = false;
    bool dontShowAgain = false;
};

class EditorPageHandOvers
{
public:
    virtual ~EditorPageHandOvers() = default;

    // Plain: go on, keeping the choice.
    virtual SwitchNoticeAnswer ShowSwitchNotice(bool dontShowAgain);
    // The notice that the active file type cannot be previewed, designed or tested. Plain: the
    // notice's texts in a message box.
    virtual void ShowPreviewNotAllowed();
    // The Test with Default Browser command. Plain: nothing.
    virtual void TestInDefaultBrowser() {}
};

// Installs the hand-overs; null puts the plain behaviour back. The caller keeps ownership.
void SetEditorPageHandOvers(EditorPageHandOvers *handOvers);

// What the preview and page-switching rules call.
SwitchNoticeAnswer ShowSwitchNotice(bool dontShowAgain);
void ShowPreviewNotAllowed();
void TestInDefaultBrowser();
