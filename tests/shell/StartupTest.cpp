#include "shell/Startup.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "support/PromptRecorder.h"
#include "support/TempTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetWorkspace(&workspace);
        existingA = files.write(QStringLiteral("a.html"), "<p>a</p>");
        existingB = files.write(QStringLiteral("sub/b b.htm"), "<p>b</p>");
        files.makeDir(QStringLiteral("folder"));
    }
    void TearDown() override
    {
        DocumentCloseAll();
        SetWorkspace(nullptr);
    }

    // The documents open in the workspace, in tab order.
    static QStringList opened()
    {
        const QString names = GetOpenFileNames();
        return names.isEmpty() ? QStringList() : names.split(QStringLiteral("\r\n"));
    }

    DocumentWorkspace workspace;
    TempTree files;
    PromptRecorder prompts;
    QString existingA;
    QString existingB;
};

} // namespace

TEST_F(StartupTest, HandedOverStringsOpenExistingFilesInOrderAndReportTheOthers)
{
    const QString missing = files.path(QStringLiteral("missing.html"));
    const QString folder = files.path(QStringLiteral("folder"));
    const QString pipe = files.path(QStringLiteral("pipe.html"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    HandleInstanceMessage(nullptr, {existingB, QString(), missing, existingA, folder, pipe,
                                    files.path(QStringLiteral("sub/../a.html"))});
    EXPECT_EQ(opened(), (QStringList{existingB, existingA}));
    ASSERT_EQ(prompts.prompts().size(), 4);
    const PromptRequest &report = prompts.prompts()[0];
    EXPECT_EQ(report.text, QStringLiteral("The following file could not be found:\n\n") + missing);
    EXPECT_EQ(report.caption, QStringLiteral("File Not Found"));
    EXPECT_EQ(report.icon, PromptIcon::Warning);
    EXPECT_EQ(report.buttons, PromptButtons(PromptButton::Ok));
    // A folder and a named pipe are there, but neither is a page; the pipe is not waited on.
    EXPECT_EQ(prompts.prompts()[1].text, QStringLiteral("The following is a folder, not a page:\n\n") + folder);
    EXPECT_EQ(prompts.prompts()[1].caption, QStringLiteral("Cannot Open File"));
    EXPECT_EQ(prompts.prompts()[2].text, QStringLiteral("The following is not a regular file (it is a pipe, a device "
                                                        "or a socket), so it cannot be opened as a page:\n\n")
                                             + pipe);
    // The same file under another spelling is the open document: the reload question.
    EXPECT_EQ(prompts.prompts()[3].caption, QStringLiteral("Document Already Open"));
}

// Opened any other way (the Open dialog, a recent file), a named pipe is refused at once with the
// reason, and a folder too.
TEST_F(StartupTest, OpeningAPipeOrAFolderReturnsAtOnceWithTheReason)
{
    const QString pipe = files.path(QStringLiteral("pipe.html"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(DocumentOpen(pipe));
    EXPECT_FALSE(DocumentOpen(files.path(QStringLiteral("folder"))));
    EXPECT_TRUE(opened().isEmpty());
    ASSERT_EQ(prompts.prompts().size(), 2);
    EXPECT_TRUE(prompts.prompts()[0].text.contains(QStringLiteral("It is not a regular file")))
        << prompts.prompts()[0].text.toStdString();
    EXPECT_TRUE(prompts.prompts()[1].text.contains(QStringLiteral("Is a directory")))
        << prompts.prompts()[1].text.toStdString();
}

TEST_F(StartupTest, HandOverRestoresAMinimisedMainWindowEvenWithoutStrings)
{
    QMainWindow window;
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    HandleInstanceMessage(&window, {});
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

// The first start's command line: what it does not open is named with the reason, as the names a
// later start hands over are, where it once opened nothing and said nothing.
TEST_F(StartupTest, CommandLineOpensExistingFilesInOrderAndReportsTheOthers)
{
    const QString relativeA = QDir::current().relativeFilePath(existingA);
    bool blankPage = false;
    const QString missing = files.path(QStringLiteral("missing.html"));
    const QString pipe = files.path(QStringLiteral("pipe.html"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    OpenStartupDocuments(nullptr, {existingB, missing, QString(), pipe, relativeA}, StartupDocModes::NewBlankPage,
                         existingB, [&] { blankPage = true; });
    EXPECT_EQ(opened(), (QStringList{existingB, existingA}));
    EXPECT_EQ(prompts.texts(),
              (QStringList{QStringLiteral("The following file could not be found:\n\n") + missing,
                           QStringLiteral("The following is not a regular file (it is a pipe, a device or a socket), "
                                          "so it cannot be opened as a page:\n\n")
                               + pipe}));
    EXPECT_FALSE(blankPage); // arguments win over the start-up preference
}

TEST_F(StartupTest, WithoutArgumentsTheStartupDocModeDecides)
{
    struct Case {
        const char *name;
        int mode;
        QString mostRecent;
        bool blankPage;
        QStringList opened;
    };
    const Case cases[] = {
        {"nothing", StartupDocModes::OpenNothing, existingA, false, {}},
        {"blank page", StartupDocModes::NewBlankPage, existingA, true, {}},
        {"most recent file", StartupDocModes::MostRecentFile, existingA, false, {existingA}},
        {"most recent entry empty", StartupDocModes::MostRecentFile, QString(), false, {}},
        {"most recent file gone", StartupDocModes::MostRecentFile, files.path(QStringLiteral("gone.html")), false, {}},
        {"unknown mode", 7, existingA, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentCloseAll();
        bool blankPage = false;
        OpenStartupDocuments(nullptr, {}, c.mode, c.mostRecent, [&] { blankPage = true; });
        EXPECT_EQ(blankPage, c.blankPage);
        EXPECT_EQ(opened(), c.opened);
    }
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(StartupTest, FirstShowActionRunsOnceFromTheEventLoop)
{
    QMainWindow window;
    int runs = 0;
    RunAfterFirstShow(&window, [&] { ++runs; });
    window.show();
    EXPECT_EQ(runs, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    window.hide();
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}
