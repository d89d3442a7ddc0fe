/*
 * Tests the document properties dialog TfrmDocProps and the report windows TfrmDocWeight and
 * TfrmDocDep against files written into a temporary user folder. The edit tests install a
 * WhenModal handler that checks and edits the dialog when it is shown. They then call
 * EditDocumentProperties or EditPageProperties and check the rewritten page or values. The
 * background test drives the dialog directly through loadPage, choosePicture and backgroundValue.
 * PromptRecorder captures message boxes so their texts can be compared.
 */
#include "shell/docprops/DocPropForm.h"
#include "shell/docprops/DocReportForms.h"

#include "platform/ColorPickerButton.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class DocPropForms : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // The trailing slash makes the working folder a prefix for file names, and the first test
        // expects a chosen picture to be copied here.
        Globals().WorkingFolder = tree.makeDir("Working") + QLatin1Char('/');
    }
};

TEST_F(DocPropForms, EditsTitleColoursAndBackgroundOfThePageText)
{
    const QString file = tree.write("site/page.html", "");
    const QString picture = tree.write("site/img/new.gif", "GIF");
    QByteArray page = "<html><head><TITLE>Old\r\nTitle</TITLE></head>\r\n"
                      "<body bgcolor=red text=\"#00FF00\" background=\"old.gif\" onload='go(\"x\")'>\r\n</body></html>";
    WhenModal<TfrmDocProps>([&](TfrmDocProps &d) {
        // The line break inside the title is dropped, so "Old\r\nTitle" shows as "OldTitle".
        EXPECT_EQ(d.txtTitle->text(), "OldTitle");
        EXPECT_EQ(d.cpbBackground->color(), QColor(0xFF, 0, 0));
        EXPECT_EQ(d.cpbText->color(), QColor(0, 0xFF, 0));
        // The page has no vlink, so the visited colour starts at FF00FF, and that value is written
        // into the body tag on OK.
        EXPECT_EQ(d.cpbVisited->color(), QColor(0xFF, 0, 0xFF));
        EXPECT_EQ(d.txtImage->text(), "old.gif");
        d.txtTitle->setText(QStringLiteral("New"));
        d.cpbLink->chooseColor(QColor(0x11, 0x22, 0x33));
        d.choosePicture(picture);
        d.okButton()->click();
    });
    // The expected result shows the title tag lower-cased and the colour name red rewritten as
    // quoted hex. It also shows the background made relative to the page folder, the onload
    // attribute kept with its quotes, and link and vlink appended.
    ASSERT_TRUE(EditDocumentProperties(page, file));
    EXPECT_EQ(page, "<html><head><title>New</title></head>\r\n"
                    "<body bgcolor=\"#FF0000\" text=\"#00FF00\" background=\"img/new.gif\" onload='go(\"x\")' "
                    "link=\"#112233\" vlink=\"#FF00FF\">\r\n</body></html>");
    EXPECT_TRUE(tree.exists("Working/new.gif"));
}

TEST_F(DocPropForms, BackgroundResultByWhatTheUserDid)
{
    const QString named = tree.write("site/page.html", "");
    const QString untitled = QStringLiteral("Untitled3.html");
    const QString picture = tree.write("site/pics/b.gif", "GIF");
    const QByteArray page = "<body background=\"img/a.gif\">";
    // Typed is null to leave the field alone, and an empty string to clear it.
    const struct {
        const char *name;
        QString file;
        bool browse;
        QString typed; // null: leave the field as it stands
        QByteArray background;
    } cases[] = {
        {"unchanged", named, false, QString(), "img/a.gif"},
        {"unchanged, untitled page", untitled, false, QString(), "img/a.gif"},
        {"cleared", named, false, QStringLiteral(""), ""},
        {"typed another name", named, false, QStringLiteral("c.gif"), "c.gif"},
        {"browsed", named, true, QString(), "pics/b.gif"},
        {"browsed, untitled page", untitled, true, QString(), picture.toUtf8()},
        {"browsed, then typed over", named, true, QStringLiteral("d.gif"), "d.gif"},
    };
    // A named page gets a background relative to its folder, e.g. pics/b.gif. An untitled page has
    // no folder, so it gets the full path. Typing after browsing wins.
    for (const auto &c : cases) {
        // A fresh dialog for each case keeps one case's choice from carrying into the next.
        TfrmDocProps d;
        d.loadPage(page, c.file);
        if (c.browse)
            d.choosePicture(picture);
        if (!c.typed.isNull())
            d.txtImage->setText(c.typed);
        EXPECT_EQ(d.backgroundValue(), c.background) << c.name;
    }
}

// Without a body tag the title is still replaced, the rest of the page is left as it was, and one
// prompt reports it.
TEST_F(DocPropForms, PageWithoutBodyKeepsItsBodyAndSaysSo)
{
    PromptRecorder prompts;
    QByteArray page = "<title>A</title><p>text";
    WhenModal<TfrmDocProps>([](TfrmDocProps &d) {
        d.txtTitle->setText(QStringLiteral("B"));
        d.okButton()->click();
    });
    ASSERT_TRUE(EditDocumentProperties(page, QStringLiteral("Untitled1.html")));
    EXPECT_EQ(page, "<title>B</title><p>text");
    EXPECT_EQ(prompts.texts(), QStringList{"Can't find original Body tag to replace"});
}

TEST_F(DocPropForms, ValuesWayReadsNamesAndGivesHexBack)
{
    const QString file = tree.write("site/page.html", "");
    // The colours come in as names or hex and go back as hex: navy reads as 000080, and junk reads
    // as black and comes back #000000.
    QByteArray bg = "navy", text = "junk", link = "#00FF00", vlink = "#ABCDEF", title = "T", background = "";
    WhenModal<TfrmDocProps>([&](TfrmDocProps &d) {
        EXPECT_EQ(d.cpbBackground->color(), QColor(0, 0, 0x80));
        EXPECT_EQ(d.cpbText->color(), QColor(0, 0, 0));
        // The picture is never written to disk, yet its path still comes back relative to the page
        // folder.
        d.choosePicture(tree.path("site/pics/x.gif"));
        d.okButton()->click();
    });
    ASSERT_TRUE(EditPageProperties(file, bg, text, link, vlink, title, background));
    EXPECT_EQ(bg + text + link + vlink, "#000080#000000#00FF00#ABCDEF");
    EXPECT_EQ(title, "T");
    EXPECT_EQ(background, "pics/x.gif");
}

TEST_F(DocPropForms, ReportWindowsShowTheFiguresAndCopyTheList)
{
    // 1536 bytes is 1536 / 1024 = 1.5 KB, the figure both the image row and the dependency total
    // show.
    tree.write("site/a.gif", QByteArray(1536, 'a'));
    const QString page = tree.write("site/p.html",
                                    QByteArray("<body><img src=\"a.gif\"><a href=\"q.html\">q</a></body>"));
    TfrmDocWeight weight;
    weight.Calculate(page);
    ASSERT_EQ(weight.lvResults->topLevelItemCount(), 1);
    EXPECT_EQ(weight.lvResults->topLevelItem(0)->text(1), "1.5 KB");
    EXPECT_EQ(weight.txtDeps->text(), "1.5 KB");

    TfrmDocDep dependencies;
    dependencies.BuildTree(page);
    // The third top-level branch holds the linked page under its full path.
    ASSERT_EQ(dependencies.tvDeps->topLevelItemCount(), 3);
    EXPECT_EQ(dependencies.tvDeps->topLevelItem(2)->child(0)->text(0), tree.path("site/q.html"));
    dependencies.btnCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dependencies.reportText());
    EXPECT_TRUE(dependencies.reportText().startsWith("Document Dependencies for " + page + "\r\n\r\n"));

    PromptRecorder prompts;
    TfrmDocWeight missing;
    // A page that does not exist gives an error prompt and leaves the total at 0.0 KB.
    missing.Calculate(tree.path("site/none.html"));
    EXPECT_EQ(prompts.texts(), QStringList{"An error occurred while getting dependencies!"});
    EXPECT_EQ(missing.txtTotal->text(), "0.0 KB");
}

} // namespace
