// A character from the Characters page goes into the page as the reference the code view writes
// for it, in the visual view too and in a page of any charset: a double-click on its row in the
// side panel, then File > Save. The rest of the page keeps its bytes, the same character written
// as itself elsewhere stays so, and another page edited after it is written as before.
#include "VisualWindowFixture.h"

#include "shell/sidepanel/CharactersPage.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/SidePanel.h"
#include "support/ItemClicks.h"

namespace {

class VisualCharacterReferencesWindowTest : public VisualWindowFixture
{
protected:
    // The Characters page from the View menu, and a double-click on the row of Reference, until
    // the page shows one more Character.
    void insertFromCharactersPage(const QString &reference, const QString &character)
    {
        clickMenuItem("mnuView", "miSpecialCharsTab");
        TPanelTree *list = window->pnlSidePanel->Characters()->lvSpecChars;
        QTreeWidgetItem *row = nullptr;
        for (int index = 0; index < list->topLevelItemCount() && !row; ++index)
            if (list->topLevelItem(index)->text(0) == reference)
                row = list->topLevelItem(index);
        ASSERT_TRUE(row) << reference.toStdString();
        const qsizetype before = pageText().count(character);
        DoubleClickRow(list, row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().count(character) == before + 1; }, 10000))
            << pageText().toStdString();
    }

    // Undo and Redo from the Edit menu, each seen in the page's count of Character.
    void undoAndRedo(const QString &character)
    {
        const qsizetype count = pageText().count(character);
        clickMenuItem("mnuEdit", "miUndo");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().count(character) == count - 1; }, 10000));
        clickMenuItem("mnuEdit", "miRedo");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().count(character) == count; }, 10000));
    }

    // Text typed with the real keys just after Word.
    void typeAfter(const QString &word, const QString &text)
    {
        focusPage();
        caretAfter(word);
        QTest::keyClicks(visual->View()->InputWidget(), text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(word + text); }, 10000))
            << pageText().toStdString();
    }
};

QByteArray onceReplaced(QByteArray page, const QByteArray &before, const QByteArray &after)
{
    EXPECT_EQ(page.count(before), 1) << before.toStdString();
    return page.replace(before, after);
}

} // namespace

// Inserted, undone and redone, then through the code view and back, with a word typed beside it:
// the saved page holds the reference where the row put the character, and every other byte as
// written, the same character written as itself in the same paragraph included.
TEST_F(VisualCharacterReferencesWindowTest, ACharacterFromTheCharactersPageIsSavedAsItsReferenceInEveryCharset)
{
    struct Row {
        const char *name;
        QByteArray meta;      // in the head
        QByteArray character; // the character as the page's bytes write it
        QString reference;
        QString shown;
    };
    const Row rows[] = {
        {"a page without a charset", "", "\xE2\x82\xAC", QStringLiteral("&euro;"), QStringLiteral("\u20AC")},
        {"a windows-1252 page", "<meta charset=\"windows-1252\">\r\n", "\x80", QStringLiteral("&euro;"),
         QStringLiteral("\u20AC")},
        {"a UTF-8 page with its charset", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n",
         "\xE2\x82\xAC", QStringLiteral("&euro;"), QStringLiteral("\u20AC")},
        {"a numeric reference in a windows-1252 page", "<meta charset=\"windows-1252\">\r\n", "\x97",
         QStringLiteral("&#151;"), QStringLiteral("\u2014")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray page = "<html>\r\n<head>\r\n" + row.meta + "<title>Prices</title>\r\n</head>\r\n<body>\r\n"
                                "<p>Alpha costs 5 " + row.character + " today.</p>\r\n"
                                "<p>Second " + row.character + " &copy; line.</p>\r\n</body>\r\n</html>\r\n";
        openInVisualView(page);
        caretAfter(QStringLiteral("Alpha"));
        insertFromCharactersPage(row.reference, row.shown);
        undoAndRedo(row.shown);
        const QByteArray inserted = onceReplaced(page, "<p>Alpha costs", "<p>Alpha" + row.reference.toLatin1() + " costs");
        EXPECT_EQ(codeViewText().toStdString(), inserted.toStdString());
        clickPage(WorkspaceHost::VisualPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(QStringLiteral("Alpha") + row.shown); }, 10000));
        typeAfter(QStringLiteral("today"), QStringLiteral("X"));
        EXPECT_EQ(savedBytes().toStdString(), onceReplaced(inserted, "today.", "todayX.").toStdString());
        TearDown();
        SetUp();
    }
}

// The reference is the rule of the page it was given in: a character pasted from the clipboard
// into another page edited after it is written as that page writes it, as itself.
TEST_F(VisualCharacterReferencesWindowTest, AnotherPageEditedAfterItKeepsItsOwnSpelling)
{
    const QByteArray first = "<html><body>\r\n<p>Alpha</p>\r\n</body></html>\r\n";
    const QByteArray second = "<html><body>\r\n<p>one</p>\r\n</body></html>\r\n";
    openInVisualView(first);
    caretAfter(QStringLiteral("Alpha"));
    insertFromCharactersPage(QStringLiteral("&euro;"), QStringLiteral("\u20AC"));
    EXPECT_EQ(savedBytes().toStdString(), "<html><body>\r\n<p>Alpha&euro;</p>\r\n</body></html>\r\n");

    ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/other.html"), second)));
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(QStringLiteral("one")); }, 10000));
    QGuiApplication::clipboard()->setText(QStringLiteral("\u20AC"));
    ASSERT_TRUE(clipboardHolds(QStringLiteral("\u20AC")));
    caretAfter(QStringLiteral("one"));
    clickMenuItem("mnuEdit", "miPaste");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(QStringLiteral("one\u20AC")); }, 10000));
    EXPECT_EQ(savedBytes(QStringLiteral("site/other.html")).toStdString(),
              "<html><body>\r\n<p>one\xE2\x82\xAC</p>\r\n</body></html>\r\n");
}
