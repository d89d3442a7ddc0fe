// The code editor's commands on a page opened in the real window, clicked in the menus where a user
// finds them, checked in the bytes File > Save writes.
#include "MainWindowFixture.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"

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
