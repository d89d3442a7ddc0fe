/*
 * Checks the TfrmFindEx dialog: which search scopes it offers, and how a search hands back
 * "path?position" hits through Results(). A run can cover the current document, all open documents
 * or a folder, and a successful one accepts the dialog. The tests also cover the messages the
 * dialog raises, how Stop ends a folder run, and where the progress display sits. Open documents
 * come from the DocumentSource callback given to the constructor. PromptRecorder collects the
 * message texts the dialog shows.
 */
#include "shell/findreplace/FindExForm.h"
#include "shell/findreplace/FindWhereGroup.h"
#include "shell/findreplace/FolderRunProgress.h"
#include "support/TableRows.h"

#include "support/PromptRecorder.h"
#include "support/TempTree.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The source is asked with allOpen. Only the current page is returned unless every open document
// is wanted.
TfrmFindEx::DocumentSource TwoDocuments()
{
    return [](bool allOpen) {
        QList<FindExDocument> documents{{"/site/page.htm", "abcab"}};
        if (allOpen)
            documents.append(FindExDocument{"Untitled1.html", "x\nab"});
        return documents;
    };
}

} // namespace

TEST(FindExFormTest, DocumentScopesHandBackLabelledHits)
{
    struct Case {
        bool allOpen;
        QStringList hits;
    };
    const QList<Case> cases = {
        {false, {"/site/page.htm?1", "/site/page.htm?4"}},
        {true, {"/site/page.htm?1", "/site/page.htm?4", "Untitled1.html?4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        TfrmFindEx form(true, "/nowhere", TwoDocuments());
        // Find stays disabled until there is text to look for.
        EXPECT_FALSE(form.btnFind->isEnabled());
        // "AB" still finds "ab", because the search ignores case by default.
        form.txtFindText->setPlainText("AB");
        ASSERT_TRUE(form.btnFind->isEnabled());
        (c.allOpen ? form.optAllOpen : form.optCurrentDoc)->setChecked(true);
        form.btnFind->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.Results(), c.hits);
    }
}

TEST(FindExFormTest, WithoutDocumentsOnlyTheFolderIsSearched)
{
    TempTree tree;
    tree.write("a.htm", "one\r\ntwo");
    PromptRecorder prompts;
    // With false and no document source, only the folder scope is offered and it starts selected.
    TfrmFindEx form(false, tree.path("missing"), {});
    EXPECT_TRUE(form.optInFolder->isChecked());
    EXPECT_FALSE(form.optCurrentDoc->isEnabled());
    EXPECT_FALSE(form.optAllOpen->isEnabled());
    EXPECT_TRUE(form.txtFolder->isEnabled());

    form.txtFindText->setPlainText("two");
    form.btnFind->click();
    // A missing folder raises one message, leaves the dialog open and keeps Cancel available.
    EXPECT_EQ(prompts.texts(), QStringList{"Unable to locate the specified folder:\n\n" + tree.path("missing")});
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.btnCancel->isEnabled());

    prompts.clear();
    form.txtFolder->setText(tree.path());
    form.txtFindText->setPlainText("three");
    form.btnFind->click();
    // A search with no hits raises its own message and does not accept the dialog.
    EXPECT_EQ(prompts.texts(), QStringList{"Search Complete. No results found."});
    EXPECT_NE(form.result(), QDialog::Accepted);

    form.txtFindText->setPlainText("two");
    form.btnFind->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // In "one\r\ntwo", CR and LF take places 4 and 5, so "two" starts at 6.
    EXPECT_EQ(form.Results(), QStringList{tree.path("a.htm") + "?6"});
}

TEST(FindExFormTest, StopEndsAFolderSearchBetweenFilesWithTheHitsSoFar)
{
    TempTree tree;
    for (const char *name : {"a.htm", "b.htm", "c.htm", "d.htm"})
        tree.write(name, "ab");
    PromptRecorder prompts;
    TfrmFindEx form(false, tree.path(), {});
    form.txtFindText->setPlainText("ab");
    bool stopOffered = false;
    // This runs during the folder search as the file bar moves. It checks that Stop is offered,
    // Find is blocked and the progress is shown, then presses Stop after the second file.
    QObject::connect(form.progress->barFiles, &QProgressBar::valueChanged, &form, [&](int done) {
        stopOffered = form.btnStop->isEnabled() && !form.btnFind->isEnabled() && form.progress->isVisibleTo(&form);
        if (done == 2)
            form.btnStop->click();
    });
    form.btnFind->click();
    EXPECT_TRUE(stopOffered);
    // Only the hits of the first two files remain, and the dialog is still accepted with them.
    EXPECT_EQ(form.Results(), QStringList({tree.path("a.htm") + "?1", tree.path("b.htm") + "?1"}));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.btnStop->isEnabled());
}

// The dialog ends below its last row; a folder run's progress shows beside "Match case" and keeps
// no band of its own free at the bottom.
TEST(FindExFormTest, NoEmptyBandBelowTheLastRow)
{
    TempTree folder;
    TfrmFindEx form(true, folder.path(), TwoDocuments());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const int lastRowBottom = form.chkMatchCase->mapTo(&form, QPoint(0, form.chkMatchCase->height())).y();
    // The space below the last row may be at most the layout's bottom margin plus 8 pixels.
    EXPECT_LE(form.height() - lastRowBottom, form.layout()->contentsMargins().bottom() + 8);
    const QRect progress(form.progress->mapTo(&form, QPoint()), form.progress->size());
    // The progress must sit below the Find Where group, inside the dialog, and clear of the Match
    // case box.
    EXPECT_GE(progress.top(), form.grpFindWhere->mapTo(&form, QPoint(0, form.grpFindWhere->height())).y());
    EXPECT_LE(progress.bottom(), form.height());
    EXPECT_FALSE(progress.intersects(QRect(form.chkMatchCase->mapTo(&form, QPoint()), form.chkMatchCase->size())));
}
