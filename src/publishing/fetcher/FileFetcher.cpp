/*
 * Runs one HTTP GET through NetAccess and turns the reply into the fetcher's result fields.
 * StartFetch resets the last fetch's facts, builds the request and connects the reply's signals to
 * headerReceived, bodyArrived, progressed and replyFinished. Two single-shot timers, one for
 * silence and one for the whole fetch, and the header checks end a fetch early through endEarly,
 * which records an EndReason and aborts the reply. replyFinished then detaches the reply,
 * settleOutcome turns the reason, HTTP status or network error into m_response and a status line,
 * parse reads the links of a text page, and FetchDone reports success exactly when m_response was
 * still ResponseBusy.
 */
#include "publishing/fetcher/FileFetcher.h"

#include "common/XRFiles.h"

#include <QEventLoop>

#include <algorithm>
#include <limits>

namespace {

constexpr int MaxRedirects = 10;

} // namespace

TFileFetcher::TFileFetcher(QObject *parent) : QObject(parent)
{
    m_idleTimer.setSingleShot(true);
    m_limitTimer.setSingleShot(true);
    // Both timers end the fetch the same way, so Response cannot tell a silent transfer from one
    // that ran past FetchTimeLimit.
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { endEarly(EndReason::TimedOut); });
    connect(&m_limitTimer, &QTimer::timeout, this, [this] { endEarly(EndReason::TimedOut); });
    // Puts the result fields in their start state; m_response begins as ResponseBusy.
    reset();
}

TFileFetcher::~TFileFetcher()
{
    if (NetReply *reply = m_reply) {
        // Disconnecting first means no Finished signal raised by the Abort can reach replyFinished
        // and emit FetchDone while this object is being destroyed.
        reply->disconnect(this);
        reply->Abort();
        delete reply;
    }
}

QString TFileFetcher::FinalURL() const
{
    return m_redirectedUrl.isEmpty() ? m_url : m_redirectedUrl;
}

void TFileFetcher::SetContentType(const QString &value)
{
    m_contentType = value;
    m_mimeType = FetcherTypes::MimeTypeOf(value);
}

QDateTime TFileFetcher::LastModified() const
{
    // Without a header date, the first read stamps the current time and keeps it, so later reads
    // agree; reset and the next header replace it.
    if (!m_lastModified.isValid())
        m_lastModified = QDateTime::currentDateTime();
    return m_lastModified;
}

const QStringList &TFileFetcher::PageLinks() const
{
    // Built once, and only after a parse; a call before parsing returns the empty list without
    // setting the flag, so a call after the parse still builds it.
    if (!m_pageLinksBuilt && m_parsed) {
        for (const auto &link : m_links)
            m_pageLinks.append(link.second);
        m_pageLinksBuilt = true;
    }
    return m_pageLinks;
}

void TFileFetcher::GetLink(int index, QString &absolute, QString &followed) const
{
    // at() throws std::out_of_range outside 0..GetLinkCount()-1; a negative index becomes a huge
    // size_t and throws as well.
    absolute = m_links.at(size_t(index)).first;
    followed = m_links.at(size_t(index)).second;
}

void TFileFetcher::reset()
{
    // Clears only the facts of the last fetch; the settings, the transport and StatusText are
    // kept.
    m_url.clear();
    m_shortUrl.clear();
    m_redirectedUrl.clear();
    m_pageContent.clear();
    m_contentType.clear();
    m_contentLocation.clear();
    m_title.clear();
    m_contentLength = 0;
    m_mimeType = mimeUnknown;
    m_lastModified = QDateTime();
    // ResponseBusy also means that no failure has been recorded: replyFinished turns a still-busy
    // response into 200.
    m_response = ResponseBusy;
    m_passwordRequired = false;
    m_parsed = false;
    m_hasTitle = false;
    m_pageLinks.clear();
    m_pageLinksBuilt = false;
    m_links.clear();
    m_parsedLinks.clear();
    m_followList.clear();
    m_nonFollowList.clear();
    m_endReason = EndReason::None;
    m_httpErrorCode = 0;
    m_headerHandled = false;
    m_body.clear();
    m_charset.clear();
}

void TFileFetcher::setStatus(const QString &message)
{
    m_statusText = message;
    emit StatusMessage(message);
}

bool TFileFetcher::ensureAccess()
{
    if (m_access)
        return true;
    // Made once and kept; when making it fails, m_access stays null and the next fetch tries
    // again.
    m_access = NetAccesses::Make(this);
    if (!m_access)
        return false;
    // No login is sent: the fetch ends with the server's 401 and PasswordRequired tells why.
    connect(m_access, &NetAccess::AuthenticationRequired, this, [this](const QString &realm) {
        m_passwordRequired = true;
        setStatus(QStringLiteral("Password Required: ") + realm);
    });
    return true;
}

void TFileFetcher::StartFetch(const QString &url)
{
    // Aborting the running fetch sends FetchDone(false) for it before its facts are cleared.
    if (m_reply)
        Abort();
    reset();
    m_url = url;
    // parse tests this query-free form against the binary file masks.
    m_shortUrl = NormalizeUrl(url);
    if (!ensureAccess()) {
        // The program is not installed whole: every fetch fails, and says why.
        m_response = ResponseUnreachable;
        setStatus(QStringLiteral("The network library could not be loaded; no page can be fetched."));
        emit FetchDone(false);
        return;
    }

    m_access->SetProxy(m_proxyServer, quint16(m_proxyPort), m_proxyUserName, m_proxyPassword);
    NetRequest request;
    request.url = QUrl(url, QUrl::TolerantMode);
    // Together with the no-cache headers, this sends every fetch to the network, whatever UseCache
    // holds.
    request.alwaysNetwork = true;
    request.rawHeaders = {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
    request.maxRedirects = MaxRedirects;
    request.userAgent = m_agent;

    setStatus(QStringLiteral("Retrieving: ") + url);
    m_clock.start();
    NetReply *reply = m_access->Get(request);
    m_reply = reply;
    // Each handler acts only while its reply is still m_reply, so signals from a reply that was
    // already finished or replaced change nothing.
    connect(reply, &NetReply::MetaDataChanged, this, [this, reply] {
        if (reply == m_reply)
            headerReceived();
    });
    connect(reply, &NetReply::ReadyRead, this, [this, reply] {
        if (reply == m_reply)
            bodyArrived();
    });
    connect(reply, &NetReply::DownloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (reply == m_reply)
            progressed(received, total);
    });
    connect(reply, &NetReply::Redirected, this, [this, reply](const QUrl &target) {
        if (reply != m_reply)
            return;
        // Only the last target is kept; a redirect counts as activity and restarts the silence
        // timer.
        m_redirectedUrl = target.toString(QUrl::FullyEncoded);
        m_idleTimer.start(m_transferTimeout);
        setStatus(QStringLiteral("Redirected: ") + m_redirectedUrl);
    });
    connect(reply, &NetReply::Finished, this, [this, reply] {
        if (reply == m_reply)
            replyFinished();
    });
    m_idleTimer.start(m_transferTimeout);
    m_limitTimer.start(m_fetchTimeLimit);
}

bool TFileFetcher::Fetch(const QString &url)
{
    StartFetch(url);
    // Not busy here means the fetch already ended inside StartFetch, for example when the
    // transport could not be loaded.
    if (IsBusy()) {
        QEventLoop loop;
        const auto done = connect(this, &TFileFetcher::FetchDone, &loop, &QEventLoop::quit);
        // The fetch's own timers end it; this bound only guards the wait itself.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Summed wide: a limit near the largest int must not wrap to a negative wait.
        guard.start(int(std::min<qint64>(qint64(m_fetchTimeLimit) + 1000, std::numeric_limits<int>::max())));
        loop.exec();
        disconnect(done);
        // When the guard fired first, the fetch is ended as timed out so that FetchDone still
        // reaches the other listeners.
        if (IsBusy())
            endEarly(EndReason::TimedOut);
    }
    // 200 is set only by replyFinished on success, so a header-only stop also returns true.
    return m_response == 200;
}

void TFileFetcher::Abort()
{
    endEarly(EndReason::Aborted);
}

void TFileFetcher::headerReceived()
{
    NetReply *reply = m_reply;
    m_idleTimer.start(m_transferTimeout);
    const int status = reply->StatusCode();
    // A 3xx reply without a Location header is not followed; it falls through and counts as an
    // HTTP error.
    const bool redirect = status >= 300 && status < 400 && reply->HasRawHeader("Location");
    // MetaDataChanged can come more than once; only the first header of a non-redirect reply is
    // used.
    if (redirect || m_headerHandled)
        return; // the redirect is followed; the header that counts comes with the final reply
    m_headerHandled = true;
    if (status >= 300) {
        // Covers 4xx and 5xx as well; bodyArrived drops the bytes of an error page.
        m_httpErrorCode = status; // the reply ends as an HTTP error; its body is not kept
        return;
    }

    const QString contentType = reply->ContentType();
    // The parameters are stripped for ContentType, but the charset is read from the full header
    // value.
    SetContentType(FetcherTypes::ContentTypeWithoutParameters(contentType).trimmed());
    m_charset = PageParser::CharsetOfContentType(contentType);
    m_contentLength = reply->ContentLength();
    m_contentLocation = QString::fromUtf8(reply->RawHeader("Content-Location"));
    m_lastModified = reply->LastModified().toLocalTime();
    setStatus(QStringLiteral("Header Info Received, Content Type: ") + m_contentType);

    // The checks run in this order: an image/png reply under the default {mimeText} ends
    // NotDownloaded before DontGetContent or the declared length is looked at.
    if (!m_downloadFileTypes.Contains(m_mimeType))
        endEarly(EndReason::NotDownloaded);
    else if (m_dontGetContent)
        endEarly(EndReason::HeaderOnly);
    else if (m_contentLength > m_maxBodySize)
        endEarly(EndReason::TooLarge);
}

void TFileFetcher::bodyArrived()
{
    m_idleTimer.start(m_transferTimeout);
    // The bytes are read even when they are dropped, so the reply's buffer is emptied.
    const QByteArray bytes = m_reply->ReadAll();
    if (!m_headerHandled || m_httpErrorCode != 0)
        return; // the body of a redirect or of an error page
    m_body += bytes;
    // The actual size is checked as well, because a reply may declare no length or a wrong one:
    // with the default limit, a body passing 16777216 bytes ends TooLarge.
    if (m_body.size() > m_maxBodySize)
        endEarly(EndReason::TooLarge);
}

void TFileFetcher::progressed(qint64 received, qint64 total)
{
    m_idleTimer.start(m_transferTimeout);
    THTTPProgress progress;
    progress.ContentType = m_contentType;
    // An unknown total arrives negative and is reported as 0.
    progress.FileSize = qMax<qint64>(total, 0);
    progress.BytesRead = received;
    progress.ElapsedTime = int(m_clock.elapsed());
    // For example, 500000 bytes in 2000 ms give 250000 bytes per second; with a total of 1000000
    // that is 50 percent done and 2000 ms left.
    progress.TransferRate = progress.ElapsedTime > 0 ? float(received) * 1000.0f / float(progress.ElapsedTime) : 0.0f;
    if (total > 0) {
        progress.PercentsDone = quint8(qBound(qint64(0), received * 100 / total, qint64(100)));
        if (progress.TransferRate > 0)
            // The size comes from the server: a huge one must not overflow the int it lands in.
            progress.EstimatedTimeLeft = int(std::clamp(double(total - received) * 1000.0 / progress.TransferRate, 0.0,
                                                        double(std::numeric_limits<int>::max())));
    }
    emit Progress(progress);
}

void TFileFetcher::endEarly(EndReason reason)
{
    NetReply *reply = m_reply;
    // Only the first reason counts, and nothing happens when no fetch is running.
    if (!reply || m_endReason != EndReason::None)
        return;
    m_endReason = reason;
    reply->Abort();
    if (reply == m_reply) // Abort() normally finishes the reply at once; make sure it is over
        replyFinished();
}

void TFileFetcher::replyFinished()
{
    NetReply *reply = m_reply;
    // Cleared first so that IsBusy is false during FetchDone and no further reply signal is
    // handled; deleteLater because this may run inside one of the reply's own signals.
    m_reply = nullptr;
    m_idleTimer.stop();
    m_limitTimer.stop();
    reply->disconnect(this);
    reply->deleteLater();

    settleOutcome(reply);
    // Runs whatever the outcome; after any failure m_pageContent is empty, so no links are found.
    parse();
    const bool success = m_response == ResponseBusy;
    if (success)
        m_response = 200;
    emit FetchDone(success);
}

void TFileFetcher::settleOutcome(NetReply *reply)
{
    // A recorded early end takes precedence over the reply's own status; HeaderOnly leaves
    // ResponseBusy, so it counts as success.
    switch (m_endReason) {
    case EndReason::Aborted:
        m_response = ResponseAborted;
        setStatus(QStringLiteral("Connection aborted by user."));
        return;
    case EndReason::TimedOut:
        m_response = ResponseTimedOut;
        setStatus(QStringLiteral("Connection Timed Out."));
        return;
    case EndReason::TooLarge:
        m_response = ResponseTooLarge;
        setStatus(QStringLiteral("File Too Large: more than %1 bytes.").arg(m_maxBodySize));
        return;
    case EndReason::NotDownloaded:
        m_response = ResponseNotDownloaded;
        setStatus(QStringLiteral("Not Downloaded, Content Type: ") + m_contentType);
        return;
    case EndReason::HeaderOnly: setStatus(QStringLiteral("Done, but Interrupted.")); return;
    case EndReason::None: break;
    }

    const int status = reply->StatusCode();
    // The HTTP status is checked before the network error, so an error reply keeps its status code
    // as the response.
    if (status >= 300) {
        m_response = status;
        m_pageContent.clear();
        setStatus(QString::number(status) + QStringLiteral(": ") + HttpStatusText(status));
        return;
    }
    const NetReply::Error error = reply->NetError();
    if (error != NetReply::Error::None) {
        // Every network error other than Unreachable is reported as a lost connection.
        m_response = error == NetReply::Error::Unreachable ? ResponseUnreachable : ResponseConnectionLost;
        setStatus(m_response == ResponseUnreachable ? QStringLiteral("Host Unreachable.")
                                                    : QStringLiteral("Connection with remote host lost."));
        return;
    }
    // Adds whatever ReadyRead had not yet delivered.
    m_body += reply->ReadAll();
    if (m_body.size() > m_maxBodySize) {
        m_endReason = EndReason::TooLarge;
        // Only the TooLarge case is reached on re-entry, so the recursion is one level deep.
        settleOutcome(reply);
        return;
    }
    // Moving the body out leaves m_body empty, and ContentLength becomes the real size rather than
    // the declared one.
    m_pageContent = std::exchange(m_body, {});
    m_contentLength = m_pageContent.size();
    setStatus(QStringLiteral("Successfully Downloaded File: %1 bytes.").arg(m_contentLength));
}

void TFileFetcher::parse()
{
    if (m_dontParseFile || m_mimeType != mimeText)
        return;
    // An address ending in "/" is never taken for a binary file.
    if (!m_shortUrl.isEmpty() && !m_shortUrl.endsWith(QLatin1Char('/'))
        && XRFiles::ExtensionInList(m_shortUrl, FetcherTypes::BinaryFileMasks))
        return;
    TPageParseOptions options = m_parseOptions;
    options.Charset = m_charset;
    // Links are resolved against the address that finally answered; the header's charset goes
    // first, and an empty one lets the page's meta tag choose.
    TParsedPage page = PageParser::ParsePage(m_pageContent, QUrl(FinalURL(), QUrl::TolerantMode), options);
    m_title = page.Title;
    m_hasTitle = page.HasTitle;
    m_parsedLinks = std::move(page.Links);
    for (const TParsedLink &link : m_parsedLinks) {
        if (link.Follow) {
            m_followList.append(link.Absolute);
            m_links.emplace_back(link.Absolute, link.Followed);
        } else {
            m_nonFollowList.append(link.Absolute);
        }
        // Link is emitted for every parsed link, while m_links holds only the links to follow.
        emit Link(link.HtmlTag, link.Absolute, link.Followed);
    }
    m_parsed = true;
}
