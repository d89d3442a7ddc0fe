// Shared main of every test program: a QApplication on the offscreen platform and a private
// user folder, so no test reads or writes a real home folder; no test leaves an answer behind for
// a dialog of the next one.
#include "support/DialogRunner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

class PendingAnswersDropper : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override { DropPendingModalActions(); }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The web engine's sandbox refuses to start as root, which is how CI runs the tests.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // No test reaches the desktop's session bus, so none reads or writes the user's keyring; a
    // test of the keyring starts a bus of its own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velvor-tests-have-no-session-bus");
    QTemporaryDir home;
    qputenv("VELVOR_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PendingAnswersDropper);
    return RUN_ALL_TESTS();
}
