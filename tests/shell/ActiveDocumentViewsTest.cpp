// Whatever makes another document active while a page is in the Visual Editor, the window shows
// the active document's own page or its code view, what is typed goes into the document whose tab
// is active, and every document keeps its own bytes: its line ends and encoding, with only the
// typed text added.
#include "ActiveDocumentMachine.h"
#include "VisualWindowFixture.h"

#include "documents/DocumentRec.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"

namespace {

class ActiveDocumentViewsTest : public VisualWindowFixture
{
protected:
    void clickDocument(int index)
    {
        QTabBar *tabs = window->Documents()->TabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        ASSERT_EQ(window->Documents()->ActiveIndex(), index);
    }

    // Typed where the user would type: into the page when the Visual Editor shows, else into the
    // code view; until the view shows it.
    void typeIntoShownView(const QString &text)
    {
        if (window->pcEditor->currentIndex() == WorkspaceHost::VisualPage) {
            visual = window->VisualEditor;
            focusPage();
            ASSERT_EQ(evaluate(QStringLiteral("(() => { const r = document.createRange(); "
                                              "r.selectNodeContents(document.body); r.collapse(false); "
                                              "getSelection().removeAllRanges(); getSelection().addRange(r); "
                                              "return 'yes'; })()")),
                      QStringLiteral("yes"));
            QTest::keyClicks(visual->View()->InputWidget(), text);
            ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(text); }, 10000));
        } else {
            QTest::keyClicks(window->SynEditor->Editor(), text);
            ASSERT_TRUE(window->SynEditor->Text().contains(text.toLatin1()));
        }
    }
};

// A green page in the Visual Editor, then File > New Blank Page: the new page is on show under its
// tab (not the green one), the typed text goes into it, and the green page's file is saved as it
// was.
TEST_F(ActiveDocumentViewsTest, NewBlankPageFromTheVisualViewShowsTheNewPageAndTakesTheTyping)
{
    const QByteArray green = "<html>\r\n<body style=\"background-color: #00ff00\">\r\n<p>green page</p>\r\n"
                             "</body>\r\n</html>\r\n";
    openInVisualView(green);
    ASSERT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).backgroundColor")),
              QStringLiteral("rgb(0, 255, 0)"));

    clickMenuPath({"mnuFile", "miNewBlank"});
    ASSERT_EQ(window->Documents()->Count(), 2);
    EXPECT_EQ(window->Documents()->TabCaption(window->Documents()->ActiveIndex()), QStringLiteral("Untitled1.html"));
    if (window->pcEditor->currentIndex() == WorkspaceHost::VisualPage)
        EXPECT_NE(evaluate(QStringLiteral("getComputedStyle(document.body).backgroundColor")),
                  QStringLiteral("rgb(0, 255, 0)"));
    else
        EXPECT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);

    typeIntoShownView(QStringLiteral("typed words"));
    EXPECT_TRUE(GetDocumentTextByIndex(1).contains("typed words"));
    EXPECT_FALSE(GetDocumentTextByIndex(0).contains("typed words"));
    EXPECT_FALSE(DocumentIsModified(0));

    clickDocument(0);
    clickMenuItem("mnuFile", "miSave");
    EXPECT_EQ(files.read(QStringLiteral("site/page.html")), green);
}

// The two files of the walk with their own line ends, edited in turn in the visual view: each
// comes back with only the typed text added, the LF one (with a line break in a pre) too; typed
// into the first paragraph at the walk's typing place.
TEST_F(ActiveDocumentViewsTest, TwoDocumentsEditedInTurnInTheVisualViewKeepTheirOwnLineEnds)
{
    const auto pool = ActiveDocumentMachine::Pool();
    const QByteArray lfA = pool[0].bytes;
    const QByteArray crB = pool[1].bytes;
    ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/lfA.html"), lfA)));
    ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/crB.html"), crB)));
    using Machine = ActiveDocumentMachine;
    const auto typeAfterAlpha = [this](const QByteArray &token) {
        Machine::TypeInVisual(*window, token);
        visual = window->VisualEditor;
        ASSERT_TRUE(pageText().contains(QLatin1String("al" + token)));
    };
    clickPage(WorkspaceHost::VisualPage); // crB
    clickDocument(0);
    clickPage(WorkspaceHost::VisualPage); // lfA
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    typeAfterAlpha("T1");
    clickDocument(1);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    typeAfterAlpha("L1");
    clickDocument(0);
    clickDocument(1);
    clickPage(WorkspaceHost::CodePage);
    clickMenuItem("mnuFile", "miSave");
    clickDocument(0);
    clickPage(WorkspaceHost::CodePage);
    clickMenuItem("mnuFile", "miSave");

    const auto typed = [](QByteArray bytes, const QByteArray &token) {
        return Machine::shown(bytes.insert(Machine::TypingPlace(bytes), token)).toStdString();
    };
    EXPECT_EQ(Machine::shown(files.read(QStringLiteral("site/lfA.html"))).toStdString(), typed(lfA, "T1"));
    EXPECT_EQ(Machine::shown(files.read(QStringLiteral("site/crB.html"))).toStdString(), typed(crB, "L1"));
}

// A CR LF page with lone LFs inside the paragraph typed into, and in a paragraph left alone: saved
// after typing in the visual view, each line end is the one it had.
TEST_F(ActiveDocumentViewsTest, LoneLineFeedsOfACrLfPageStayWhereTheUserTyped)
{
    using Machine = ActiveDocumentMachine;
    const QByteArray mixed = Machine::Pool()[2].bytes;
    ASSERT_TRUE(mixed.contains("<p>alpha\nbeta\r\ngamma\ndelta</p>"));
    openInVisualView(mixed);
    Machine::TypeInVisual(*window, "T1");
    codeViewText();
    clickMenuItem("mnuFile", "miSave");
    QByteArray expected = mixed;
    expected.insert(Machine::TypingPlace(expected), "T1");
    EXPECT_EQ(Machine::shown(files.read(QStringLiteral("site/page.html"))).toStdString(),
              Machine::shown(expected).toStdString());
}

// A page in the visual editor closed from the File menu: its page does not stay on show, whether
// the document now active was left in the code view or in the visual view, and what is typed next
// goes into that document.
TEST_F(ActiveDocumentViewsTest, ClosingTheVisualPageShowsTheNextDocumentsOwnView)
{
    const QByteArray other = "<html>\r\n<body>\r\n<p>other page</p>\r\n</body>\r\n</html>\r\n";
    for (const int otherView : {int(WorkspaceHost::CodePage), int(WorkspaceHost::VisualPage)}) {
        SCOPED_TRACE(otherView == WorkspaceHost::CodePage ? "other in the code view" : "other in the visual view");
        ASSERT_TRUE(DocumentCloseAll());
        ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/other.html"), other)));
        clickPage(otherView);
        openInVisualView("<html>\r\n<body>\r\n<p>closing page</p>\r\n</body>\r\n</html>\r\n");
        clickMenuItem("mnuFile", "miClose");
        ASSERT_EQ(window->Documents()->Count(), 1);
        ASSERT_EQ(window->pcEditor->currentIndex(), otherView);
        if (otherView == WorkspaceHost::VisualPage)
            EXPECT_EQ(pageText().trimmed(), QStringLiteral("other page"));
        typeIntoShownView(QStringLiteral("after close"));
        EXPECT_TRUE(GetDocumentTextByIndex(0).contains("after close"));
    }
}

// The random walk (ActiveDocumentMachine.h) with new documents opening in the code view and in the
// visual view; a fault it found once stays here as its seed.
TEST_F(ActiveDocumentViewsTest, ARandomWalkOverDocumentsKeepsEachPageAndEachFile)
{
    struct Row {
        const char *name;
        quint32 seed;
        int steps;
        bool startInVisual;
    };
    const Row rows[] = {
        {"new documents in the code view", 11, 150, false},
        {"new documents in the visual view", 23, 150, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(DocumentCloseAll());
        Globals().StartInDesignMode = row.startInVisual;
        TempTree folder;
        ActiveDocumentMachine machine(*window, folder.path());
        const QString fault = machine.Run(row.seed, row.steps);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

} // namespace
