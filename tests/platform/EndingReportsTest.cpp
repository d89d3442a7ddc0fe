// What the program could not write as it ended: shown in a box while no termination is under way;
// during one, held back from the screen and shown at the next start, word for word, once.
#include "platform/EndingReports.h"
#include "platform/TerminationSignals.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <QDir>
#include <QFile>

namespace {

class EndingReportsTest : public UserFolderTest
{
protected:
    PromptRecorder prompts;
};

const PromptRequest unwritten{.text = QStringLiteral("The toolbar layout could not be saved.\n\nCannot create file "
                                                     "\"C:\\odd\\name\" in /gone/folder: \\n is not a line feed"),
                              .caption = QStringLiteral("Velvor HTML Editor"),
                              .icon = PromptIcon::Warning};

TEST_F(EndingReportsTest, WithoutATerminationTheMessageIsShownAtOnceAndNotKept)
{
    ReportWriteFailure(unwritten);
    KeepEndingReportsForNextStart();
    ASSERT_EQ(prompts.texts(), QStringList{unwritten.text});
    EXPECT_FALSE(QFile::exists(EndingReportsPath()));
}

TEST_F(EndingReportsTest, DuringATerminationTheMessagesWaitForTheNextStartEvenWithoutTheUserFolder)
{
    const PromptRequest second{.text = QStringLiteral("The following settings file could not be written:\n\nbrisk.ini"),
                               .caption = QStringLiteral("Settings"),
                               .icon = PromptIcon::Warning};
    {
        TerminationRequests termination({[] { return true; }, [] {}}, 0);
        termination.Request();
        ASSERT_TRUE(TerminationUnderWay());
        Globals().UserFolder = tree.path(QStringLiteral("removed")) + QLatin1Char('/');
        ReportWriteFailure(unwritten);
        ReportWriteFailure(second);
        // Nothing is written before the end: the user folder is not made again behind the saves.
        EXPECT_FALSE(QDir(Globals().UserFolder).exists());
        KeepEndingReportsForNextStart();
    }
    EXPECT_TRUE(prompts.prompts().isEmpty());
    ASSERT_TRUE(QFile::exists(EndingReportsPath()));

    ShowReportsOfLastEnd();
    ASSERT_EQ(prompts.prompts().size(), 2);
    EXPECT_EQ(prompts.prompts()[0].caption, unwritten.caption);
    EXPECT_EQ(prompts.prompts()[0].text, QStringLiteral("When the program last ended:\n\n") + unwritten.text);
    EXPECT_EQ(prompts.prompts()[1].caption, second.caption);
    EXPECT_EQ(prompts.prompts()[1].text, QStringLiteral("When the program last ended:\n\n") + second.text);
    EXPECT_FALSE(QFile::exists(EndingReportsPath()));
    ShowReportsOfLastEnd();
    EXPECT_EQ(prompts.prompts().size(), 2);
}

} // namespace
