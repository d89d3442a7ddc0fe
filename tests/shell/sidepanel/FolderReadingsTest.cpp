#include "shell/sidepanel/FolderReadings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QSemaphore>
#include <QStringList>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

// The owner of readings whose reads wait at a gate until the test opens it (or they are stopped),
// and that writes down each result handed to it: "key=result", with "+again" when asked again.
class GatedReadings : public QObject
{
public:
    explicit GatedReadings(std::shared_ptr<QStringList> taken, int threads = 1)
        : m_taken(std::move(taken)), m_readings(this, threads)
    {
    }
    void launch(const QString &key, const QString &result)
    {
        m_readings.Launch<QString>(
            key,
            [gate = m_gate, stopsSeen = m_stopsSeen, returned = m_returned, result](const std::atomic<bool> &stop) {
                QElapsedTimer waited;
                waited.start();
                while (!gate->tryAcquire(1, 10)) {
                    if (stop) {
                        ++*stopsSeen;
                        return QString();
                    }
                    if (waited.elapsed() > 10000)
                        return QStringLiteral("never let through");
                }
                returned->release();
                return result;
            },
            [taken = m_taken, key](const QString &result, bool again) {
                taken->append(key + QLatin1Char('=') + result + (again ? QStringLiteral("+again") : QString()));
            });
    }
    void open(int reads) { m_gate->release(reads); }
    // Waits until that many reads let through have returned their results.
    bool returned(int reads) { return m_returned->tryAcquire(reads, 10000); }
    FolderReadings &readings() { return m_readings; }
    // How many reads gave up, seeing they were stopped.
    std::shared_ptr<std::atomic<int>> stopsSeen() const { return m_stopsSeen; }

private:
    std::shared_ptr<QStringList> m_taken;
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    std::shared_ptr<std::atomic<int>> m_stopsSeen = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<QSemaphore> m_returned = std::make_shared<QSemaphore>();
    FolderReadings m_readings;
};

} // namespace

// What the owner is handed after readings meet newer ones, second requests and stops. With one
// thread the readings run in the order launched, so a last reading under another key, handed over
// after all the others, shows that nothing else is still to come.
TEST(FolderReadingsTest, OnlyTheNewestReadingOfAKeyIsHandedOverWithWhetherItWasAskedAgain)
{
    struct Case {
        const char *what;
        void (*steps)(GatedReadings &);
        QStringList taken;
    };
    const Case cases[] = {
        {"one reading", [](GatedReadings &r) { r.launch("a", "1"); }, {"a=1"}},
        {"a newer reading of the same folder",
         [](GatedReadings &r) {
             r.launch("a", "1");
             r.launch("a", "2");
         },
         {"a=2"}},
        {"readings of two folders",
         [](GatedReadings &r) {
             r.launch("a", "1");
             r.launch("b", "2");
         },
         {"a=1", "b=2"}},
        {"asked again while under way, twice",
         [](GatedReadings &r) {
             r.launch("a", "1");
             EXPECT_TRUE(r.readings().AgainAfterUnderWay("a"));
             EXPECT_TRUE(r.readings().AgainAfterUnderWay("a"));
         },
         {"a=1+again"}},
        {"asked again with none under way",
         [](GatedReadings &r) { EXPECT_FALSE(r.readings().AgainAfterUnderWay("a")); },
         {}},
        {"a newer reading after asking again",
         [](GatedReadings &r) {
             r.launch("a", "1");
             r.readings().AgainAfterUnderWay("a");
             r.launch("a", "2");
         },
         {"a=2"}},
        {"stopped",
         [](GatedReadings &r) {
             r.launch("a", "1");
             r.readings().Stop("a");
             EXPECT_FALSE(r.readings().UnderWay("a"));
         },
         {}},
        {"all stopped",
         [](GatedReadings &r) {
             r.launch("a", "1");
             r.launch("b", "2");
             r.readings().StopAll();
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto taken = std::make_shared<QStringList>();
        GatedReadings readings(taken);
        c.steps(readings);
        readings.launch(QStringLiteral("last"), QStringLiteral("in"));
        readings.open(1000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return taken->contains(QStringLiteral("last=in")); }, 10000));
        taken->removeAll(QStringLiteral("last=in"));
        EXPECT_EQ(*taken, c.taken) << taken->join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(readings.readings().UnderWay(QStringLiteral("a")));
    }
}

// An owner that goes with readings under way stops them, waits for their threads and is handed
// nothing afterwards, whether its readings were still reading or already done and waiting to be
// handed over.
TEST(FolderReadingsTest, AnOwnerThatGoesWithReadingsUnderWayIsHandedNothing)
{
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done ? "read, not yet handed over" : "still reading");
        auto taken = std::make_shared<QStringList>();
        auto readings = std::make_unique<GatedReadings>(taken, 2);
        readings->launch(QStringLiteral("a"), QStringLiteral("1"));
        readings->launch(QStringLiteral("b"), QStringLiteral("2"));
        if (done) {
            readings->open(2);
            // Read, and handed to the owner's event loop, which has not run since.
            ASSERT_TRUE(readings->returned(2));
        }
        const auto stopsSeen = readings->stopsSeen();
        readings.reset();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(taken->isEmpty()) << taken->join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(*stopsSeen, done ? 0 : 2);
    }
}
