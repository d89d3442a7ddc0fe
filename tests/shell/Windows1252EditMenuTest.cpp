// The Edit menu on a windows-1252 page: Copy hands other programs the characters the bytes stand
// for, Paste stores them as the page's bytes, Undo takes the paste back, Save writes the bytes.
#include "shell/MainWindowFixture.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"

#include <QApplication>
#include <QClipboard>

TEST_F(MainWindowTest, EditMenuCopyPasteAndUndoOnAWindows1252Page)
{
    const QByteArray page = "<p>\x93q\x94 \x80"
                            "5 \x81\x8d\x8f\x90\x9d</p>\r\n";
    const QString western = home.write("site/western.htm", page);
    openWindow({western});
    TSynMemo *editor = Workspace()->SynEditor();
    editor->SetSelStart(4);
    editor->SetSelLength(6);
    item("miCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\u201cq\u201d \u20ac5"));

    editor->SetSelStart(1);
    item("miPaste")->trigger();
    const QByteArray pasted = "\x93q\x94 \x80" "5" + page;
    EXPECT_EQ(Workspace()->StoredText(*GetDocumentRec(-1)), pasted);
    item("miUndo")->trigger();
    EXPECT_EQ(Workspace()->StoredText(*GetDocumentRec(-1)), page);
    item("miRedo")->trigger();
    item("miSave")->trigger();
    EXPECT_EQ(home.read("site/western.htm"), pasted);
}
