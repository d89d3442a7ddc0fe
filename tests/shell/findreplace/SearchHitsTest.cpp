// Following the hits of Find... from the Search Results list: the first hit is shown at once,
// Find Next walks the rows (opening files that are not open), and a hit whose text has gone is
// said to be out of date.
#include "shell/MainWindowFixture.h"

#include "commands/CommandNumbers.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "shell/extras/ExtrasPanel.h"
#include "shell/findreplace/FindExForm.h"
#include "support/DialogRunner.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

struct Shown {
    QString file;
    int selStart;
    QByteArray selText;
    bool operator==(const Shown &) const = default;
};

void PrintTo(const Shown &s, std::ostream *os)
{
    *os << qPrintable(s.file) << " at " << s.selStart << " '" << s.selText.constData() << "'";
}

Shown Current()
{
    TSynMemo *editor = Workspace()->SynEditor();
    return {QFileInfo(GetDocumentRec(-1)->FileName).fileName(), editor->SelStart(), editor->SelText()};
}

} // namespace

TEST_F(MainWindowTest, SearchHitsAreFollowedIntoTheirDocuments)
{
    const QString a = home.write("site/a.htm", "\xc3\xa9 ab\nAB");
    home.write("site/b.htm", "x ab");
    openWindow({a});
    WhenModal<TfrmFindEx>([&](TfrmFindEx &d) {
        d.optInFolder->setChecked(true);
        d.txtFolder->setText(home.path("site"));
        d.txtFindText->setPlainText("ab");
        d.btnFind->click();
    });
    window->RunCommand(Cmd::Find);
    QTreeWidget *results = window->ExtrasPanel().lvSearchResults;
    ASSERT_EQ(results->topLevelItemCount(), 4);
    EXPECT_EQ(results->topLevelItem(1)->text(1), "7"); // characters, every line break counted as two

    // The editor counts bytes: the accented letter is two of them.
    QList<Shown> shown{Current()};
    for (int step = 0; step < 3; ++step) {
        window->RunCommand(Cmd::FindNext);
        shown.append(Current());
    }
    EXPECT_EQ(shown, (QList<Shown>{{"a.htm", 4, "ab"}, {"a.htm", 8, "AB"}, {"b.htm", 3, "ab"}, {"a.htm", 4, "ab"}}));
    EXPECT_EQ(Workspace()->Count(), 2);
    EXPECT_TRUE(prompts.texts().isEmpty()) << qPrintable(prompts.texts().join('\n'));

    // A double-click on a hit whose text was changed since.
    Workspace()->SynEditor()->SetSelText("zz");
    results->clearSelection();
    results->topLevelItem(0)->setSelected(true);
    emit results->itemDoubleClicked(results->topLevelItem(0), 0);
    EXPECT_EQ(prompts.texts(), QStringList{"Can't go to search result.\n\n"
                                           "The text in the document may have changed since the search was performed"});
}

// In an open windows-1252 page a typed euro sign and curly quote are found, and each hit selects
// its byte.
TEST_F(MainWindowTest, SearchHitsInAWindows1252PageSelectTheirBytes)
{
    const QString western = home.write("site/western.htm", "<p>\x93q\x94 \x80"
                                                           "5\r\n\x80"
                                                           "7</p>");
    openWindow({western});
    WhenModal<TfrmFindEx>([&](TfrmFindEx &d) {
        d.optCurrentDoc->setChecked(true);
        d.txtFindText->setPlainText(QStringLiteral("\u20ac"));
        d.btnFind->click();
    });
    item("miFind")->trigger();
    QTreeWidget *results = window->ExtrasPanel().lvSearchResults;
    ASSERT_EQ(results->topLevelItemCount(), 3); // the two hits and the summary
    QList<Shown> shown{Current()};
    window->RunCommand(Cmd::FindNext);
    shown.append(Current());
    // The selection as program text: the euro sign the byte stands for.
    EXPECT_EQ(shown, (QList<Shown>{{"western.htm", 8, "\u20ac"}, {"western.htm", 12, "\u20ac"}}));
    EXPECT_TRUE(prompts.texts().isEmpty()) << qPrintable(prompts.texts().join('\n'));
}
