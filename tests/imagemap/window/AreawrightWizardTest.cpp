// The map wizard's paths through its pages and what it hands back.
#include "AreawrightWindowFixture.h"

#include "imagemap/AreawrightPanel.h"
#include "imagemap/ImageMapParser.h"
#include "imagemap/window/AreawrightCommands.h"
#include "imagemap/window/AreawrightWizardForm.h"
#include "imagemap/window/PropertyGrid.h"
#include "support/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Wizard = TfrmAreawrightWizard;

// The fixture adds one parser to the window fixture. Each wizard built or run in a test is handed
// this parser. gtest builds a new fixture for each test, so no parse carries from one test into
// the next.
class AreawrightWizardTest : public AreawrightWindowTest
{
protected:
    TAreawrightParser parser;
};

// ExecuteAreawrightWizard runs the wizard modally, so WhenModal queues the user's steps before the
// call that opens it. Here those steps walk the new-map path page by page.
TEST_F(AreawrightWizardTest, ANewMapTakesItsNameFromThePictureAndItsFrameFromTheChoice)
{
    // The picture sits in a folder and its name has capitals and a space. The map name offered
    // later is "menu bar": lower case, with no folder and no extension.
    const QString picture = WritePicture(QStringLiteral("img/Menu Bar.PNG"), 30, 20);
    WhenModal<Wizard>([&](Wizard &wizard) {
        EXPECT_EQ(wizard.CurrentPage(), Wizard::SelectType);
        EXPECT_FALSE(wizard.btnBack->isEnabled());
        wizard.Next();
        EXPECT_EQ(wizard.lblHeader->text(), QStringLiteral("Velvor Area Wright - Select File"));
        // Next with an empty file name keeps the wizard on SelectFile and raises one prompt, which
        // is checked after the run.
        wizard.Next(); // no file yet
        EXPECT_EQ(wizard.CurrentPage(), Wizard::SelectFile);
        wizard.editFileName->setText(picture);
        wizard.Next();
        EXPECT_EQ(wizard.CurrentPage(), Wizard::SelectProperties);
        EXPECT_EQ(wizard.editMapName->text(), QStringLiteral("menu bar"));
        // Frame choice 3 is handed back as the target "_blank".
        wizard.cboFrame->setCurrentIndex(3);
        wizard.editDefaultURL->setText(QStringLiteral("index.html"));
        // On the last page Next reads "&Finish". Back leaves that page, so after it one Next
        // returns to the last page and a second Next finishes.
        wizard.Next();
        EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("&Finish"));
        wizard.Back();
        EXPECT_EQ(wizard.CurrentPage(), Wizard::SelectProperties);
        wizard.Next();
        wizard.Next();
    });
    QString file, target, defaultUrl;
    QByteArray mapName;
    // Started with 0, a finished wizard returns 1. The file, map name, target and default URL come
    // back through the reference arguments.
    EXPECT_EQ(ExecuteAreawrightWizard(0, file, mapName, target, defaultUrl, parser, nullptr), 1);
    EXPECT_EQ(prompts.texts(),
              QStringList({"A file name for an existing image file is required.\n\nPlease select an existing "
                           "file before continuing."}));
    EXPECT_EQ(file, picture);
    EXPECT_EQ(mapName, "menu bar");
    EXPECT_EQ(target, QStringLiteral("_blank"));
    EXPECT_EQ(defaultUrl, QStringLiteral("index.html"));
}

// A page with one map, used by its image, goes from the file page straight to Finished. A page
// that also has an image pointing at a map that is not there ("gone") and a map no image uses
// ("spare") stops on SelectMap, which lists both names.
TEST_F(AreawrightWizardTest, APageWithOneUsableMapSkipsTheChooserUnlessItHoldsUnusableOnes)
{
    // pageAfterFile is the page Next on the file page reaches. bad holds the names the chooser
    // must list, and pageAfterBack is where Back from the last page leads.
    struct Case {
        QByteArray page;
        int pageAfterFile;
        QStringList bad;
        int pageAfterBack;
    };
    const QByteArray oneMap =
        "<img src=\"a.png\" usemap=\"#nav\"><map name=\"nav\"><area coords=\"0,0,1,1\" href=\"x\"></map>";
    // Both cases lead back to SelectFile on Back, so the chooser is passed over when walking back
    // even when it was shown on the way forward.
    const Case cases[] = {
        {oneMap, Wizard::Finished, {}, Wizard::SelectFile},
        {oneMap + "<img src=\"b.png\" usemap=\"#gone\"><map name=\"spare\"><area coords=\"0,0,1,1\"></map>",
         Wizard::SelectMap,
         {"gone", "spare"},
         Wizard::SelectFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        const QString page = tree.write(QStringLiteral("page.html"), c.page);
        WhenModal<Wizard>([&](Wizard &wizard) {
            // Started with 3, the wizard opens on the file page with the open option already
            // checked.
            EXPECT_EQ(wizard.CurrentPage(), Wizard::SelectFile); // preset: open a map
            EXPECT_TRUE(wizard.rbOpen->isChecked());
            wizard.editFileName->setText(page);
            wizard.Next();
            EXPECT_EQ(wizard.CurrentPage(), c.pageAfterFile);
            QStringList bad;
            for (int i = 0; i < wizard.lstBadImagesAndMaps->count(); ++i)
                bad << wizard.lstBadImagesAndMaps->item(i)->text();
            // The list of unusable names is only compared when the chooser was shown.
            if (c.pageAfterFile == Wizard::SelectMap) {
                EXPECT_EQ(bad, c.bad);
                wizard.Next();
            }
            // Whichever path was taken, the map name comes from the page and cannot be edited.
            EXPECT_FALSE(wizard.editMapName->isEnabled());
            EXPECT_EQ(wizard.editMapName->text(), QStringLiteral("nav"));
            wizard.Back();
            EXPECT_EQ(wizard.CurrentPage(), c.pageAfterBack);
            // Walking forward again needs one extra Next when the chooser shows up.
            wizard.Next();
            if (wizard.CurrentPage() == Wizard::SelectMap)
                wizard.Next();
            wizard.Next();
        });
        QString file, target, defaultUrl;
        QByteArray mapName;
        // Started with 3, the wizard returns 3 and hands back the page and the map it holds.
        EXPECT_EQ(ExecuteAreawrightWizard(3, file, mapName, target, defaultUrl, parser, nullptr), 3);
        EXPECT_EQ(mapName, "nav");
        EXPECT_EQ(file, page);
    }
}

// Cancel returns 0 and leaves the file empty, yet the start-up check box is still written to the
// settings.
TEST_F(AreawrightWizardTest, CancellingStillStoresTheStartUpChoice)
{
    // The setting starts true, so the box opens checked and the change to false is what the
    // settings must show afterwards.
    AreaSettings().ShowWizardOnStart = true;
    WhenModal<Wizard>([](Wizard &wizard) {
        EXPECT_TRUE(wizard.chkShowOnStartup->isChecked());
        wizard.chkShowOnStartup->setChecked(false);
        wizard.btnCancel->click();
    });
    QString file, target, defaultUrl;
    QByteArray mapName;
    EXPECT_EQ(ExecuteAreawrightWizard(0, file, mapName, target, defaultUrl, parser, nullptr), 0);
    EXPECT_FALSE(AreaSettings().ShowWizardOnStart);
    EXPECT_TRUE(file.isEmpty());
}

// Started with 1, the wizard accepts a dropped PNG into the file name. Started with 3, it refuses
// the same file and prompts with its path.
TEST_F(AreawrightWizardTest, DroppedFilesAreTakenOnlyWhenTheirTypeSuitsTheChoice)
{
    const QString picture = WritePicture(QStringLiteral("drop.png"), 10, 10);
    struct Case {
        quint8 mode;
        bool taken;
    };
    for (const Case c : {Case{1, true}, Case{3, false}}) {
        // The prompts are cleared for each case, so each case checks only what its own drop
        // raised.
        prompts.clear();
        // The wizard is built directly, not run modally, so FileDropped can be called on it with
        // no dialog loop.
        Wizard wizard(c.mode, parser);
        wizard.FileDropped(picture);
        EXPECT_EQ(wizard.editFileName->text(), c.taken ? picture : QString());
        EXPECT_EQ(prompts.texts(),
                  c.taken
                      ? QStringList()
                      : QStringList({"The following file does not appear to be a supported file type:\n\n" + picture}));
    }
}

// The Wizard menu command runs the wizard, and the window loads what it hands back: the picture,
// the map name and the default target.
TEST_F(AreawrightWizardTest, TheWindowOpensWhatTheWizardChose)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 30, 20);
    auto window = NewWindow();
    WhenModal<Wizard>([&](Wizard &wizard) {
        wizard.Next();
        wizard.editFileName->setText(picture);
        wizard.Next();
        wizard.editMapName->setText(QStringLiteral("menu"));
        // A frame name typed in, and not taken from the list, becomes the map's default target
        // unchanged.
        wizard.cboFrame->setEditText(QStringLiteral("main"));
        wizard.Next();
        wizard.Next();
    });
    window->MenuClick(AreawrightCmd::Wizard);
    EXPECT_EQ(window->Panel()->GraphicFilename(), picture);
    EXPECT_EQ(window->Panel()->Map().MapName, "menu");
    EXPECT_EQ(window->Panel()->Map().DefaultTarget, "main");
    // The map grid's first value shows the new map's name.
    EXPECT_EQ(window->MapGrid()->value(0), QStringLiteral("menu"));
}

} // namespace
