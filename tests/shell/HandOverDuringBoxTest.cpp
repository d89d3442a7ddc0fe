// A later start hands a file over (through the real instance guard and its socket) while a box of
// the real main window is open: Insert > Link... on a word of the open document. The file opens
// only after the box has closed and its command has acted on the document it was opened for.
#include "MainWindowFixture.h"

#include "documents/DocumentRec.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "markup/link/LinkForm.h"
#include "platform/InstanceGuard.h"
#include "support/DialogRunner.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

TEST_F(MainWindowTest, AFileHandedOverWhileABoxIsOpenOpensAfterTheBoxHasActed)
{
    struct Case {
        const char *name;
        bool ok;
        QByteArray firstAfter; // the first document's text once the box has closed
    };
    const Case cases[] = {
        {"link inserted", true, "<p>one <a href=\"target.html\">word</a> here</p>"},
        {"box cancelled", false, "<p>one word here</p>"},
    };
    openWindow();
    TempTree files;
    const QString firstFile = files.write(QStringLiteral("site/first.html"), "<p>one word here</p>");
    const QString handedOver = files.write(QStringLiteral("site/handed.html"), "<p>handed over</p>");
    InstanceGuard guard(files.path(QStringLiteral("instance")));
    ASSERT_EQ(guard.Start({}, files.path()), InstanceGuard::Outcome::FirstInstance) << guard.ErrorText().toStdString();
    // What the window holds when the hand-over is acted upon.
    bool boxOpenAtHandOver = false;
    QByteArray firstAtHandOver;
    guard.SetInstanceCallback([&](const QStringList &strings) {
        boxOpenAtHandOver = QApplication::activeModalWidget() != nullptr;
        firstAtHandOver = GetDocumentTextByIndex(0);
        window->HandleInstanceMessage(strings);
    });

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DocumentCloseAll());
        boxOpenAtHandOver = true;
        firstAtHandOver.clear();
        ASSERT_TRUE(DocumentOpen(firstFile));
        window->SynEditor->SetSelStart(8); // 1-based
        window->SynEditor->SetSelLength(4);
        ASSERT_EQ(window->SynEditor->SelText(), QByteArray("word"));

        int documentsInTheBox = -1;
        qsizetype waitingInTheBox = -1;
        WhenModal<TfrmLink>([&](TfrmLink &link) {
            InstanceGuard later(files.path(QStringLiteral("instance")));
            EXPECT_EQ(later.Start({handedOver}, files.path()), InstanceGuard::Outcome::HandedOver)
                << later.ErrorText().toStdString();
            // The command line has come in and waits for the box.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !guard.InstanceMessageText().isEmpty(); }, 10000));
            documentsInTheBox = window->Documents()->Count();
            waitingInTheBox = guard.InstanceMessageText().size();
            link.cboURL->setEditText(QStringLiteral("target.html"));
            c.ok ? link.okButton()->click() : link.cancelButton()->click();
        });
        ASSERT_TRUE(enabled("miLink"));
        item("miLink")->trigger();

        EXPECT_EQ(documentsInTheBox, 1);
        EXPECT_EQ(waitingInTheBox, 1);
        // The handed-over file opens once the box has closed and acted on the document it was
        // opened for; it opens as it is.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->Documents()->Count() == 2; }, 10000));
        EXPECT_FALSE(boxOpenAtHandOver);
        EXPECT_EQ(firstAtHandOver, c.firstAfter);
        EXPECT_EQ(GetDocumentRec(-1)->FileName, handedOver);
        EXPECT_EQ(DocumentGetText(), QByteArray("<p>handed over</p>"));
        EXPECT_EQ(GetDocumentTextByIndex(0), c.firstAfter);
        EXPECT_TRUE(guard.InstanceMessageText().isEmpty());
    }
    guard.SetInstanceCallback(nullptr);
}
