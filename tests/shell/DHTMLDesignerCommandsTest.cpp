// The two DHTML designers from the Insert menu of the running window: the menu designer's script
// goes in front of the caret, the window designer opens beside the window and closes with it.
#include "MainWindowFixture.h"

#include "support/DialogRunner.h"

#include "commands/CommandNumbers.h"
#include "common/IniUnit.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "markup/dhtml/DHTMLMenuForm.h"
#include "markup/dhtml/DHTMLWindowForm.h"

#include <QApplication>
#include <QPointer>
#include <QTreeWidget>

TEST_F(MainWindowTest, TheDHTMLMenuDesignerInsertsItsScriptAndTheWindowDesignerRunsBeside)
{
    // This is written to the ini before the window opens; the check at 398 then expects that no
    // prompt was shown while the menu designer ran.
    Ini_Unit::IniWriteInteger(Globals().IniPath, QStringLiteral("Prompts"), QStringLiteral("DHTMLMenuNote"), 1);
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    ASSERT_TRUE(HasOpenDocuments());
    // Command states are refreshed after the new document appears, so the enabled checks see the
    // current document.
    window->UpdateCommandStates();
    EXPECT_TRUE(enabled("miDHTMLMenuDesigner"));
    EXPECT_TRUE(enabled("miDHTMLWindowDesigner"));
    const QByteArray before = DocumentGetText();

    // The handler is registered before the command runs, because the designer opens modally inside
    // RunCommand.
    WhenModal<TfrmDHTMLMenu>([](TfrmDHTMLMenu &designer) {
        designer.addRootItem();
        designer.okClicked();
    });
    window->RunCommand(Cmd::DHTMLMenuDesigner);
    const QByteArray after = DocumentGetText();
    // The inserted line holds the values of the single root item that addRootItem created.
    EXPECT_TRUE(after.contains("\r\nMenu1=new Array(\"Untitled1\",\"http://\",\"\",0,20,80);\r\n"));
    EXPECT_TRUE(after.contains("</script>"));
    EXPECT_EQ(after.size() > before.size(), true);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();

    window->RunCommand(Cmd::DHTMLWindowDesigner);
    // A QPointer becomes null when the designer is destroyed, which is how the wait at 409 sees
    // that it closes with the window.
    QPointer<TfrmDwindow> designer;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TfrmDwindow *>(w); d && d->isVisible())
            designer = d;
    ASSERT_TRUE(designer);
    // The designer has no parent widget, so it is a top-level window beside the main window rather
    // than inside it.
    EXPECT_EQ(designer->parentWidget(), nullptr);
    EXPECT_EQ(DocumentGetText(), after) << "the window designer inserts nothing";
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return designer.isNull(); }, 10000));
}
