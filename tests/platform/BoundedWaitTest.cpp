// A wait on an asynchronous answer: it ends with the answer wherever it was begun, also inside a
// queued call with the answer's event already queued behind that call (as the page engine queues
// the wake-up that brings its answers), and it ends without one when its time is up.
#include "platform/BoundedWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Ends a wait when it gets its event, as a peer's answer does.
class AnsweringObject : public QObject
{
public:
    explicit AnsweringObject(BoundedWait::Handle handle) : m_handle(std::move(handle)) {}
    static QEvent::Type AnswerType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != AnswerType())
            return QObject::event(event);
        BoundedWait::Finish(m_handle, 42);
        return true;
    }

private:
    BoundedWait::Handle m_handle;
};

} // namespace

TEST(BoundedWait, AWaitBegunInAQueuedCallGetsTheAnswerQueuedBehindIt)
{
    for (const Qt::EventPriority priority : {Qt::NormalEventPriority, Qt::LowEventPriority}) {
        SCOPED_TRACE(int(priority));
        QObject context;
        BoundedWait wait;
        AnsweringObject peer(wait.handle());
        std::optional<BoundedWait::Outcome> outcome;
        // Far longer than the answer takes: a wait that misses it ends only with its time.
        QMetaObject::invokeMethod(&context, [&] { outcome = wait.exec(20000); }, Qt::QueuedConnection);
        QCoreApplication::postEvent(&peer, new QEvent(AnsweringObject::AnswerType()), priority);
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 60000));
        EXPECT_EQ(*outcome, BoundedWait::Outcome::Finished);
        EXPECT_EQ(wait.value().toInt(), 42);
    }
}

TEST(BoundedWait, EndsWithoutAnAnswerWhenItsTimeIsUpOrThePeerIsGone)
{
    BoundedWait unanswered;
    EXPECT_EQ(unanswered.exec(50), BoundedWait::Outcome::TimedOut);

    BoundedWait abandoned;
    QObject context;
    QMetaObject::invokeMethod(&context, [handle = abandoned.handle()] { BoundedWait::Abort(handle); },
                              Qt::QueuedConnection);
    EXPECT_EQ(abandoned.exec(20000), BoundedWait::Outcome::Aborted);

    // An answer that came before the wait ends it at once.
    BoundedWait answered;
    BoundedWait::Finish(answered.handle(), 7);
    EXPECT_EQ(answered.exec(20000), BoundedWait::Outcome::Finished);
    EXPECT_EQ(answered.value().toInt(), 7);
}
