#pragma once
// One editor per user (and per user folder): the first start listens on a local socket; a later
// start hands its command line to it and ends. The socket lives in a folder only the user can
// enter, so no other user can send to it or take its name. The first instance answers from a
// thread of its own, so a later start is taken also while the window is still being built or
// busy; the command lines reach the callback through the event loop. While a modal box is open
// they wait until it has closed (and the code that opened it has gone on), so that the box
// still acts on the document it was opened for, not on one a later start just opened. The socket is a plain local
// stream socket, spoken to without Qt Network, which the start would otherwise have to load.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class InstanceReceiver;

// Receives the strings of one hand-over, in the running instance, on the thread of the event loop.
using InstanceCallback = std::function<void(const QStringList &strings)>;

class InstanceGuard : public QObject
{
    Q_OBJECT
public:
    // How long a second start waits for the name and then for the running instance's answer.
    static constexpr int HandOverTimeoutMs = 5000;

    enum class Outcome {
        FirstInstance,  // this process holds the name and receives later starts' command lines
        HandedOver,     // the running instance has taken the command line: end this process
        HandOverFailed, // an instance runs but did not take the command line (see ErrorText)
        Unguarded,      // the name could not be claimed; run without the guard (see ErrorText)
    };

    // serverPath: the socket's full path; its folder must exist and be private to the user.
    explicit InstanceGuard(QString serverPath, QObject *parent = nullptr);
    ~InstanceGuard() override;

    // Starts the thread the first instance answers from, ahead of Start, which starts it when it
    // becomes the first instance. A thread cannot be started while another thread loads a library:
    // the start calls this before it loads the editor beside Start.
    void StartReceiverThread();
    // Becomes the first instance, or hands the arguments over to the running one. Relative
    // arguments are made absolute against workingFolder first, since the running instance has a
    // working folder of its own.
    Outcome Start(const QStringList &arguments, const QString &workingFolder, int timeoutMs = HandOverTimeoutMs);

    QString ErrorText() const { return m_errorText; }
    QString ServerPath() const { return m_serverPath; }
    bool IsListening() const;

    // Installs the receiver. Command lines received before it was installed are kept and handed
    // to it, in order, from the event loop.
    void SetInstanceCallback(InstanceCallback callback);
    // Command lines received and not yet handed to a callback (none installed yet, or a modal
    // box open).
    QList<QStringList> InstanceMessageText() const { return m_pending; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handOver(int socket, const QStringList &arguments, int timeoutMs);
    bool listen();
    void deliver(const QStringList &strings);
    // Hands the kept command lines to the callback in order, unless a modal box is open (then
    // they wait for it to close) or the callback is still at work on an earlier one.
    void handOverPending();
    void waitForBox(QWidget *box);

    QString m_serverPath;
    QString m_errorText;
    std::unique_ptr<InstanceReceiver> m_receiver;
    bool m_listening = false;
    InstanceCallback m_callback;
    QList<QStringList> m_pending;
    bool m_handingOver = false;
    QPointer<QWidget> m_box; // the modal box the kept command lines wait for
};

// Each non-empty argument made absolute against workingFolder; empty ones stay empty.
QStringList AbsoluteArguments(const QStringList &arguments, const QString &workingFolder);

// The socket's name: "velvorhtmleditor10", followed by a short hash of the user folder when
// VELVOR_HOME chooses one, so that separate user folders get separate instances.
QString InstanceServerName(const QString &velvorHome);

// The folder for the socket: xdgRuntimeDir when it is set and private to this user, else
// "/tmp/velvorhtmleditor10-<uid>/", created with mode 0700. Ends with "/"; empty (and error
// set) when no private folder can be had.
QString InstanceSocketFolder(const QString &xdgRuntimeDir, QString *error);

// The socket path the program uses, from XDG_RUNTIME_DIR and VELVOR_HOME; empty (and error set)
// when no private folder can be had.
QString DefaultInstanceServerPath(QString *error);
