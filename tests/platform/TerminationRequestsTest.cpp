// Termination requests as the program's signal handler makes them, with real dialogs and boxes
// open in nested event loops; the close and the immediate end are recorded instead of ending.
#include "platform/PromptService.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Tests run their event loop with processEvents, so the program's own loop is level 0 here.
constexpr int testMainLoopLevel = 0;

template <typename Condition>
bool serveEventsUntil(Condition condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

class TerminationRequestsTest : public ::testing::Test
{
protected:
    // Where each close ran: the event-loop level and whether a modal window was still open.
    struct Close {
        int level;
        bool modalOpen;
    };

    TerminationActions recordingActions(bool closeAccepted = true)
    {
        return {[this, closeAccepted] {
                    closes.append({loopLevel(), QApplication::activeModalWidget() != nullptr});
                    if (whileClosing)
                        whileClosing();
                    return closeAccepted;
                },
                [this] {
                    ++ends;
                    // The program ends its loops here; the test closes what is open instead.
                    CancelModalWindows();
                }};
    }

    QList<Close> closes;
    int ends = 0;
    std::function<void()> whileClosing;
};

} // namespace

// Whatever box or dialog is open is closed as Cancel would close it; the normal close runs only
// when the code that opened them has gone on, back in the program's own event loop.
TEST_F(TerminationRequestsTest, ARequestCancelsOpenBoxesAndDialogsAndThenClosesTheNormalWay)
{
    struct Case {
        const char *name;
        PromptButtons buttons;
        PromptButton expected;
    };
    const Case cases[] = {
        {"message", PromptButton::Ok, PromptButton::Ok},
        {"yes/no question", PromptButton::Yes | PromptButton::No, PromptButton::No},
        {"yes/no/cancel question", PromptButton::Yes | PromptButton::No | PromptButton::Cancel, PromptButton::Cancel},
        {"ok/cancel question", PromptButton::Ok | PromptButton::Cancel, PromptButton::Cancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        closes.clear();
        TerminationRequests requests(recordingActions(), testMainLoopLevel);
        // A dialog, and on it a box, as a command leaves them open while the request comes.
        QDialog dialog;
        dialog.setModal(true);
        int dialogResult = -1;
        PromptButton answer = PromptButton::None;
        QTimer::singleShot(0, &dialog, [&] {
            QTimer::singleShot(0, &requests, &TerminationRequests::Request);
            answer = AskQuestion(QStringLiteral("Go on?"), QStringLiteral("Question"), c.buttons);
            EXPECT_TRUE(closes.isEmpty()) << "closed while the box's caller had not gone on";
        });
        dialogResult = dialog.exec();
        EXPECT_TRUE(closes.isEmpty()) << "closed while the dialog's caller had not gone on";
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(dialogResult, QDialog::Rejected);

        ASSERT_TRUE(serveEventsUntil([&] { return !closes.isEmpty(); }));
        ASSERT_EQ(closes.size(), 1);
        EXPECT_EQ(closes[0].level, testMainLoopLevel);
        EXPECT_FALSE(closes[0].modalOpen);
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(requests.UnderWay());
        EXPECT_TRUE(TerminationUnderWay());
    }
}

// The close asks about an unsaved document; a second request while that question is open ends
// the program without an answer to it, and once only.
TEST_F(TerminationRequestsTest, ASecondRequestWhileTheCloseAsksEndsTheProgram)
{
    TerminationRequests requests(recordingActions(), testMainLoopLevel);
    PromptButton answer = PromptButton::None;
    whileClosing = [&] {
        QTimer::singleShot(0, &requests, &TerminationRequests::Request);
        QTimer::singleShot(0, &requests, &TerminationRequests::Request);
        answer = AskQuestion(QStringLiteral("Save the changes?"), QStringLiteral("Confirm"),
                             PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    };
    requests.Request();
    ASSERT_TRUE(serveEventsUntil([&] { return answer != PromptButton::None; }));
    EXPECT_EQ(closes.size(), 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(answer, PromptButton::Cancel);
    serveEventsUntil([] { return false; }, 200);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(closes.size(), 1);
}

// A close that the user refused ends the request: a later one starts again with the close, and
// failures are reported again meanwhile.
TEST_F(TerminationRequestsTest, ARefusedCloseEndsTheRequest)
{
    TerminationRequests requests(recordingActions(false), testMainLoopLevel);
    EXPECT_FALSE(TerminationUnderWay());
    requests.Request();
    EXPECT_TRUE(TerminationUnderWay());
    ASSERT_TRUE(serveEventsUntil([&] { return closes.size() == 1; }));
    EXPECT_FALSE(requests.UnderWay());
    EXPECT_FALSE(TerminationUnderWay());

    requests.Request();
    ASSERT_TRUE(serveEventsUntil([&] { return closes.size() == 2; }));
    EXPECT_EQ(ends, 0);
}

// A nested event loop that is no dialog and does not end by itself keeps the close waiting only
// for a while; then the close runs inside it.
TEST_F(TerminationRequestsTest, ALoopThatDoesNotUnwindHoldsTheCloseOnlyForAWhile)
{
    TerminationRequests requests(recordingActions(), testMainLoopLevel, 300);
    QEventLoop loop;
    whileClosing = [&] { loop.quit(); };
    QTimer::singleShot(0, &requests, &TerminationRequests::Request);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(closes.size(), 1);
    EXPECT_EQ(closes[0].level, testMainLoopLevel + 1);
}

namespace {

// A window that asks whether to save its changes before it closes, as the image-map window does:
// Cancel keeps it open.
class AskingWindow : public QDialog
{
public:
    int asked = 0;

    void reject() override
    {
        ++asked;
        if (AskQuestion(QStringLiteral("Do you wish to save this map file?"), QStringLiteral("Save Changes?"),
                        PromptButton::Yes | PromptButton::No | PromptButton::Cancel)
            == PromptButton::Cancel)
            return;
        QDialog::reject();
    }
};

} // namespace

// A window whose cancel asks and is kept open by the answer refuses the termination: it is asked
// once, nothing is closed, and a later request asks again; with No it closes and the close runs.
TEST_F(TerminationRequestsTest, AWindowKeptOpenByTheAnswerToItsQuestionRefusesTheTermination)
{
    struct Case {
        const char *name;
        PromptButton answer;
        bool kept;
    };
    for (const Case &c : {Case{"Cancel keeps it", PromptButton::Cancel, true}, Case{"No closes it", PromptButton::No, false}}) {
        SCOPED_TRACE(c.name);
        closes.clear();
        SetPromptHandler([&c](const PromptRequest &) { return c.answer; });
        TerminationRequests requests(recordingActions(), testMainLoopLevel);
        AskingWindow window;
        int result = -1;
        QTimer::singleShot(0, &window, [&] { QTimer::singleShot(0, &requests, &TerminationRequests::Request); });
        QTimer::singleShot(0, &window, [&] {
            if (c.kept) {
                // Once asked, the window stays and the program waits: nothing more is asked or closed.
                EXPECT_TRUE(serveEventsUntil([&] { return window.asked > 0; }));
                serveEventsUntil([] { return false; }, 500);
                EXPECT_EQ(window.asked, 1);
                EXPECT_TRUE(window.isVisible());
                EXPECT_TRUE(closes.isEmpty());
                EXPECT_FALSE(requests.UnderWay());
                EXPECT_FALSE(TerminationUnderWay());
                // Asked again by the next request.
                requests.Request();
                EXPECT_TRUE(serveEventsUntil([&] { return window.asked == 2; }));
                SetPromptHandler([](const PromptRequest &) { return PromptButton::No; });
                window.reject();
            }
        });
        result = window.exec();
        EXPECT_EQ(result, QDialog::Rejected);
        if (c.kept) {
            EXPECT_EQ(window.asked, 3);
            EXPECT_TRUE(closes.isEmpty());
        } else {
            ASSERT_TRUE(serveEventsUntil([&] { return !closes.isEmpty(); }));
            EXPECT_EQ(window.asked, 1);
            EXPECT_EQ(closes[0].level, testMainLoopLevel);
        }
        SetPromptHandler({});
    }
}
