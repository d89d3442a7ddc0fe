// The alert before a switch to the visual editor: its texts follow the save-first setting, and the
// do-not-show choice comes back whatever the answer.
#include "documents/EditorSettings.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "visual/panels/SwitchAlertForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points the program-wide Settings pointer at a settings object whose INI file lives in a
// temporary folder, so the SwitchSave changes made by the cases never reach a real settings file.
class SwitchAlertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.SetIniFile(folder.filePath(QStringLiteral("editor.ini")));
        Settings = &settings;
    }
    // Clearing Settings keeps later code from reaching this settings object after the fixture that
    // owns it is destroyed.
    void TearDown() override { Settings = nullptr; }
    PromptRecorder prompts;
    QTemporaryDir folder;
    TEditorSettings settings;
};

TEST_F(SwitchAlertTest, AnswersFollowTheButtonsAndTheCheckBoxComesBackEitherWay)
{
    // One run of the alert: the SwitchSave value, the button to press and the checkbox state to
    // set, then what ConfirmSwitchToVisual must return (goOn) and which OK caption and prompt
    // fragment that setting must produce.
    struct Case {
        const char *name;
        bool saveFirst;
        bool pressOk;
        bool tick;
        bool goOn;
        const char *okCaption;
        const char *promptPart;
    };
    // Saving first without a document to save: Save As gives no name, so the switch does not happen.
    const Case cases[] = {
        {"continue", false, true, false, true, "Continue", "It is recommended that you save your work"},
        {"cancel, do not show again", false, false, true, false, "Continue", "switching to Design mode."},
        {"save first, nothing saved", true, true, true, false, "Save && Continue",
         "When you click \"Save & Continue\" you will be asked to save your current page."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog is built, because its texts are chosen from this setting.
        settings.SwitchSave = c.saveFirst;

        QString caption, okText, prompt;
        bool checkBoxShown = false;
        // Armed before ConfirmSwitchToVisual, which blocks in the dialog's event loop; the action
        // reads the texts and visibility while the dialog is shown, and only then sets the box and
        // clicks.
        WhenModal<TfrmSwitchAlert>([&](TfrmSwitchAlert &alert) {
            caption = alert.windowTitle();
            okText = alert.btnOk->text();
            prompt = alert.lblPrompt->text();
            checkBoxShown = alert.chkDontShowAgain->isVisible();
            alert.chkDontShowAgain->setChecked(c.tick);
            (c.pressOk ? alert.btnOk : alert.btnCancel)->click();
        });
        // Starts as the opposite of the tick, so the later check proves the function wrote the box
        // state back rather than leaving the variable untouched; the cancel case shows this
        // happens on Cancel too.
        bool dontShowAgain = !c.tick;
        EXPECT_EQ(ConfirmSwitchToVisual(dontShowAgain), c.goOn);
        EXPECT_EQ(dontShowAgain, c.tick);
        EXPECT_EQ(caption, QStringLiteral("Please Note"));
        // The cases give "Save && Continue" because a doubled ampersand is how a Qt button shows a
        // literal "&", while the prompt text uses a single one.
        EXPECT_EQ(okText, QLatin1String(c.okCaption));
        EXPECT_TRUE(prompt.startsWith(QStringLiteral("When switching between Editors your code may be modified")));
        EXPECT_TRUE(prompt.contains(QLatin1String(c.promptPart))) << prompt.toStdString();
        EXPECT_TRUE(
            prompt.endsWith(QStringLiteral("\nThis will protect your work and backup what you have already done.")));
        EXPECT_TRUE(checkBoxShown);
    }
}

} // namespace
