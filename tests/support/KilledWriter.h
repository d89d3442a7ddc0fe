#pragma once
// A process that writes files and is then killed, as a run of the program killed in the middle of
// its work: what it leaves carries the number of a process that has ended.
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

// Runs a shell script that writes into Folder ("$1" in the script; "$$" is its own process number)
// and is then killed; its process number.
inline qint64 RunKilledWriter(const QString &folder, const QString &script)
{
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), script + QStringLiteral("; kill -9 $$"), QStringLiteral("sh"), folder});
    EXPECT_TRUE(shell.waitForStarted(10000));
    const qint64 process = shell.processId();
    EXPECT_TRUE(shell.waitForFinished(10000));
    EXPECT_EQ(shell.exitStatus(), QProcess::CrashExit);
    return process;
}
