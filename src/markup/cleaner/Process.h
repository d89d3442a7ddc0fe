#pragma once
// Runs a program on a worker thread and reports its end: the code cleaner's way of starting the
// cleaning program without stopping the window. The program and its arguments are separate (no
// shell reads them).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

class TProcess;

// Starts the program, waits for it and signals through its TProcess; stops it when asked.
class TProcessThread : public QThread
{
public:
    explicit TProcessThread(TProcess &process);
    void RequestStop() { m_stop = true; }

protected:
    void run() override;

private:
    TProcess &m_process;
    std::atomic<bool> m_stop = false;
};

class TProcess : public QObject
{
    Q_OBJECT
public:
    explicit TProcess(QObject *parent = nullptr);
    // Stops a program still running and waits for its thread.
    ~TProcess() override;

    QString Program;
    QStringList Arguments;
    QString Directory; // the working folder, trimmed when the run starts; empty: the caller's
    bool Wait = false; // signal OnFinished at the end (the thread waits for the program either way)

    // Starts the worker thread and returns at once; nothing when a run is still going.
    void Execute();
    // Ends a running program (it is killed) and waits until its thread has finished; OnFinished
    // then reports a stopped run.
    void Stop();
    bool Running() const;

signals:
    // Raised on the worker thread: connect with a queued connection before touching widgets.
    // Stopped is true when the program was killed or crashed; ExitCode is then meaningless.
    // ErrorOutput is what the program wrote to its error output.
    void OnFinished(int exitCode, bool stopped, const QByteArray &errorOutput);
    // The program could not be started (missing, not executable); raised on the worker thread.
    void OnFailedToStart(const QString &error);

private:
    friend class TProcessThread;
    std::unique_ptr<TProcessThread> m_thread;
};
