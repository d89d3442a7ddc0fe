// The six small prompts, run through their entry routines.
#include "support/ScopedGlobals.h"
#include "support/TableRows.h"
#include "support/UserFolderFixture.h"

#include "documents/dialogs/AskAboutAppForm.h"
#include "documents/dialogs/PromptChoiceForm.h"
#include "documents/dialogs/SaveSnippetForm.h"
#include "documents/dialogs/SnippetsAlertForm.h"
#include "documents/dialogs/ToolbarCustomizeForm.h"
#include "documents/dialogs/WorkingPromptForm.h"
#include "platform/FlatButton.h"
#include "platform/StartupGlobals.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

// Scoped switch that turns the standard dialog button captions on for as long as the object lives,
// and off again when it is destroyed, even when an ASSERT ends the test early.
struct StandardButtonsOn {
    StandardButtonsOn() { SetDialogButtonCaptions(true); }
    ~StandardButtonsOn() { SetDialogButtonCaptions(false); }
};

} // namespace

TEST(SnippetFiles, SnpIsAppendedUnlessTheNameEndsInExactlyDotSnp)
{
    struct Case {
        const char *name;
        const char *path;
    };
    // ".snp" is added unless the name already ends in lowercase ".snp": "menu.SNP" and "nav.bar"
    // get the suffix, "v1.2.snp" does not. The folder argument is put in front as given.
    const Case cases[] = {
        {"menu", "/s/menu.snp"},       {"menu.SNP", "/s/menu.SNP.snp"}, {"menu.snp", "/s/menu.snp"},
        {"nav.bar", "/s/nav.bar.snp"}, {"v1.2.snp", "/s/v1.2.snp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        EXPECT_EQ(SnippetFiles::SnippetPath(QStringLiteral("/s/"), QString::fromLatin1(c.name)), QLatin1String(c.path));
    }
}

using SaveSnippetTest = UserFolderTest;

TEST_F(SaveSnippetTest, WritesTheTextUnderTheTypedName)
{
    QStringList captions;
    // WhenModal runs the callback once the dialog is shown modally, so the captions are read and
    // OK is clicked inside the dialog's own event loop.
    WhenModal<TfrmSaveSnippet>([&](TfrmSaveSnippet &d) {
        captions << d.windowTitle() << d.okButton()->text() << d.cancelButton()->text();
        d.txtFileName->setText(QStringLiteral("menu.SNP"));
        d.okButton()->click();
    });
    QString fileName;
    // On OK, ExecuteSaveSnippet returns true, sets fileName to the full path under SnippetsFolder,
    // and writes the text byte for byte, CRLFs included.
    ASSERT_TRUE(ExecuteSaveSnippet("<ul>\r\n<li>x</li>\r\n</ul>", fileName));
    EXPECT_EQ(captions, (QStringList{"Save Snippet", "Cool", "No Way!"}));
    EXPECT_EQ(fileName, SnippetsFolder() + QStringLiteral("menu.SNP.snp"));
    EXPECT_EQ(tree.read(QStringLiteral("snippets/menu.SNP.snp")), QByteArray("<ul>\r\n<li>x</li>\r\n</ul>"));
}

TEST_F(SaveSnippetTest, InvalidNameWarnsAndKeepsTheDialogOpen)
{
    PromptRecorder prompts;
    bool stillOpen = false;
    QString typed;
    // The state is read right after the OK click, while the dialog is still running; then Cancel
    // ends it.
    WhenModal<TfrmSaveSnippet>([&](TfrmSaveSnippet &d) {
        d.txtFileName->setText(QStringLiteral("a/b"));
        d.okButton()->click();
        stillOpen = d.isVisible();
        typed = d.txtFileName->text();
        d.cancelButton()->click();
    });
    // fileName starts non-empty so the check below shows that a cancel clears it.
    QString fileName = QStringLiteral("unchanged");
    EXPECT_FALSE(ExecuteSaveSnippet("x", fileName));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(typed, QStringLiteral("a/b"));
    EXPECT_TRUE(fileName.isEmpty());
    ASSERT_EQ(prompts.prompts().size(), 1);
    const PromptRequest &warning = prompts.prompts().first();
    EXPECT_EQ(warning.caption, QStringLiteral("Invalid Filename"));
    EXPECT_EQ(warning.icon, PromptIcon::Warning);
    EXPECT_EQ(warning.text, QStringLiteral("The Filename specified contains invalid file characters.\n"
                                           "Ensure the Filename does not contain the following characters:\n\n"
                                           "\\ / : * ? \" < > |"));
}

TEST_F(SaveSnippetTest, ANamelessSnippetIsRefusedAndNoHiddenFileWritten)
{
    // Empty, blank and ".snp"-only names are refused. QDir::Hidden in the listing also catches a
    // file named ".snp", which would be hidden on Unix-like systems.
    for (const char *name : {"", "   ", ".snp", " .snp"}) {
        SCOPED_TRACE(std::string("name \"") + name + "\"");
        PromptRecorder prompts;
        bool stillOpen = false;
        WhenModal<TfrmSaveSnippet>([&](TfrmSaveSnippet &d) {
            d.txtFileName->setText(QString::fromLatin1(name));
            d.okButton()->click();
            stillOpen = d.isVisible();
            d.cancelButton()->click();
        });
        QString fileName;
        EXPECT_FALSE(ExecuteSaveSnippet("x", fileName));
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(fileName.isEmpty());
        EXPECT_TRUE(QDir(SnippetsFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.prompts().first().caption, QStringLiteral("Invalid Filename"));
        EXPECT_EQ(prompts.prompts().first().text, QStringLiteral("Type a Filename for the snippet."));
    }
}

TEST_F(SaveSnippetTest, ExistingSnippetIsReplacedOnlyAfterYes)
{
    tree.write(QStringLiteral("snippets/nav.snp"), "old");
    PromptRecorder prompts;
    // The answers are used in order: the first OK click gets No and the dialog stays; the second
    // gets Yes and the snippet is replaced.
    prompts.queueAnswer(PromptButton::No);
    prompts.queueAnswer(PromptButton::Yes);
    bool openAfterNo = false;
    WhenModal<TfrmSaveSnippet>([&](TfrmSaveSnippet &d) {
        d.txtFileName->setText(QStringLiteral("nav"));
        d.okButton()->click();
        openAfterNo = d.isVisible();
        d.okButton()->click();
    });
    QString fileName;
    ASSERT_TRUE(ExecuteSaveSnippet("new", fileName));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(tree.read(QStringLiteral("snippets/nav.snp")), QByteArray("new"));
    ASSERT_EQ(prompts.prompts().size(), 2);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Confirm Overwrite"));
    EXPECT_EQ(prompts.prompts()[0].buttons, PromptButton::Yes | PromptButton::No);
    // The question names the file as typed, "nav", not with the ".snp" it is stored under.
    EXPECT_EQ(prompts.prompts()[0].text,
              QStringLiteral("The file \"nav\" already exists.\n\nDo you wish to overwrite the file?"));
}

// The dialog opens with the name box empty and ready for typing, also once the list is read and
// the window comes to the front: no listed snippet is offered for overwriting unasked.
TEST_F(SaveSnippetTest, TheNameBoxStartsEmptyWithTheFocus)
{
    tree.write(QStringLiteral("snippets/nav.snp"), "n");
    tree.write(QStringLiteral("snippets/footer.snp"), "f");
    QString shownName = QStringLiteral("(not shown)");
    bool nameHasFocus = false;
    WhenModal<TfrmSaveSnippet>([&](TfrmSaveSnippet &d) {
        // QFileSystemModel reads the folder in the background, so the test waits up to 5000 ms
        // until both snippets are listed before checking.
        auto *model = static_cast<QFileSystemModel *>(d.FilesList->model());
        const QModelIndex root = d.FilesList->rootIndex();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 2; }, 5000));
        // Another window had the front for a moment.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&d);
        // Processing events lets the reactivation take effect before the name box and focus are
        // read.
        QCoreApplication::processEvents();
        shownName = d.txtFileName->text();
        nameHasFocus = d.focusWidget() == d.txtFileName;
        d.cancelButton()->click();
    });
    QString fileName;
    EXPECT_FALSE(ExecuteSaveSnippet("x", fileName));
    EXPECT_EQ(shownName, QString());
    EXPECT_TRUE(nameHasFocus);
}

TEST_F(SaveSnippetTest, ChoosingAListedSnippetFillsInItsName)
{
    tree.write(QStringLiteral("snippets/table.snp"), "t");
    tree.write(QStringLiteral("snippets/other.txt"), "o");
    // The dialog is shown without exec, so the model can fill while the test waits and inspects
    // the list directly.
    TfrmSaveSnippet dialog;
    dialog.show();
    auto *model = static_cast<QFileSystemModel *>(dialog.FilesList->model());
    const QModelIndex root = dialog.FilesList->rootIndex();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) > 0; }, 5000));
    QStringList listed;
    // Only visible file rows count. other.txt is expected to be filtered out, leaving only the
    // .snp file.
    for (int row = 0; row < model->rowCount(root); ++row)
        if (!model->fileInfo(model->index(row, 0, root)).isDir() && !dialog.FilesList->isRowHidden(row))
            listed << model->fileName(model->index(row, 0, root));
    EXPECT_EQ(listed, QStringList{QStringLiteral("table.snp")});
    // Selecting a listed file copies its whole name, ".snp" included, into the name box.
    dialog.FilesList->setCurrentIndex(model->index(SnippetsFolder() + QStringLiteral("table.snp")));
    EXPECT_EQ(dialog.txtFileName->text(), QStringLiteral("table.snp"));
}

TEST(SaveToolbarAs, NameLosesForbiddenCharactersAndCancelEmptiesIt)
{
    // With standard captions on, the buttons read "OK" and "Cancel" instead of the captions the
    // snippet dialog shows.
    StandardButtonsOn standard;
    QStringList seen;
    WhenModal<TfrmToolbarCustomize>([&](TfrmToolbarCustomize &d) {
        seen << d.txtName->text() << d.okButton()->text() << d.cancelButton()->text();
        d.txtName->setText(QStringLiteral("my:bar"));
        d.okButton()->click();
    });
    QString name = QStringLiteral("start");
    // The dialog opens with the passed name. On OK the ':' is removed, so "my:bar" comes back as
    // "mybar".
    EXPECT_TRUE(ExecuteSaveToolbarAs(name));
    EXPECT_EQ(name, QStringLiteral("mybar"));
    EXPECT_EQ(seen, (QStringList{"start", "OK", "Cancel"}));

    WhenModal<TfrmToolbarCustomize>([](TfrmToolbarCustomize &d) { d.cancelButton()->click(); });
    // Cancel returns false and empties the name that was passed in.
    EXPECT_FALSE(ExecuteSaveToolbarAs(name));
    EXPECT_TRUE(name.isEmpty());

    // An empty name is refused with a warning; the dialog stays until cancelled.
    PromptRecorder prompts;
    bool stayedOpen = false;
    WhenModal<TfrmToolbarCustomize>([&stayedOpen](TfrmToolbarCustomize &d) {
        d.txtName->clear();
        d.okButton()->click();
        stayedOpen = d.isVisible();
        d.cancelButton()->click();
    });
    name = QStringLiteral("x");
    EXPECT_FALSE(ExecuteSaveToolbarAs(name));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(name.isEmpty());
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts().first().icon, PromptIcon::Warning);
}

TEST(PromptChoice, EachButtonGivesItsResult)
{
    struct Case {
        int button;
        int result;
    };
    // btnOne ends exec with mrYes, btnTwo with mrNo and btnCancel with mrCancel. A zero-delay
    // timer queues the click so it runs inside exec's event loop.
    for (const Case c : {Case{0, mrYes}, Case{1, mrNo}, Case{2, mrCancel}}) {
        TfrmPromptChoice form;
        form.setWindowTitle(QStringLiteral("Dropped File"));
        form.lblPrompt->setText(QStringLiteral("Insert or open?"));
        form.btnOne->setText(QStringLiteral("Insert"));
        form.btnTwo->setText(QStringLiteral("Open"));
        // The "don't show" box starts hidden; the texts set above are only content for the buttons
        // under test.
        EXPECT_TRUE(form.chkDontShow->isHidden());
        QPushButton *buttons[] = {form.btnOne, form.btnTwo, form.btnCancel};
        QPushButton *press = buttons[c.button];
        QTimer::singleShot(0, press, &QPushButton::click);
        EXPECT_EQ(form.exec(), c.result);
    }
}

TEST(WorkingPrompt, KindsSetTheirTextsAndHelpTopics)
{
    TfrmWorkingPrompt form;
    EXPECT_EQ(form.windowTitle(), ProductTitle);
    // SetPromptKind sets both labels and the help topic together; switching kinds on the same form
    // replaces all three.
    form.SetPromptKind(TfrmWorkingPrompt::FileOutside);
    EXPECT_EQ(form.lblPrompt->text(), QStringLiteral("This file is outside of your Working Folder, and may not show up "
                                                     "when you upload your pages(s)."));
    EXPECT_EQ(form.lblQuestion->text(), QStringLiteral("Would you like to copy this file to your working folder now?"));
    EXPECT_EQ(form.helpTopic(), QStringLiteral("work1.html"));
    form.SetPromptKind(TfrmWorkingPrompt::SavingOutside);
    EXPECT_EQ(form.lblPrompt->text(),
              QStringLiteral("You are saving this file outside of your Working Folder. This may cause some of your "
                             "images to not appear when you upload your pages(s)."));
    EXPECT_EQ(form.lblQuestion->text(),
              QStringLiteral("Would you like to save this file to your working folder instead?"));
    EXPECT_EQ(form.helpTopic(), QStringLiteral("work2.html"));

    // The same form is run three times, once per button, each exec ending with that button's
    // result.
    for (auto [button, result] : {std::pair{form.btnYes, int(mrYes)}, std::pair{form.btnNo, int(mrNo)},
                                  std::pair{form.btnCancel, int(mrCancel)}}) {
        QTimer::singleShot(0, button, &QPushButton::click);
        EXPECT_EQ(form.exec(), result);
    }
}

TEST(WorkingPrompt, BrowsingChangesTheWorkingFolderEvenWhenThePromptIsCancelled)
{
    TempTree tree;
    const ScopedGlobals globals;
    // The working folder keeps a trailing '/', so the label and the later check compare against
    // the chosen path plus '/'.
    Globals().WorkingFolder = tree.makeDir(QStringLiteral("old")) + QLatin1Char('/');
    const QString chosen = tree.makeDir(QStringLiteral("new"));

    WhenModal<TfrmWorkingPrompt>([&](TfrmWorkingPrompt &form) {
        EXPECT_EQ(form.statWorking->text(), Globals().WorkingFolder);
        // The folder dialog is nested inside the prompt's modal loop. It is accepted on the chosen
        // directory and rejected only if accept left it open, so the nested exec always returns.
        WhenModal<QFileDialog>([&](QFileDialog &folders) {
            EXPECT_EQ(folders.windowTitle(), QStringLiteral("Select a Default Working Folder"));
            folders.setDirectory(chosen);
            static_cast<QDialog &>(folders).accept(); // QFileDialog hides accept()
            if (folders.isVisible())
                folders.reject();
        });
        // kxFlatBtn1 opens the folder chooser. Accepting it updates the global working folder, the
        // label and the window title at once.
        form.kxFlatBtn1->click();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Select a Working Folder"));
        EXPECT_EQ(form.statWorking->text(), chosen + QLatin1Char('/'));
        form.btnCancel->click();
    });
    TfrmWorkingPrompt prompt;
    EXPECT_EQ(prompt.exec(), mrCancel);
    // The global change made by browsing stays, although the prompt itself ended with mrCancel.
    EXPECT_EQ(Globals().WorkingFolder, chosen + QLatin1Char('/'));
}

TEST(AskAboutMissingProgram, NamesTheProgramAndReportsTheChoice)
{
    struct Case {
        int press;
        int result;
    }; // press: 0 Go Get It, 1 Find It, 2 close
    // The pairs give each action's return value: Go Get It returns 2, Find It returns 3, closing
    // the window returns 1.
    for (const Case c : {Case{0, 2}, Case{1, 3}, Case{2, 1}}) {
        QStringList shown;
        WhenModal<TfrmAskAboutApp>([&, c](TfrmAskAboutApp &d) {
            shown << d.windowTitle() << d.lblPrompt1->text() << d.lblPrompt2->text();
            if (c.press == 0)
                d.btnGoGetIt->click();
            else if (c.press == 1)
                d.btnBrowseForIt->click();
            else
                d.close();
        });
        // The program name goes into the first line of text and the path is shown alone on the
        // second.
        EXPECT_EQ(AskAboutMissingProgram(QStringLiteral("Tidy"), QStringLiteral("/usr/bin/tidy")), c.result);
        EXPECT_EQ(shown,
                  (QStringList{"Program Not Found",
                               "The 'Tidy' program could not be found at the following location:", "/usr/bin/tidy"}));
    }
}

// Every line of the box is shown whole at the size it opens with, the text close to the picture.
TEST(AskAboutMissingProgram, ShowsBothLinesWholeBesideThePicture)
{
    struct Case {
        const char *name;
        const char *program;
        const char *path;
    };
    const Case cases[] = {
        {"short path", "Tidy", "/usr/bin/tidy"},
        {"long name and path", "Velvor Site Search Indexer",
         "/home/someone/.local/share/applications/velvor/launchers/site-search/bin/velvor-site-search-indexer"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString failure;
        // Problems are collected into a string instead of being checked inside the callback, so
        // each one is reported with its row's trace.
        WhenModal<TfrmAskAboutApp>([&failure](TfrmAskAboutApp &d) {
            // Processing events first lets the dialog's layout settle before any sizes are read.
            QCoreApplication::processEvents();
            const QRect inside = d.rect();
            for (QLabel *label : {d.lblPrompt1, d.lblPrompt2}) {
                // A wrapping label needs the height it asks for at its current width; a
                // non-wrapping label needs its hint height and, below, its hint width.
                const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                     : label->sizeHint().height();
                if (label->height() < needed)
                    failure += QStringLiteral("%1 is %2 px high, needs %3; ")
                                   .arg(label->text())
                                   .arg(label->height())
                                   .arg(needed);
                if (!label->wordWrap() && label->width() < label->sizeHint().width())
                    failure += QStringLiteral("%1 is cut at %2 px; ").arg(label->text()).arg(label->width());
                if (!inside.contains(label->geometry()))
                    failure += QStringLiteral("%1 lies outside the box; ").arg(label->text());
            }
            int pictureRight = 0;
            // The picture is taken as the last QLabel holding a pixmap. A gap of more than 24 px
            // between it and the first line fails.
            for (QLabel *label : d.findChildren<QLabel *>())
                if (!label->pixmap().isNull())
                    pictureRight = label->geometry().right();
            if (d.lblPrompt1->x() - pictureRight > 24)
                failure += QStringLiteral("gap of %1 px after the picture; ").arg(d.lblPrompt1->x() - pictureRight);
            d.close();
        });
        // The return value is not checked here; only the layout is tested.
        AskAboutMissingProgram(QString::fromLatin1(c.program), QString::fromLatin1(c.path));
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
}

TEST(SnippetsNote, ReportsWhetherTheBoxWasTicked)
{
    for (const bool tick : {false, true}) {
        WhenModal<TfrmSnippetsAlert>([tick](TfrmSnippetsAlert &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Snippets Note"));
            d.chkDontShowAgain->setChecked(tick);
            d.btnOk->click();
        });
        // After OK, ShowSnippetsNote returns whether the box was ticked.
        EXPECT_EQ(ShowSnippetsNote(), tick);
    }
}
