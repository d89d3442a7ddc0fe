#pragma once
// The CPU time (user and system, all threads) a process or a thread has used so far, in
// milliseconds, read from its stat file under /proc.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <map>

#include <unistd.h>

inline double cpuMsOf(const QString &statPath)
{
    QFile stat(statPath);
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

inline double cpuMs(qint64 pid)
{
    return pid > 0 ? cpuMsOf(QStringLiteral("/proc/%1/stat").arg(pid)) : 0;
}

// The CPU time of each thread of a process by the thread's name (threads of one name added).
inline std::map<QString, double> threadCpuMs(qint64 pid)
{
    std::map<QString, double> times;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : task;
        times[name] += cpuMsOf(tasks.filePath(task + QStringLiteral("/stat")));
    }
    return times;
}
