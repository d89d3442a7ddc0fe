/*
 * Starts a private D-Bus session daemon, and a gnome-keyring-daemon attached to it, inside a
 * temporary folder. DBUS_SESSION_BUS_ADDRESS points at that bus for as long as the object lives.
 * The constructor starts the keyring only after the bus has given its address. It sets the address
 * only when both have started; otherwise the reason is left in m_error and the environment is not
 * changed. startKeyring waits until secretServiceOwned finds the secrets name owned on the new
 * bus. The destructor restores the earlier address, then stops the keyring before the bus it uses.
 */
#include "SessionKeyring.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {

// The limit, in milliseconds, for each wait: process start, the bus address and the keyring
// appearing on the bus.
constexpr int StartTimeoutMs = 20000;

// A session bus that only routes messages: no activation of installed services.
const char *BusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// A test program that is killed takes its bus and keyring with it.
void endWithParent(QProcess &process)
{
    // The modifier runs in the child after fork and before exec. PR_SET_PDEATHSIG has the kernel
    // send the child SIGTERM when its parent dies.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

} // namespace

// The earlier address is read before anything changes, so the destructor can put it back even when
// starting fails.
SessionKeyring::SessionKeyring() : m_previousAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
    // Without a valid temporary folder neither daemon is started, and error() reports it.
    if (!m_folder.isValid())
        m_error = QStringLiteral("no temporary folder");
    else if (startBus() && startKeyring())
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
}

SessionKeyring::~SessionKeyring()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress);
    // The keyring is stopped before the bus it is attached to. A process that never started is
    // NotRunning and is skipped.
    for (QProcess *process : {&m_keyring, &m_bus}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        // SIGTERM first, with 5 seconds to end; then kill, with another 5 seconds.
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

bool SessionKeyring::startBus()
{
    // The configuration goes into the same folder where unix:dir makes the bus socket, since %1 is
    // replaced by that folder.
    const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QString::fromLatin1(BusConfig).arg(m_folder.path()).toUtf8()) < 0) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    file.close();
    endWithParent(m_bus);
    // --nofork keeps the daemon as the process QProcess watches. --print-address=1 writes the bus
    // address to standard output, which is read below.
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted(StartTimeoutMs)) {
        m_error = QStringLiteral("dbus-daemon does not start: ") + m_bus.errorString();
        return false;
    }
    const QDeadlineTimer deadline(StartTimeoutMs);
    // Polls in 100 ms steps until a whole line is ready, the deadline passes or the daemon ends.
    while (!m_bus.canReadLine() && !deadline.hasExpired() && m_bus.state() == QProcess::Running)
        m_bus.waitForReadyRead(100);
    // trimmed drops the line end. If no line came, the address is empty and starting fails.
    m_address = m_bus.readLine().trimmed();
    if (m_address.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    return true;
}

bool SessionKeyring::startKeyring()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME and the XDG folders all point at the temporary folder, so the keyring and its files are
    // made there and not in the user's home.
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(name), m_folder.path());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(m_address));
    environment.remove(QStringLiteral("DISPLAY"));
    m_keyring.setProcessEnvironment(environment);
    endWithParent(m_keyring);
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"), {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                                             QStringLiteral("--components=secrets")});
    if (!m_keyring.waitForStarted(StartTimeoutMs)) {
        m_error = QStringLiteral("gnome-keyring-daemon does not start: ") + m_keyring.errorString();
        return false;
    }
    // The password of the new login keyring, which --unlock reads from standard input.
    m_keyring.write("test keyring password");
    // Closing the write channel ends standard input after the password, so the daemon's read of it
    // finishes.
    m_keyring.waitForBytesWritten(StartTimeoutMs);
    m_keyring.closeWriteChannel();
    const QDeadlineTimer deadline(StartTimeoutMs);
    // Polls every 50 ms. If the daemon ends or the deadline passes, its state, output and errors
    // go into the message.
    while (!secretServiceOwned()) {
        if (deadline.hasExpired() || m_keyring.state() != QProcess::Running) {
            m_error = QStringLiteral("the keyring does not come up on the bus %1 (%2): %3 %4")
                          .arg(QString::fromLatin1(m_address),
                               m_keyring.state() == QProcess::Running ? QStringLiteral("running")
                                                                      : QStringLiteral("ended"),
                               QString::fromLocal8Bit(m_keyring.readAllStandardOutput()),
                               QString::fromLocal8Bit(m_keyring.readAllStandardError()));
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

bool SessionKeyring::secretServiceOwned() const
{
    // dbus-send --session uses the DBUS_SESSION_BUS_ADDRESS it is given, so this asks the private
    // bus, not the user's.
    QProcess ask;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(m_address));
    ask.setProcessEnvironment(environment);
    ask.start(QStringLiteral("dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply"),
               QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
               QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:org.freedesktop.secrets")});
    // False when dbus-send does not finish within 5 seconds, or when its reply does not contain
    // "boolean true", as before the keyring has taken the name.
    return ask.waitForFinished(5000) && ask.readAllStandardOutput().contains("boolean true");
}
