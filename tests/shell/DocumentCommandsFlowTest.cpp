// The New command through the New dialog and Quick Start into a new document, and the document
// report and properties commands on the active document.
#include "MainWindowFixture.h"
#include "support/TableRows.h"

#include "commands/CommandNumbers.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "shell/docprops/DocPropForm.h"
#include "shell/docprops/DocReportForms.h"
#include "shell/newdocument/NewDocumentForm.h"
#include "shell/newdocument/QuickStartForm.h"
#include "support/DialogRunner.h"

#include "documents/WorkspaceHost.h"
#include "platform/ColorPickerButton.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

TEST_F(MainWindowTest, NewGoesThroughTheNewDialogAndQuickStartIntoANewDocument)
{
    openWindow();
    // The New dialog's handler registers the Quick Start handler before it clicks btnQuickStart,
    // so the wizard is answered when it comes up.
    WhenModal<TfrmNewDocument>([](TfrmNewDocument &d) {
        d.optModeCoder->setChecked(true);
        d.btnNext->click();
        // The wizard comes up once the New dialog has closed.
        WhenModal<TfrmQuickStart>([](TfrmQuickStart &q) {
            q.txtTitle->setText(QStringLiteral("Quick"));
            q.okButton()->click();
        });
        d.btnQuickStart->click();
    });
    window->RunCommand(Cmd::New);
    ASSERT_TRUE(HasOpenDocuments());
    const QByteArray text = DocumentGetText();
    EXPECT_TRUE(text.contains("<title>Quick</title>")) << text.constData();
    EXPECT_TRUE(text.contains("<body bgcolor=\"#FFFFFF\""));
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(MainWindowTest, ReportsAskToSaveAnUntitledDocumentFirst)
{
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    const struct {
        int command;
        const char *question;
    } cases[] = {
        {Cmd::DocWeight, "The document must be saved before calculating the download times."},
        {Cmd::DocDependencies, "The document must be saved before calculating the document dependencies."},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE labels each failure with its row of the cases table.
        SCOPED_TRACE(RowLabel(cases, c));
        prompts.clear();
        // The only check is the prompt's caption and text, so the prompt must be the one and only
        // prompt shown.
        window->RunCommand(c.command); // answered No: no report
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.prompts().first().caption, "Save Document");
        EXPECT_EQ(prompts.texts().first(),
                  QString::fromLatin1(c.question) + "\n\nWould you like to save the document now?");
    }
}

TEST_F(MainWindowTest, ReportsAndPropertiesWorkOnASavedDocument)
{
    // The 2048-byte image is what the page weighs in the weight report's first row, read as "2 KB"
    // at 493.
    home.write("site/a.gif", QByteArray(2048, 'a'));
    const QString file = home.write("site/page.html", "<html><head><title>T</title></head>\r\n"
                                                      "<body><img src=\"a.gif\"></body></html>\r\n");
    openWindow({file});
    ASSERT_TRUE(HasOpenDocuments());

    QString weight;
    WhenModal<TfrmDocWeight>([&](TfrmDocWeight &d) {
        weight = d.lvResults->topLevelItem(0)->text(1);
        d.btnClose->click();
    });
    window->RunCommand(Cmd::DocWeight);
    EXPECT_EQ(weight, "2 KB");

    int topNodes = 0;
    // Only the number of top-level nodes in the dependency tree is read; for this page it must be
    // 3.
    WhenModal<TfrmDocDep>([&](TfrmDocDep &d) {
        topNodes = d.tvDeps->topLevelItemCount();
        d.btnClose->click();
    });
    window->RunCommand(Cmd::DocDependencies);
    EXPECT_EQ(topNodes, 3);

    WhenModal<TfrmDocProps>([](TfrmDocProps &d) {
        d.txtTitle->setText(QStringLiteral("Renamed"));
        d.okButton()->click();
    });
    window->RunCommand(Cmd::DocProperties);
    EXPECT_TRUE(DocumentGetText().contains("<title>Renamed</title>"));
    EXPECT_TRUE(
        DocumentGetText().contains("<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#FF00FF\">"));
    EXPECT_TRUE(DocumentIsModified(-1));
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(MainWindowTest, PropertiesInTheVisualViewChangeThePageTheVisualEditorHolds)
{
    openWindowForViewSwitches();
    const QString file = home.write("site/visual.html",
                                    "<html><head><title>Before</title></head>\r\n"
                                    "<body bgcolor=\"#FFFFFF\" background=\"old.gif\"><p>words</p></body></html>\r\n");
    ASSERT_TRUE(DocumentOpen(file));
    QTabBar *tabs = window->pcEditor->tabBar();
    // Clicking the Visual tab puts the page in the visual editor, so the properties dialog works
    // on the page that editor holds.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(WorkspaceHost::VisualPage).center());
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);

    WhenModal<TfrmDocProps>([](TfrmDocProps &d) {
        EXPECT_EQ(d.txtTitle->text(), "Before");
        EXPECT_EQ(d.txtImage->text(), "old.gif");
        d.txtTitle->setText(QStringLiteral("After"));
        d.txtImage->clear();
        // The colour 0x12, 0x34, 0x56 must come back in the source as "#123456", checked at 540.
        d.cpbBackground->chooseColor(QColor(0x12, 0x34, 0x56));
        d.okButton()->click();
    });
    window->RunCommand(Cmd::DocProperties);
    EXPECT_TRUE(DocumentGetText().contains("After")) << DocumentGetText().constData();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(WorkspaceHost::CodePage).center());
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
    // The text is lowercased, so the checks pass whatever case the code view writes tags and
    // colours in.
    const QByteArray text = DocumentGetText().toLower();
    EXPECT_TRUE(text.contains("<title>after</title>")) << text.constData();
    EXPECT_TRUE(text.contains("#123456")) << text.constData();
    EXPECT_FALSE(text.contains("old.gif")) << text.constData();
    EXPECT_TRUE(DocumentIsModified(-1));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(MainWindowTest, AReportOnAModifiedDocumentMayUseTheFileAsStored)
{
    const QString file = home.write("site/stored.html", "<html><body><img src=\"gone.gif\"></body></html>\r\n");
    openWindow({file});
    ASSERT_TRUE(HasOpenDocuments());
    window->SynEditor->SetText("<html><body>changed</body></html>");
    ASSERT_TRUE(DocumentIsModified(-1));

    // Cancel stops; No runs the report on the file as stored.
    prompts.queueAnswer(PromptButton::Cancel);
    window->RunCommand(Cmd::DocDependencies);
    QStringList items;
    // The handler is registered only after the cancelled run, because that run shows no dialog for
    // the handler to answer.
    WhenModal<TfrmDocDep>([&](TfrmDocDep &d) {
        // The children of the tree's second top-level item are collected; the list must hold only
        // the missing image.
        for (int i = 0; i < d.tvDeps->topLevelItem(1)->childCount(); ++i)
            items << d.tvDeps->topLevelItem(1)->child(i)->text(0);
        d.btnClose->click();
    });
    prompts.queueAnswer(PromptButton::No);
    window->RunCommand(Cmd::DocDependencies);
    // The report names gone.gif, which appears only in the stored file and not in the editor text,
    // so No made the report read the file from disk.
    EXPECT_EQ(items, QStringList{home.path("site/gone.gif") + " (File Not Found)"});
    ASSERT_EQ(prompts.prompts().size(), 2);
    for (const PromptRequest &prompt : prompts.prompts()) {
        EXPECT_EQ(prompt.caption, "Document Modified");
        EXPECT_EQ(prompt.text, "For the most accurate document dependencies calculation, the document must be saved "
                               "first. \n\nWould you like to save the document first?");
    }
    // Answering No saves nothing, so the document stays modified.
    EXPECT_TRUE(DocumentIsModified(-1));
}
