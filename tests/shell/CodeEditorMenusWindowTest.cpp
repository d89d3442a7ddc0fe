// The code editor's commands on a page opened in the real window, clicked in the menus where a user
// finds them, checked in the bytes File > Save writes.
#include "MainWindowFixture.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "markup/stylesheet/CSSWizardForm.h"
#include "markup/stylesheet/StylePromptForm.h"
#include "support/DialogRunner.h"

#include <QComboBox>
#include <QLineEdit>

// Every opened page lives in a document of its own tab: Indent and Un-Indent shift the caret's line
// there by the editor's step in spaces, and the saved file keeps its CR LF line ends.
TEST_F(MainWindowTest, EditMenuIndentShiftsTheCaretsLineOfAnOpenedPage)
{
    const QString page = home.write("site/lines.html", "<ul>\r\n<li>one</li>\r\n</ul>\r\n");
    openWindow({page});
    TSynMemo *editor = Workspace()->SynEditor();
    editor->SetCaretPos(QPoint(2, 1));

    clickMenuPath({"mnuEdit", "miIndent"});
    clickMenuPath({"mnuFile", "miSave"});
    EXPECT_EQ(home.read("site/lines.html"), QByteArray("<ul>\r\n    <li>one</li>\r\n</ul>\r\n"));

    clickMenuPath({"mnuEdit", "miOutdent"});
    clickMenuPath({"mnuFile", "miSave"});
    EXPECT_EQ(home.read("site/lines.html"), QByteArray("<ul>\r\n<li>one</li>\r\n</ul>\r\n"));
}

// Insert > Style Sheet Wizard refuses a class name that cannot stand in a selector, with a word,
// and writes a typed value so that it cannot end the style block: the saved page holds one style
// element and no script.
TEST_F(MainWindowTest, StyleSheetWizardRefusesANameThatIsNoSelectorAndKeepsTheStyleBlockWhole)
{
    const QByteArray head = "<html>\r\n<head>\r\n<title>t</title>\r\n";
    const QByteArray rest = "</head>\r\n<body>x</body>\r\n</html>\r\n";
    const QString page = home.write("site/style.html", head + rest);
    openWindow({page});
    bool stillOpen = false;
    WhenModal<TfrmStylePrompt>([&](TfrmStylePrompt &prompt) {
        WhenModal<TfrmCSSWizard>([](TfrmCSSWizard &wizard) {
            wizard.cboFontGeneric->setEditText(QStringLiteral("x</style><script>alert(2)</script>"));
            wizard.okButton()->click();
        });
        prompt.txtClass->setText(QStringLiteral("note</style><script>alert(1)</script>"));
        prompt.okButton()->click();
        stillOpen = prompt.isVisible();
        if (!stillOpen)
            return;
        prompt.txtClass->setText(QStringLiteral("note"));
        prompt.okButton()->click();
    });
    clickMenuPath({"mnuInsert", "miStyleSheetItems", "miStyleSheetWizard"});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("\"note</style><script>alert(1)</script>\" cannot be the name of a class. A "
                                         "class name is made of letters, digits, hyphens and underscores and does "
                                         "not begin with a digit.")});
    clickMenuPath({"mnuFile", "miSave"});
    EXPECT_EQ(home.read("site/style.html").toStdString(),
              (head + "<style type=\"text/css\">\r\n<!--\r\n  .note{font-family: x<\\/style><script>alert(2)<\\/script>;}"
                      "\r\n-->\r\n</style>\r\n" + rest)
                  .toStdString());
}
