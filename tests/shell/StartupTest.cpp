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
    ASSERT_EQ(prompts.prompts().size(), 2);
    // The same file under another spelling is the open document: the reload question.
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Document Already Open"));
    // Then one box names every string not opened, with why: a folder and a named pipe are there,
    // but neither is a page; the pipe is not waited on.
    const PromptRequest &report = prompts.prompts()[1];
    EXPECT_EQ(report.text, QStringLiteral("The following files could not be opened:\n\n") + missing
                               + QStringLiteral(" (not found)\n") + folder + QStringLiteral(" (a folder)\n") + pipe
                               + QStringLiteral(" (not a regular file)"));
    EXPECT_EQ(report.caption, QStringLiteral("Cannot Open File"));
    EXPECT_EQ(report.icon, PromptIcon::Warning);
    EXPECT_EQ(report.buttons, PromptButtons(PromptButton::Ok));
}

// Each kind of name not opened, alone, gets its own words.
TEST_F(StartupTest, OneHandedOverNameNotOpenedIsReportedWithItsReason)
{
    const QString pipe = files.path(QStringLiteral("pipe.html"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString name;
        QString text;
        QString caption;
    } rows[] = {
        {files.path(QStringLiteral("missing.html")), QStringLiteral("The following file could not be found:\n\n"),
         QStringLiteral("File Not Found")},
        {files.path(QStringLiteral("folder")), QStringLiteral("The following is a folder, not a page:\n\n"),
         QStringLiteral("Cannot Open File")},
        {pipe,
         QStringLiteral("The following is not a regular file (it is a pipe, a device or a socket), so it cannot be "
                        "opened as a page:\n\n"),
         QStringLiteral("Cannot Open File")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        prompts.clear();
        HandleInstanceMessage(nullptr, {row.name});
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.prompts()[0].text, row.text + row.name);
        EXPECT_EQ(prompts.prompts()[0].caption, row.caption);
    }
}

// A start that hands over a name of a megabyte, or a thousand names that are not there, gets one
// short box: the names shortened as menus shorten them (their start and end kept), every one
// listed, where a thousand boxes came one after the other, and one name took minutes to lay out.
TEST_F(StartupTest, ManyOrLongHandedOverNamesGiveOneShortBox)
{
    const QString folder = files.path(QStringLiteral("folder/"));
    const QString longName = folder + QString(1 << 20, QLatin1Char('x')) + QStringLiteral("end.html");
    HandleInstanceMessage(nullptr, {longName});
    ASSERT_EQ(prompts.prompts().size(), 1);
    const QString &text = prompts.prompts()[0].text;
    EXPECT_LT(text.size(), 300);
    EXPECT_TRUE(text.contains(folder.first(20))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("xxxend.html"))) << text.toStdString();

    prompts.clear();
    QStringList names;
    for (int n = 0; n < 1000; ++n)
        names.append(files.path(QStringLiteral("missing%1.html").arg(n)));
    names.append(longName);
    HandleInstanceMessage(nullptr, names);
    ASSERT_EQ(prompts.prompts().size(), 1);
    const PromptRequest &report = prompts.prompts()[0];
    EXPECT_EQ(report.caption, QStringLiteral("File Not Found"));
    const QStringList lines = report.text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2 + names.size());
    EXPECT_EQ(lines[0], QStringLiteral("The following files could not be opened:"));
    for (int n = 0; n < 1000; ++n)
        EXPECT_EQ(lines[2 + n], names[n] + QStringLiteral(" (not found)"));
    EXPECT_LT(lines.back().size(), 300);
    EXPECT_TRUE(lines.back().endsWith(QStringLiteral("xxxend.html (not found)")));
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
              QStringList{QStringLiteral("The following files could not be opened:\n\n") + missing
                          + QStringLiteral(" (not found)\n") + pipe + QStringLiteral(" (not a regular file)")});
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
