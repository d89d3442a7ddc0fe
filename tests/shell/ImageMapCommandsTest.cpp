// Image Map... runs the image-map editor and puts the map it hands back into the active document.
#include "MainWindowFixture.h"

#include "support/DialogRunner.h"

#include "commands/CommandNumbers.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "imagemap/AreawrightPanel.h"
#include "imagemap/window/AreawrightCommands.h"
#include "imagemap/window/AreawrightMainForm.h"
#include "imagemap/window/AreawrightSettings.h"

#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// A plain white picture to draw a map on, in the folder; empty when it could not be written.
QString imageMapCommandsPicture(const QTemporaryDir &folder)
{
    const QString picture = folder.filePath(QStringLiteral("nav.png"));
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image.save(picture) ? picture : QString();
}

} // namespace

TEST_F(MainWindowTest, TheImageMapEditorsMapGoesIntoTheActiveDocument)
{
    QTemporaryDir folder;
    const QString picture = imageMapCommandsPicture(folder);
    ASSERT_FALSE(picture.isEmpty());
    const TAreawrightSettings saved = AreaSettings();
    AreaSettings().ShowWizardOnStart = false;

    openWindow();
    window->RunCommand(Cmd::NewBlank);
    ASSERT_TRUE(HasOpenDocuments());
    window->UpdateCommandStates();
    EXPECT_TRUE(enabled("miImageMap"));
    int shown = 0;
    WhenModal<TfrmAreawrightMain>([&](TfrmAreawrightMain &editor) {
        ++shown;
        ASSERT_TRUE(editor.OpenImageForNewMap(picture));
        editor.Panel()->Map().AddRectArea(2, 3, 30, 20, {"", "home.html", "", "Home", ""});
        editor.MenuClick(AreawrightCmd::InsertToEditor); // the save question is answered No
    });
    window->RunCommand(Cmd::ImageMap);
    AreaSettings() = saved;
    EXPECT_EQ(shown, 1);
    const QByteArray text = DocumentGetText();
    EXPECT_TRUE(text.contains("<area shape=\"rect\" coords=\"2,3,30,20\" href=\"home.html\"")) << text.constData();
    EXPECT_TRUE(text.contains("src=\"file://" + picture.toUtf8() + "\"")) << text.constData();
}

// Started from the Tools menu's launcher with no document open, "Insert Into HTML Editor" puts the
// map into a new page instead of dropping it.
TEST_F(MainWindowTest, WithoutADocumentTheImageMapEditorsMapGoesIntoANewPage)
{
    QTemporaryDir folder;
    const QString picture = imageMapCommandsPicture(folder);
    ASSERT_FALSE(picture.isEmpty());
    const TAreawrightSettings saved = AreaSettings();
    AreaSettings().ShowWizardOnStart = false;

    openWindow();
    ASSERT_FALSE(HasOpenDocuments());
    window->UpdateCommandStates();
    QMenu *software = window->Bars()->Menu(QStringLiteral("miWebsiteSoftware"));
    ASSERT_TRUE(software);
    QAction *launcher = item("miLauncher20635");
    ASSERT_TRUE(software->actions().contains(launcher));
    ASSERT_TRUE(launcher->isEnabled());
    WhenModal<TfrmAreawrightMain>([&](TfrmAreawrightMain &editor) {
        ASSERT_TRUE(editor.OpenImageForNewMap(picture));
        editor.Panel()->Map().AddRectArea(2, 3, 30, 20, {"", "home.html", "", "Home", ""});
        editor.Action(AreawrightCmd::InsertToEditor)->trigger(); // the save question is answered No
    });
    launcher->trigger();
    AreaSettings() = saved;
    ASSERT_TRUE(HasOpenDocuments());
    const QByteArray text = DocumentGetText();
    const qsizetype area = text.indexOf("<area shape=\"rect\" coords=\"2,3,30,20\" href=\"home.html\"");
    EXPECT_GT(area, text.indexOf("<body>")) << text.constData();
    EXPECT_LT(area, text.indexOf("</body>")) << text.constData();
    EXPECT_TRUE(text.contains("src=\"file://" + picture.toUtf8() + "\"")) << text.constData();
    // The new page holds the map only until it is saved: closing it asks first.
    EXPECT_TRUE(DocumentIsModified(-1));
}
