// Creating a project: the file the Create New Project dialog writes, and the dialog's questions.
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include "documents/sidepanel/NewProjectForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Each test gets a folder "web" inside the fixture's tree, holding files whose extensions differ
// in letter case, one with no extension, two in a subfolder and two whose names start with a dot.
class NewProjectTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // web is the absolute path makeDir returns; expected file paths below are built by
        // prepending it, so they are absolute too.
        web = tree.makeDir(QStringLiteral("web"));
        tree.write(QStringLiteral("web/index.HTML"), "x");
        tree.write(QStringLiteral("web/logo.png"), "x");
        tree.write(QStringLiteral("web/README"), "x");
        tree.write(QStringLiteral("web/img/a.GIF"), "x");
        tree.write(QStringLiteral("web/img/notes.doc"), "x");
        // Neither dot-named file appears in any expected list, not even under the list that takes
        // everything, so FindProjectFiles passes over them.
        tree.write(QStringLiteral("web/.hidden.html"), "x");
        tree.write(QStringLiteral("web/.~tmp1-aB3xY9.html"), "x"); // a preview copy of a page
    }
    QString web;
};

TEST_F(NewProjectTest, TheFileListsWhatTheChosenTypesTake)
{
    // The cases use the first three lists in this order: web files, pictures, everything; the
    // dialog test below picks index 1 as well.
    const QStringList lists = NewProjectFileTypeLists();
    struct Case {
        const char *name;
        QString types;
        bool subDirs;
        QStringList files;
    };
    // Expected paths are in byte order, so "/README" comes before "/img/a.GIF" because upper-case
    // letters sort before lower-case ones; ".GIF" and ".HTML" match the web-file list regardless
    // of case, and "*.doc" typed by hand finds only the subfolder's file.
    const Case cases[] = {
        {"web files", lists[0], true, {"/img/a.GIF", "/index.HTML", "/logo.png"}},
        {"pictures, this folder only", lists[1], false, {"/logo.png"}},
        {"everything", lists[2], true, {"/README", "/img/a.GIF", "/img/notes.doc", "/index.HTML", "/logo.png"}},
        {"typed list", "*.doc", true, {"/img/notes.doc"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const NewProjectOptions options{QStringLiteral("Web"), web, c.subDirs, c.types};
        QStringList expected = c.files;
        for (QString &file : expected)
            file.prepend(web);
        EXPECT_EQ(FindProjectFiles(options), expected);
    }
}

TEST_F(NewProjectTest, TheNameLosesWhatFileNamesMayNotHold)
{
    const NewProjectOptions options{QStringLiteral("my:site"), QStringLiteral("/srv/web/"), true,
                                    QStringLiteral("*.*")};
    // Each of the nine characters backslash, slash, colon, star, question mark, quote, less,
    // greater and bar becomes one space, and the outer spaces stay, so nothing is trimmed.
    EXPECT_EQ(NewProjectName(QStringLiteral(" a\\b/c:d*e?f\"g<h>i|j ")), QStringLiteral(" a b c d e f g h i j "));
    // "my:site" becomes "my site", and because the location already ends with a slash the name is
    // appended without a second one.
    EXPECT_EQ(NewProjectFilePath(options), QStringLiteral("/srv/web/my site.vpf"));
    // The file is the name, "Version=1", the location exactly as given, "Reserved", then one line
    // per file, every line ended by CRLF.
    EXPECT_EQ(BuildNewProjectFile(options, {QStringLiteral("/srv/web/a.html")}),
              "my site\r\nVersion=1\r\n/srv/web/\r\nReserved\r\n/srv/web/a.html\r\n");
}

TEST_F(NewProjectTest, TheDialogWritesTheProjectFileAndReturnsIt)
{
    PromptRecorder prompts;
    bool okAtStart = true;
    bool okWithNameOnly = true;
    WhenModal<TfrmNewProject>([&](TfrmNewProject &d) {
        // OK starts disabled and stays disabled with a name alone, so both name and location must
        // be filled before it enables.
        okAtStart = d.okButton()->isEnabled();
        d.txtProjectName->setText(QStringLiteral("Web"));
        okWithNameOnly = d.okButton()->isEnabled();
        d.txtProjectLocation->setText(web);
        // The pictures list without subfolders leaves only logo.png, the single entry expected in
        // the written file.
        d.cboFileTypes->setCurrentIndex(1);
        d.chkSubDirs->setChecked(false);
        d.okButton()->click();
    });
    QString file;
    QString name;
    ASSERT_TRUE(ExecuteNewProject(file, name));
    EXPECT_FALSE(okAtStart);
    EXPECT_FALSE(okWithNameOnly);
    // web has no trailing slash, so the dialog joins location and "Web.vpf" with one.
    EXPECT_EQ(file, web + QStringLiteral("/Web.vpf"));
    EXPECT_EQ(name, QStringLiteral("Web"));
    EXPECT_EQ(tree.read(QStringLiteral("web/Web.vpf")),
              ("Web\r\nVersion=1\r\n" + web + "\r\nReserved\r\n" + web + "/logo.png\r\n").toUtf8());
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(NewProjectTest, TheDialogAsksBeforeMakingAFolderOrReplacingAFile)
{
    // fresh does not exist yet. The cases run in order against it: the first two leave it absent,
    // "no folder, Yes" creates it and writes P.vpf, and from then on the file exists, so the last
    // two are asked about replacing instead of creating.
    const QString fresh = tree.path(QStringLiteral("new/site"));
    struct Case {
        const char *name;
        QString location;
        std::vector<PromptButton> answers;
        bool written;
        QStringList captions;
    };
    const Case cases[] = {
        {"no folder, No", fresh, {PromptButton::No}, false, {"Directory Not Found"}},
        {"no folder, Cancel", fresh, {PromptButton::Cancel}, false, {"Directory Not Found"}},
        {"no folder, Yes", fresh, {PromptButton::Yes}, true, {"Directory Not Found"}},
        {"file exists, No", fresh, {PromptButton::No}, false, {"Confirm Replace"}},
        {"file exists, Yes", fresh, {PromptButton::Yes}, true, {"Confirm Replace"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case queues one answer and expects exactly one prompt caption, so the answer given
        // to that one prompt decides the outcome.
        PromptRecorder prompts(PromptButton::No);
        for (PromptButton answer : c.answers)
            prompts.queueAnswer(answer);
        bool stayedOpen = false;
        WhenModal<TfrmNewProject>([&](TfrmNewProject &d) {
            d.txtProjectName->setText(QStringLiteral("P"));
            d.txtProjectLocation->setText(c.location);
            d.okButton()->click();
            // Refusing a prompt leaves the dialog visible; it is then cancelled so the modal call
            // can return and ExecuteNewProject reports false.
            stayedOpen = d.isVisible();
            if (stayedOpen)
                d.cancelButton()->click();
        });
        QString file;
        QString name;
        EXPECT_EQ(ExecuteNewProject(file, name), c.written);
        EXPECT_EQ(stayedOpen, !c.written);
        QStringList captions;
        for (const PromptRequest &request : prompts.prompts())
            captions << request.caption;
        EXPECT_EQ(captions, c.captions);
        // file is left empty whenever nothing was written, as with Cancel and with No.
        EXPECT_EQ(file.isEmpty(), !c.written);
    }
    // After "file exists, Yes" the file holds the header only, with fresh as the location and no
    // entries.
    EXPECT_EQ(tree.read(QStringLiteral("new/site/P.vpf")),
              ("P\r\nVersion=1\r\n" + fresh + "\r\nReserved\r\n").toUtf8());
}

TEST_F(NewProjectTest, AFolderThatCannotBeMadeIsReported)
{
    // plainfile is an ordinary file, so a folder below it can never be made.
    tree.write(QStringLiteral("plainfile"), "x");
    // Every prompt is answered Yes, so the dialog tries to create the folder and fails.
    PromptRecorder prompts(PromptButton::Yes);
    WhenModal<TfrmNewProject>([&](TfrmNewProject &d) {
        d.txtProjectName->setText(QStringLiteral("P"));
        d.txtProjectLocation->setText(tree.path(QStringLiteral("plainfile/sub")));
        d.okButton()->click();
        // The failure keeps the dialog open; Cancel then closes it without writing.
        d.cancelButton()->click();
    });
    QString file;
    QString name;
    EXPECT_FALSE(ExecuteNewProject(file, name));
    ASSERT_EQ(prompts.prompts().size(), 2);
    // Paragraphs in the question are separated by CRLF pairs around the full path asked about.
    EXPECT_EQ(prompts.prompts()[0].text, "The following directory does not exist:\r\n\r\n" + tree.path("plainfile/sub")
                                             + "\r\n\r\nWould you like to create this directory?");
    EXPECT_EQ(prompts.prompts()[1].text,
              "The directory was not created. Please check the directory name for invalid characters.");
    EXPECT_EQ(prompts.prompts()[1].caption, "Cannot Create Directory");
}
