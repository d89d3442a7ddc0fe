// The frame designer from the Tools menu of the running window: shown and enabled while the code
// editor shows a page, and its frameset goes in at the caret.
#include "MainWindowFixture.h"

#include "support/DialogRunner.h"

#include "commands/CommandNumbers.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "markup/frames/FrameDesForm.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

TEST_F(MainWindowTest, TheFrameDesignerPutsItsFramesetIntoThePage)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    ASSERT_TRUE(HasOpenDocuments());
    window->UpdateCommandStates();
    EXPECT_TRUE(enabled("miFrameDesigner"));
    EXPECT_TRUE(item("miFrameDesigner")->isVisible());
    const QByteArray before = DocumentGetText();

    WhenModal<TfrmFrameDes>([](TfrmFrameDes &designer) {
        designer.cboFrameStyle->setCurrentIndex(5);
        designer.okButton()->click();
    });
    window->RunCommand(Cmd::FrameDesigner);
    const QByteArray after = DocumentGetText();
    EXPECT_TRUE(after.contains("<frameset cols=\"50%,*\" border=\"0\">\r\n    <frame name=\"\" src=\"\" "))
        << after.constData();
    // Taking the frameset out again gives the page as it was.
    const qsizetype start = after.indexOf("<!-- Frames are to be placed");
    const qsizetype end = after.indexOf("</frameset>\r\n") + qsizetype(strlen("</frameset>\r\n"));
    ASSERT_GE(start, 0);
    EXPECT_EQ(after.left(start) + after.mid(end), before);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();
}
