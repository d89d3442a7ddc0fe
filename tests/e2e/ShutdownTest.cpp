// Runs the real program offscreen and ends it with a signal, as a desktop session would.
#include "support/TempTree.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

TEST(Shutdown, SigtermClosesTheProgramNormally)
{
    TempTree home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELVOR_HOME"), home.path());
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELVOR_BIN_DIR "/velvor"), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    QThread::msleep(1500);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    // The window closed the normal way and wrote its files.
    const QByteArray ini = home.read(QStringLiteral("brisk.ini"));
    EXPECT_TRUE(ini.contains("[General]")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("StandardButtons=0"));
    EXPECT_TRUE(ini.contains("[Folders]"));
    EXPECT_TRUE(ini.contains("BrowserDes0=Favorite Browser"));
    EXPECT_TRUE(ini.contains("[Position]"));
    EXPECT_TRUE(ini.contains("StartDocMode="));
    EXPECT_TRUE(home.exists(QStringLiteral("toolbar.dat")));
    EXPECT_TRUE(home.exists(QStringLiteral("mru.ini")));
}
