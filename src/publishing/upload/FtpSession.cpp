#include "publishing/upload/FtpSession.h"

#include <QIODevice>

#include <cstring>

#include <sys/select.h>
#include <unistd.h>

namespace {

// Seconds the server may stay silent before a step fails, as long as a connection may take.
constexpr long ResponseTimeoutSeconds = 15;
// The transfer loop's longest wait while libcurl names sockets but no timeout.
constexpr long NoTimeoutWaitMs = 1000;
// The longest wait while libcurl names neither (see FtpSession::nextWaitMs).
constexpr int NothingToWaitOnMaxMs = 100;
// The most of a server's reply that a message quotes.
constexpr qsizetype QuotedReplyMaxChars = 200;

// A server's reply line as a message may quote it: printable, and not overlong.
QString quotedReply(const QByteArray &line)
{
    QString text = QString::fromUtf8(line).trimmed().left(QuotedReplyMaxChars);
    for (QChar &c : text) {
        if (!c.isPrint())
            c = u' ';
    }
    return text;
}

} // namespace

FtpSession::FtpSession(Login login, CurlLibrary &curl) : m_login(std::move(login)), m_curl(curl.Functions())
{
    if (!m_curl) {
        m_startError = curl.ErrorString();
        return;
    }
    m_easy = m_curl->easy_init();
    m_multi = m_curl->multi_init();
    if (!m_easy || !m_multi)
        m_startError = QStringLiteral("The FTP library could not be started.");
}

FtpSession::~FtpSession()
{
    Quit();
    if (m_easy)
        m_curl->easy_cleanup(m_easy);
}

void FtpSession::Cancel()
{
    m_cancelled = true;
    std::lock_guard lock(m_multiMutex);
    if (m_multi)
        m_curl->multi_wakeup(m_multi);
}

void FtpSession::Quit()
{
    CURLM *multi = nullptr;
    {
        std::lock_guard lock(m_multiMutex);
        std::swap(multi, m_multi);
    }
    // Closing the cached connection sends QUIT (skipped for a connection already broken off).
    if (multi)
        m_curl->multi_cleanup(multi);
}

FtpSession::Result FtpSession::Connect()
{
    return perform(m_login.serverUrl + "/");
}

FtpSession::Result FtpSession::ChangeFolder(const QByteArray &folderPath, bool createMissing)
{
    prepare(m_login.serverUrl + folderPath);
    setOption(CURLOPT_FTP_CREATE_MISSING_DIRS, long(createMissing ? CURLFTP_CREATE_DIR : CURLFTP_CREATE_DIR_NONE));
    return perform({});
}

FtpSession::Result FtpSession::Put(const QByteArray &folderPath, const QByteArray &encodedName, QIODevice &source,
                                   qint64 size, const std::function<void(qint64)> &progress)
{
    prepare(m_login.serverUrl + folderPath + encodedName);
    m_source = &source;
    m_progress = progress;
    setOption(CURLOPT_NOBODY, 0L);
    setOption(CURLOPT_UPLOAD, 1L);
    setOption(CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    m_sockets.BeginTransfer();
    Result result = perform({});
    result.storeSent = m_sockets.StoreCommandWasSent();
    m_sockets.EndTransfer();
    m_source = nullptr;
    m_progress = nullptr;
    // A server that refuses a file in mid-transfer (a full disk: 426, 452) closes the data
    // connection and says why on the control connection: its words tell more than a lost connection.
    if (result.connectionLost && FtpTransferSockets::ReplyCode(m_lastReply) >= 400)
        result.message = failureText(CURLE_UPLOAD_FAILED);
    else if (result.connectionLost)
        result.message = QStringLiteral("The connection to the server was lost before the server confirmed the file.");
    return result;
}

FtpSession::Result FtpSession::RemoteSize(const QByteArray &filePath, qint64 *size)
{
    *size = -1;
    // Without a body, libcurl asks for the file's size (SIZE) and fetches nothing.
    prepare(m_login.serverUrl + filePath);
    setOption(CURLOPT_TIMEOUT, CheckTimeoutSeconds);
    m_sizeReply.clear();
    Result result = perform({});
    if (result.status == Status::Failed && m_lastCode == CURLE_REMOTE_FILE_NOT_FOUND)
        return {};
    if (!result.ok())
        return result;
    bool isNumber = false;
    const qint64 reported = m_sizeReply.mid(4).trimmed().toLongLong(&isNumber);
    if (!isNumber || reported < 0)
        return {Status::Failed, QStringLiteral("The server does not tell the size of its files.")};
    *size = reported;
    return result;
}

void FtpSession::prepare(const QByteArray &url)
{
    if (m_easy)
        m_curl->easy_reset(m_easy);
    setOption(CURLOPT_URL, url.constData());
    setOption(CURLOPT_PROTOCOLS_STR, "ftp");
    // Folder and file names are the user's, taken as they stand ("." and ".." included).
    setOption(CURLOPT_PATH_AS_IS, 1L);
    setOption(CURLOPT_USERNAME, m_login.user.toUtf8().constData());
    setOption(CURLOPT_PASSWORD, m_login.password.toUtf8().constData());
    if (!m_login.passive)
        setOption(CURLOPT_FTPPORT, "-");
    setOption(CURLOPT_NOSIGNAL, 1L);
    setOption(CURLOPT_CONNECTTIMEOUT, ResponseTimeoutSeconds);
    setOption(CURLOPT_SERVER_RESPONSE_TIMEOUT, ResponseTimeoutSeconds);
    setOption(CURLOPT_ACCEPTTIMEOUT_MS, ResponseTimeoutSeconds * 1000);
    // A transfer that moves nothing for that long has stalled.
    setOption(CURLOPT_LOW_SPEED_LIMIT, 1L);
    setOption(CURLOPT_LOW_SPEED_TIME, ResponseTimeoutSeconds);
    setOption(CURLOPT_NOBODY, 1L);
    setOption(CURLOPT_NOPROGRESS, 0L);
    setOption(CURLOPT_XFERINFOFUNCTION, &FtpSession::onProgress);
    setOption(CURLOPT_XFERINFODATA, this);
    setOption(CURLOPT_READFUNCTION, &FtpSession::onRead);
    setOption(CURLOPT_READDATA, this);
    setOption(CURLOPT_SOCKOPTFUNCTION, &FtpSession::onSocketOpened);
    setOption(CURLOPT_SOCKOPTDATA, this);
    setOption(CURLOPT_CLOSESOCKETFUNCTION, &FtpSession::onSocketClosing);
    setOption(CURLOPT_CLOSESOCKETDATA, this);
    setOption(CURLOPT_DEBUGFUNCTION, &FtpSession::onTrace);
    setOption(CURLOPT_DEBUGDATA, this);
    setOption(CURLOPT_VERBOSE, 1L);
    setOption(CURLOPT_ERRORBUFFER, m_errorText);
    m_reported = -1;
}

FtpSession::Result FtpSession::perform(const QByteArray &url)
{
    if (!url.isEmpty())
        prepare(url);
    if (m_cancelled)
        return {Status::Cancelled, {}};
    if (!m_easy || !m_multi)
        return {Status::Failed, m_startError};
    m_errorText[0] = '\0';
    m_lastReply.clear();
    m_lastCode = CURLE_OK;
    m_aborted = false;
    m_curl->multi_add_handle(m_multi, m_easy);
    bool aborted = false;
    CURLMcode multiCode = CURLM_OK;
    int roundsWithoutWait = 0;
    while (true) {
        int running = 0;
        multiCode = m_curl->multi_perform(m_multi, &running);
        if (multiCode != CURLM_OK || running == 0)
            break;
        if (m_cancelled) {
            aborted = true;
            break;
        }
        multiCode = m_curl->multi_poll(m_multi, nullptr, 0, nextWaitMs(roundsWithoutWait), nullptr);
        if (multiCode != CURLM_OK)
            break;
    }
    CURLcode code = CURLE_OK;
    if (!aborted && multiCode == CURLM_OK) {
        int left = 0;
        while (CURLMsg *message = m_curl->multi_info_read(m_multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == m_easy)
                code = message->data.result;
        }
    }
    m_lastCode = code;
    // Taking the handle out in mid-transfer breaks the connection off without waiting for it, but
    // closes a data connection normally: abort the file first.
    if (aborted)
        abortOnce();
    m_curl->multi_remove_handle(m_multi, m_easy);

    // A step that ended as it should before the cancel took effect (a file the server confirmed)
    // counts as done; the next one is cancelled.
    if (aborted || code == CURLE_ABORTED_BY_CALLBACK || (m_cancelled && (code != CURLE_OK || multiCode != CURLM_OK)))
        return {Status::Cancelled, {}};
    if (multiCode != CURLM_OK)
        return {Status::Failed, QString::fromUtf8(m_curl->multi_strerror(multiCode))};
    if (code == CURLE_OK)
        return {};
    // libcurl words a connection the server broke off by the system call that noticed it
    // ("response reading failed (errno: 115)").
    if (code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR || code == CURLE_GOT_NOTHING)
        return {Status::Failed, QStringLiteral("The connection to the server was lost."), true};
    // libcurl reports a refused CWD (and a refused MKD) as denied access to the folder.
    return {code == CURLE_REMOTE_ACCESS_DENIED ? Status::FolderRefused : Status::Failed, failureText(code)};
}

// What the server said when it refused, in its own words: libcurl's text gives only the code
// ("Failed FTP upload: 550"), and its error buffer keeps the first complaint of the step, which
// may be one it got over (in active mode, one about the address of its listening socket).
QString FtpSession::failureText(CURLcode code) const
{
    if (FtpTransferSockets::ReplyCode(m_lastReply) >= 400)
        return QStringLiteral("The server replied \"%1\".").arg(quotedReply(m_lastReply));
    return m_errorText[0] ? QString::fromUtf8(m_errorText) : QString::fromUtf8(m_curl->easy_strerror(code));
}

void FtpSession::abortOnce()
{
    if (m_aborted)
        return;
    m_aborted = true;
    m_sockets.AbortTransfer();
}

// How long the transfer loop may wait for libcurl's sockets: as long as libcurl's own timeout says,
// which curl_multi_poll also applies, when libcurl names sockets to wait on. Between two steps of
// a transfer (an FTP data connection about to be opened, for one) libcurl may name neither a socket
// nor a timeout, although it is ready to go on: then it is called again at once, and only when that
// repeats are the waits lengthened, up to the 100 ms that libcurl advises for this case. (A socket
// that curl_multi_fdset cannot list still wakes curl_multi_poll; the wait is only shorter.)
int FtpSession::nextWaitMs(int &roundsWithoutWait) const
{
    long timeoutMs = -1;
    if (m_curl->multi_timeout(m_multi, &timeoutMs) != CURLM_OK)
        timeoutMs = -1;
    fd_set readSet;
    fd_set writeSet;
    fd_set errorSet;
    FD_ZERO(&readSet);
    FD_ZERO(&writeSet);
    FD_ZERO(&errorSet);
    int maxFd = -1;
    if (m_curl->multi_fdset(m_multi, &readSet, &writeSet, &errorSet, &maxFd) != CURLM_OK)
        maxFd = -1;
    if (maxFd >= 0) {
        roundsWithoutWait = 0;
        // libcurl's socket wakes the wait; without a timeout of its own, it is asked again within
        // a second, as its documentation asks.
        return int(timeoutMs >= 0 && timeoutMs < NoTimeoutWaitMs ? timeoutMs : NoTimeoutWaitMs);
    }
    const int rounds = roundsWithoutWait++;
    const int pause = rounds == 0 ? 0 : qMin(1 << qMin(rounds - 1, 7), NothingToWaitOnMaxMs);
    return int(timeoutMs >= 0 && timeoutMs < pause ? timeoutMs : pause);
}

int FtpSession::onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto *session = static_cast<FtpSession *>(self);
    if (session->m_cancelled) {
        // Returning 1 makes libcurl close the data connection at once, normally: abort first.
        session->abortOnce();
        return 1;
    }
    const qint64 acknowledged = session->m_sockets.Acknowledged(uploaded);
    if (session->m_progress && acknowledged != session->m_reported) {
        session->m_reported = acknowledged;
        session->m_progress(acknowledged);
    }
    return 0;
}

size_t FtpSession::onRead(char *buffer, size_t size, size_t count, void *self)
{
    auto *session = static_cast<FtpSession *>(self);
    if (session->m_cancelled)
        session->abortOnce();
    if (session->m_cancelled || !session->m_source)
        return CURL_READFUNC_ABORT;
    const qint64 read = session->m_source->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

int FtpSession::onSocketOpened(void *self, curl_socket_t socket, curlsocktype)
{
    static_cast<FtpSession *>(self)->m_sockets.Opened(socket);
    return CURL_SOCKOPT_OK;
}

// libcurl gives up a control connection whose file transfer broke off without reading the
// server's reply to that file; it is read here, before the socket closes.
int FtpSession::onSocketClosing(void *self, curl_socket_t socket)
{
    auto *session = static_cast<FtpSession *>(self);
    const QByteArray reply = session->m_sockets.Closing(socket);
    if (!reply.isEmpty())
        session->m_lastReply = reply;
    return ::close(socket);
}

// libcurl's trace, of which only the server's replies are kept: of what the client sends (the
// password among it) only the store command is told apart, by its first word.
int FtpSession::onTrace(CURL *, curl_infotype type, char *data, size_t size, void *self)
{
    auto *session = static_cast<FtpSession *>(self);
    if (type == CURLINFO_HEADER_OUT) {
        if (size >= 5 && (std::memcmp(data, "STOR ", 5) == 0 || std::memcmp(data, "APPE ", 5) == 0))
            session->m_sockets.StoreCommandSent();
        return 0;
    }
    if (type != CURLINFO_HEADER_IN)
        return 0;
    for (const QByteArray &line : QByteArray(data, qsizetype(size)).split('\n')) {
        const QByteArray reply = line.trimmed();
        const int code = FtpTransferSockets::ReplyCode(reply);
        if (code == 0)
            continue;
        session->m_sockets.ReplyReceived(code);
        if (code == 213)
            session->m_sizeReply = reply;
        if (code >= 200)
            session->m_lastReply = reply;
    }
    return 0;
}
