/*
 * Tests the new document dialog, the Quick Start wizard, its colour scheme box and the placing of
 * a background picture. The ini file and the working folder point into a temporary tree. The new
 * document dialog shows step one, with the mode and the choice to remember it, only when
 * RememberDocMode is not 1, and it writes that choice back to the ini file. The wizard builds the
 * page, and copies the picture into the working folder, only when OK is pressed.
 */
#include "shell/newdocument/BackgroundPicture.h"
#include "shell/newdocument/ColorSchemeBox.h"
#include "shell/newdocument/NewDocumentForm.h"
#include "shell/newdocument/QuickStartForm.h"
#include "support/TableRows.h"

#include "common/IniUnit.h"
#include "platform/ColorPickerButton.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

class NewDocumentForms : public UserFolderTest
{
protected:
    // Each test gets its own ini file and Working folder inside the tree. WorkingFolder is given a
    // trailing slash.
    void SetUp() override
    {
        UserFolderTest::SetUp();
        Globals().IniPath = tree.path("brisk.ini");
        Globals().WorkingFolder = tree.makeDir("Working") + QLatin1Char('/');
    }
    // Returns -1 when the key is absent.
    int remembered() const { return Ini_Unit::IniReadInteger(Globals().IniPath, "General", "RememberDocMode", -1); }
};

TEST_F(NewDocumentForms, StepsModeAndRememberedChoice)
{
    const struct {
        bool remembered;
        bool designBefore;
        bool chooseDesign;
        NewDocumentChoice button;
    } cases[] = {
        {false, false, true, NewDocumentChoice::QuickStart},
        {false, true, false, NewDocumentChoice::BlankPage},
        {true, true, true, NewDocumentChoice::FromTemplate},
        {true, false, false, NewDocumentChoice::BlankPage},
    };
    // With RememberDocMode at 1, step one is skipped and the earlier mode is kept. With 0, the
    // test picks a mode, ticks Remember and moves on to step two.
    for (const auto &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        Ini_Unit::IniWriteInteger(Globals().IniPath, "General", "RememberDocMode", c.remembered ? 1 : 0);
        Globals().StartInDesignMode = c.designBefore;
        bool stepOneShown = false;
        WhenModal<TfrmNewDocument>([&](TfrmNewDocument &d) {
            stepOneShown = d.pnlStep1->isVisible();
            EXPECT_EQ(d.optModeDesign->isChecked(), c.designBefore);
            EXPECT_EQ(d.chkRemember->isChecked(), c.remembered);
            if (!c.remembered) {
                (c.chooseDesign ? d.optModeDesign : d.optModeCoder)->setChecked(true);
                d.chkRemember->setChecked(true);
                d.btnNext->click();
                // Once step two is reached, Cancel is no longer visible.
                EXPECT_FALSE(d.btnCancel->isVisible());
            }
            EXPECT_TRUE(d.pnlStep2->isVisible());
            QToolButton *button = c.button == NewDocumentChoice::QuickStart  ? d.btnQuickStart
                                  : c.button == NewDocumentChoice::BlankPage ? d.btnBlank
                                                                             : d.btnNewTemplate;
            button->click();
        });
        EXPECT_EQ(ExecuteNewDocument(), c.button);
        EXPECT_EQ(stepOneShown, !c.remembered);
        // In the remembered rows chooseDesign equals designBefore, so every row expects the mode
        // to end as chooseDesign.
        EXPECT_EQ(Globals().StartInDesignMode, c.chooseDesign);
        // RememberDocMode is 1 after every row, either because it was already set or because
        // Remember was ticked on step one.
        EXPECT_EQ(remembered(), 1);
    }
}

// Cancel with Remember unticked writes 0 and keeps the design mode as it was.
TEST_F(NewDocumentForms, CancelKeepsTheModeAndForgetsTheChoiceToRemember)
{
    Ini_Unit::IniWriteInteger(Globals().IniPath, "General", "RememberDocMode", 1);
    Globals().StartInDesignMode = true;
    WhenModal<TfrmNewDocument>([](TfrmNewDocument &d) {
        d.chkRemember->setChecked(false);
        d.reject();
    });
    EXPECT_EQ(ExecuteNewDocument(), NewDocumentChoice::Cancel);
    EXPECT_TRUE(Globals().StartInDesignMode);
    EXPECT_EQ(remembered(), 0);
}

TEST_F(NewDocumentForms, QuickStartBuildsThePageAndCopiesThePictureOnlyOnOk)
{
    const QString picture = tree.write("art/back.gif", "GIF89a-picture");
    Globals().StartInDesignMode = false;
    // The same form is filled twice, rejected the first time and accepted the second, so the
    // picture copy can be seen to depend on OK alone.
    for (const bool ok : {false, true}) {
        WhenModal<TfrmQuickStart>([&](TfrmQuickStart &d) {
            d.txtTitle->setText(QStringLiteral("Hello"));
            d.cpbBackground->chooseColor(QColor(0x10, 0x20, 0x30));
            d.choosePicture(picture);
            // The image field shows only the file name, not the folder it came from.
            EXPECT_EQ(d.txtImage->text(), "back.gif");
            d.chkOnDemand->setChecked(true);
            d.chkPageRedirect->setChecked(true);
            EXPECT_TRUE(d.txtRedirectURL->isEnabled());
            if (ok)
                d.okButton()->click();
            else
                d.reject();
        });
        QByteArray html;
        bool preview = false;
        EXPECT_EQ(ExecuteQuickStartWizard(html, preview), ok);
        EXPECT_EQ(tree.exists("Working/back.gif"), ok);
        if (ok) {
            EXPECT_TRUE(preview);
            EXPECT_TRUE(html.contains("<title>Hello</title>"));
            // bgcolor takes the chosen colour 0x10, 0x20, 0x30. The other colours are the
            // defaults, and background names the copied picture.
            EXPECT_TRUE(html.contains("<body bgcolor=\"#102030\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\" "
                                      "alink=\"#FF0000\" background=\"back.gif\">\r\n\r\n</body>"));
            // No redirect URL was typed, so the refresh content gives 5 seconds and an empty url.
            EXPECT_TRUE(html.contains("http-equiv=\"refresh\" content=\"5; url=\""));
        }
    }
}

TEST_F(NewDocumentForms, ScrollbarColourButtonsFollowTheType)
{
    TfrmQuickStart d;
    // The type box stays disabled until custom scrollbars are ticked, and it then starts at Basic.
    EXPECT_FALSE(d.cboSBType->isEnabled());
    d.chkCustomScrollbars->setChecked(true);
    EXPECT_EQ(d.cboSBType->currentText(), "Basic");
    const struct {
        int type;
        bool arrow, shadow;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        d.cboSBType->setCurrentIndex(c.type);
        EXPECT_TRUE(d.cpbScrollbarColor->isEnabled());
        EXPECT_EQ(d.cpbArrowColor->isEnabled(), c.arrow);
        EXPECT_EQ(d.cpbBorderColor->isEnabled(), c.arrow);
        EXPECT_EQ(d.cpbBKGColor->isEnabled(), c.shadow);
        EXPECT_EQ(d.cpbShadowColor->isEnabled(), c.shadow);
    }
    d.chkCustomScrollbars->setChecked(false);
    EXPECT_FALSE(d.cpbScrollbarColor->isEnabled());
}

TEST_F(NewDocumentForms, ColourSchemesSaveChooseAndDelete)
{
    // Every prompt is answered Yes, so the delete confirmation goes ahead.
    PromptRecorder prompts(PromptButton::Yes);
    // A file of 5 bytes gives a Broken entry that cannot be read.
    tree.write("Broken.csf", "short");
    TfrmQuickStart d;
    ColorSchemeBox &box = *d.schemeBox;
    EXPECT_EQ(box.cboScheme->currentText(), "(Default)");
    // Save is disabled while (Default) is the scheme chosen.
    EXPECT_FALSE(box.btnSave->isEnabled());

    d.cpbBackground->chooseColor(QColor(1, 2, 3));
    WhenModal<QInputDialog>([](QInputDialog &input) {
        EXPECT_EQ(input.windowTitle(), "Save Scheme As");
        EXPECT_EQ(input.labelText(), "Enter the Name of the Scheme to be Saved");
        input.setTextValue(QStringLiteral("my/scheme"));
        input.accept();
    });
    box.btnSaveAs->click();
    EXPECT_EQ(box.cboScheme->currentText(), "my/scheme");
    // The saved file holds the chosen background 01 02 03 00, followed by the default text, link
    // and visited colours. The slash is dropped from the file name.
    EXPECT_EQ(tree.read("myscheme.csf").toHex(), "01020300000000000000ff0080008000");

    box.cboScheme->setCurrentIndex(0);
    // Choosing (Default) sets the white background.
    EXPECT_EQ(d.cpbBackground->color(), QColor(0xFF, 0xFF, 0xFF));
    box.cboScheme->setCurrentIndex(box.cboScheme->findText("Broken"));
    // Broken fails to read, so the background keeps the white from (Default) and one prompt
    // reports the file's size.
    EXPECT_EQ(d.cpbBackground->color(), QColor(0xFF, 0xFF, 0xFF));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains("holds 5 bytes instead of 16"));

    box.cboScheme->setCurrentIndex(box.cboScheme->findText("my/scheme"));
    EXPECT_EQ(d.cpbBackground->color(), QColor(1, 2, 3));
    box.btnDelete->click();
    EXPECT_EQ(prompts.texts().last(), "Delete the \"my/scheme\" Color Scheme?");
    EXPECT_FALSE(tree.exists("myscheme.csf"));
    EXPECT_EQ(box.cboScheme->currentText(), "(Default)");
    EXPECT_EQ(d.cpbBackground->color(), QColor(1, 2, 3)); // the colours stay
    // After the delete, (Default) is chosen again and there is nothing left to delete.
    EXPECT_FALSE(box.btnDelete->isEnabled());
}

// A picture is copied into the folder unless a different file of that name is already there. In
// that case the user's answer decides between keeping and replacing it.
TEST_F(NewDocumentForms, PicturePlacementNeverOverwritesUnasked)
{
    const QString folder = tree.path("Working");
    const QString picture = tree.write("art/pic.gif", "picture");
    const struct {
        const char *name;
        QByteArray present; // null: no file of that name in the folder
        PromptButton answer;
        PicturePlacement result;
        QByteArray after;
    } cases[] = {
        {"new name", QByteArray(), PromptButton::None, PicturePlacement::Copied, "picture"},
        {"same bytes there", "picture", PromptButton::None, PicturePlacement::AlreadyThere, "picture"},
        {"different file, kept", "other", PromptButton::No, PicturePlacement::Kept, "other"},
        {"different file, replaced", "other", PromptButton::Yes, PicturePlacement::Copied, "picture"},
    };
    for (const auto &c : cases) {
        // The folder's pic.gif is removed on each round, so every row starts from its own present
        // bytes.
        QFile::remove(folder + "/pic.gif");
        if (!c.present.isNull())
            tree.write("Working/pic.gif", c.present);
        // The recorder answers Cancel by default. The queued answer is used only for the one
        // prompt a row expects.
        PromptRecorder prompts(PromptButton::Cancel);
        if (c.answer != PromptButton::None)
            prompts.queueAnswer(c.answer);
        EXPECT_EQ(PlaceBackgroundPicture(picture, folder), c.result) << c.name;
        // A prompt comes only when a file with different bytes has the same name.
        EXPECT_EQ(prompts.prompts().size(), c.answer == PromptButton::None ? 0 : 1) << c.name;
        EXPECT_EQ(tree.read("Working/pic.gif"), c.after) << c.name;
    }
    const QString inFolder = tree.write("Working/own.gif", "own");
    // A picture that already lies in the folder counts as AlreadyThere.
    EXPECT_EQ(PlaceBackgroundPicture(inFolder, folder), PicturePlacement::AlreadyThere);
    EXPECT_EQ(PlaceBackgroundPicture(tree.path("art/none.gif"), folder), PicturePlacement::Failed);
    // A missing source file and a missing folder both give Failed.
    EXPECT_EQ(PlaceBackgroundPicture(picture, tree.path("nofolder")), PicturePlacement::Failed);
}

} // namespace
