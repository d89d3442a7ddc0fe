#pragma once
// An image-map editor window on real files in a private user folder, with every prompt answered
// and the file dialogs answered by the test.
#include "imagemap/window/AreawrightMainForm.h"
#include "imagemap/window/AreawrightSettings.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <memory>

class AreawrightWindowTest : public UserFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a PNG of that size and returns its path.
    QString WritePicture(const QString &relative, int width, int height);
    // A fresh window whose open and save dialogs give the names queued below.
    std::unique_ptr<TfrmAreawrightMain> NewWindow();
    // Opens the menu of that title on the window's menu bar with the mouse and clicks the item of
    // that command in it; the window must be shown.
    static void ClickMenuItem(TfrmAreawrightMain &window, const QString &menuTitle, int tag);

    QStringList openAnswers; // taken in order by the open dialog; an empty entry cancels
    QStringList saveAnswers; // the same for the save dialog
    int openAsked = 0;
    int saveAsked = 0;
    PromptRecorder prompts{PromptButton::No};
    TAreawrightSettings savedSettings;
};
