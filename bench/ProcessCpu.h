#pragma once
// The CPU time (user and system, all threads) a process or a thread has used so far, in
// milliseconds, read from its stat file under /proc.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <map>
#include <utility>
#include <vector>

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

// The processes a process started, and theirs, as they are now.
inline std::vector<qint64> descendantsOf(qint64 pid)
{
    std::vector<std::pair<qint64, qint64>> parents; // (process, its parent)
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(proc.filePath(entry + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parents.emplace_back(id, fields[1].toLongLong());
    }
    std::vector<qint64> found{pid};
    for (size_t i = 0; i < found.size(); ++i)
        for (const auto &[id, parent] : parents)
            if (parent == found[i])
                found.push_back(id);
    found.erase(found.begin());
    return found;
}

// The CPU time each thread of a process that runs now has used so far, in milliseconds by thread
// id, from the scheduler's own count in nanoseconds (finer than the clock ticks of the stat file).
inline std::map<QString, double> threadsCpuMs(qint64 pid)
{
    std::map<QString, double> times;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            times[task] = double(schedstat.readAll().split(' ').value(0).toLongLong()) / 1e6;
    }
    return times;
}

// The CPU time the threads used between two readings of threadsCpuMs: a thread that ended
// meanwhile adds nothing (its last moments are not seen), one that began adds all of its time.
inline double threadsCpuMsBetween(const std::map<QString, double> &before, const std::map<QString, double> &after)
{
    double total = 0;
    for (const auto &[task, ms] : after) {
        const auto earlier = before.find(task);
        total += ms - (earlier == before.end() ? 0 : earlier->second);
    }
    return total;
}

// How often a process's main thread was taken off the processor so far (to wait, mostly: each of
// its wake-ups), from its status file under /proc.
inline qint64 mainThreadSwitches(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    qint64 total = 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    return total;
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
