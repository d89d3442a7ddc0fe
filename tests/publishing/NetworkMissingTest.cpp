// Fetches and uploads when the network module could not be loaded (the program is not installed
// whole): each ends as a failure that says why, and the module is asked for once only.
#include "platform/net/NetAccess.h"
#include "publishing/fetcher/FileFetcher.h"
#include "publishing/validator/ValidatorUpload.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <utility>
#include <vector>

namespace {

// Takes the registered transport away for one test and puts it back after it.
class NetworkMissingTest : public ::testing::Test
{
protected:
    // With no transport registered the loader is consulted. This one counts its calls and reports
    // failure, as when the network module cannot be loaded.
    void SetUp() override
    {
        NetAccesses::Register(nullptr);
        NetAccesses::SetLoader([this] {
            ++loaderCalls;
            return false;
        });
    }
    void TearDown() override
    {
        // Clears the loader and puts back the factory saved at construction, so later tests see
        // the transport as before.
        NetAccesses::SetLoader({});
        NetAccesses::Register(registered);
    }

    // Member initializers run when the fixture is constructed, before SetUp clears the
    // registration, so this holds the real factory.
    const NetAccesses::Factory registered = NetAccesses::Registered();
    int loaderCalls = 0;
};

} // namespace

TEST_F(NetworkMissingTest, AFetchFailsAtOnceWithTheReason)
{
    const QString reason = QStringLiteral("The network library could not be loaded; no page can be fetched.");
    TFileFetcher fetcher;
    QSignalSpy done(&fetcher, &TFileFetcher::FetchDone);
    QSignalSpy status(&fetcher, &TFileFetcher::StatusMessage);
    // The failure is reported before StartFetch returns: FetchDone has already fired once, with
    // false.
    fetcher.StartFetch(QStringLiteral("http://127.0.0.1:1/page.html"));
    ASSERT_EQ(done.size(), 1);
    EXPECT_FALSE(done.first().value(0).toBool());
    EXPECT_FALSE(fetcher.IsBusy());
    EXPECT_EQ(fetcher.StatusText(), reason);
    EXPECT_EQ(status.last().value(0).toString(), reason);
    EXPECT_TRUE(fetcher.PageContent().isEmpty());

    // The second fetch fails the same way, and loaderCalls stays at 1, so a failed load is not
    // retried.
    EXPECT_FALSE(fetcher.Fetch(QStringLiteral("http://127.0.0.1:1/other.html")));
    EXPECT_EQ(fetcher.StatusText(), reason);
    EXPECT_EQ(done.size(), 2);
    EXPECT_EQ(loaderCalls, 1);
}

TEST_F(NetworkMissingTest, AnUploadFailsWithTheReason)
{
    TempTree tree;
    const QString document = tree.write(QStringLiteral("page.html"), "<html></html>");
    ValidatorUpload upload;
    std::vector<std::pair<Validator::Failure, QString>> failures;
    QObject::connect(&upload, &ValidatorUpload::failed,
                     [&](Validator::Failure failure, const QString &text) { failures.emplace_back(failure, text); });
    QSignalSpy done(&upload, &ValidatorUpload::done);
    upload.start(document, tree.path(QStringLiteral("reply.html")), QStringLiteral("http://127.0.0.1:1/check"));
    EXPECT_FALSE(upload.isRunning());
    // Unlike the fetch, the upload reports its failure later through the event loop, hence the
    // wait. done never fires and no reply file is written.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.empty(); }, 10000));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.front().first, Validator::Failure::NetworkMissing);
    EXPECT_EQ(failures.front().second,
              QStringLiteral("The network library could not be loaded; nothing can be uploaded"));
    EXPECT_TRUE(done.isEmpty());
    EXPECT_FALSE(tree.exists(QStringLiteral("reply.html")));
    EXPECT_EQ(loaderCalls, 1);
}
