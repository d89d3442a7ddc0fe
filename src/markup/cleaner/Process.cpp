#include "markup/cleaner/Process.h"

#include <QProcess>

TProcessThread::TProcessThread(TProcess &process) : m_process(process)
{
}

void TProcessThread::run()
{
    QProcess program;
    m_process.Directory = m_process.Directory.trimmed();
    if (!m_process.Directory.isEmpty())
        program.setWorkingDirectory(m_process.Directory);
    program.setProgram(m_process.Program);
    program.setArguments(m_process.Arguments);
    program.setStandardOutputFile(QProcess::nullDevice());
    // The error output is kept (the waits below read it as it comes): a program may complain there
    // about what it was given before it opens its own log.
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start();
    if (!program.waitForStarted(-1)) {
        emit m_process.OnFailedToStart(program.errorString());
        return;
    }
    // No time limit: the wait only looks up now and then whether the run is to be stopped.
    bool stopped = false;
    while (!program.waitForFinished(100)) {
        if (program.state() == QProcess::NotRunning)
            break;
        if (m_stop) {
            program.kill();
            program.waitForFinished(-1);
            stopped = true;
            break;
        }
    }
    stopped = stopped || program.exitStatus() == QProcess::CrashExit;
    if (m_process.Wait)
        emit m_process.OnFinished(program.exitCode(), stopped, program.readAllStandardError());
}

TProcess::TProcess(QObject *parent) : QObject(parent)
{
}

TProcess::~TProcess()
{
    Stop();
}

void TProcess::Execute()
{
    if (Running())
        return;
    m_thread = std::make_unique<TProcessThread>(*this);
    m_thread->start();
}

void TProcess::Stop()
{
    if (!m_thread)
        return;
    m_thread->RequestStop();
    m_thread->wait();
}

bool TProcess::Running() const
{
    return m_thread && m_thread->isRunning();
}
