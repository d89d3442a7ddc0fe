#pragma once
// Fetches one web address over HTTP, keeps the reply's content and header facts and, for text
// pages, the page's title and links (see PageParser.h).
//
//     fetcher.StartFetch(url);            // returns at once; FetchDone(success) ends every fetch
//     bool ok = fetcher.Fetch(url);       // the same, waiting in a local event loop meanwhile
//
// A fetch always ends: a transfer that stays silent for TransferTimeout, or runs longer than
// FetchTimeLimit, ends as timed out; a body larger than MaxBodySize is refused. Only a complete
// body of a successful reply counts as success; a refused or cut-off body never does.
// Redirects are followed (never from https to http); the page's links are resolved against the
// address that finally answered. The transport is the network module, loaded by the first fetch;
// without it (an incomplete installation) every fetch ends at once as failed and says why.
#include "platform/net/NetAccess.h"
#include "publishing/fetcher/FetcherTypes.h"
#include "publishing/fetcher/PageParser.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <utility>
#include <vector>

struct THTTPProgress {
    QString ContentType;
    qint64 FileSize = 0; // 0 while unknown
    qint64 BytesRead = 0;
    int ElapsedTime = 0;       // milliseconds
    int EstimatedTimeLeft = 0; // milliseconds; 0 while the size is unknown
    quint8 PercentsDone = 0;
    float TransferRate = 0; // bytes per second
};

class TFileFetcher : public QObject
{
    Q_OBJECT

public:
    enum TProxyAccess { atPreconfig, atDirect, atUseProxy };
    // Response: an HTTP status code after an HTTP error, 200 after success, or one of these.
    enum : int {
        ResponseBusy = -1,
        ResponseUnreachable = 0,
        ResponseAborted = -2, // Abort was called
        ResponseConnectionLost = -3,
        ResponseTimedOut = -4,      // silent for TransferTimeout, or longer than FetchTimeLimit
        ResponseTooLarge = -5,      // the body is larger than MaxBodySize
        ResponseNotDownloaded = -6, // the content type is not among DownloadFileTypes
    };

    explicit TFileFetcher(QObject *parent = nullptr);
    ~TFileFetcher() override;

    // Request settings.
    QString Agent() const { return m_agent; }
    void SetAgent(const QString &value) { m_agent = value; }
    // Kept, not used: a login is never sent unasked.
    QString UserName() const { return m_userName; }
    void SetUserName(const QString &value) { m_userName = value; }
    QString Password() const { return m_password; }
    void SetPassword(const QString &value) { m_password = value; }
    // Kept: a non-empty ProxyServer alone decides that the proxy is used.
    TProxyAccess ProxyAccess() const { return m_proxyAccess; }
    void SetProxyAccess(TProxyAccess value) { m_proxyAccess = value; }
    QString ProxyBypass() const { return m_proxyBypass; }
    void SetProxyBypass(const QString &value) { m_proxyBypass = value; }
    QString ProxyServer() const { return m_proxyServer; }
    void SetProxyServer(const QString &value) { m_proxyServer = value; }
    int ProxyPort() const { return m_proxyPort; }
    void SetProxyPort(int value) { m_proxyPort = value; }
    QString ProxyUserName() const { return m_proxyUserName; }
    void SetProxyUserName(const QString &value) { m_proxyUserName = value; }
    QString ProxyPassword() const { return m_proxyPassword; }
    void SetProxyPassword(const QString &value) { m_proxyPassword = value; }
    bool UseCache() const { return m_useCache; } // kept: every fetch goes to the network
    void SetUseCache(bool value) { m_useCache = value; }

    // What is downloaded and parsed.
    TDownloadFileTypes DownloadFileTypes() const { return m_downloadFileTypes; }
    void SetDownloadFileTypes(TDownloadFileTypes value) { m_downloadFileTypes = value; }
    bool DontGetContent() const { return m_dontGetContent; } // stop after the header (a success)
    void SetDontGetContent(bool value) { m_dontGetContent = value; }
    bool DontParseFile() const { return m_dontParseFile; }
    void SetDontParseFile(bool value) { m_dontParseFile = value; }
    bool ResolveUris() const { return m_parseOptions.ResolveUris; }
    void SetResolveUris(bool value) { m_parseOptions.ResolveUris = value; }
    TLinkTypes LinkTypes() const { return m_parseOptions.LinkTypes; }
    void SetLinkTypes(TLinkTypes value) { m_parseOptions.LinkTypes = value; }
    bool ShowAllLinkTypes() const { return m_parseOptions.ShowAllLinkTypes; }
    void SetShowAllLinkTypes(bool value) { m_parseOptions.ShowAllLinkTypes = value; }
    const QStringList &FollowQueryParts() const { return m_parseOptions.FollowQueryParts; }
    void SetFollowQueryParts(const QStringList &value) { m_parseOptions.FollowQueryParts = value; }

    // Limits.
    int TransferTimeout() const { return m_transferTimeout; } // milliseconds without data
    void SetTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }
    int FetchTimeLimit() const { return m_fetchTimeLimit; } // milliseconds for the whole fetch
    void SetFetchTimeLimit(int milliseconds) { m_fetchTimeLimit = milliseconds; }
    qint64 MaxBodySize() const { return m_maxBodySize; } // bytes
    void SetMaxBodySize(qint64 bytes) { m_maxBodySize = bytes; }

    // Facts of the last fetch.
    QString URL() const { return m_url; }
    QString ShortURL() const { return m_shortUrl; }           // URL without query and fragment
    QString RedirectedURL() const { return m_redirectedUrl; } // the last address redirected to
    QString FinalURL() const; // the address that answered: RedirectedURL after a redirect, else URL
    QString ContentType() const { return m_contentType; }
    void SetContentType(const QString &value); // without parameters; also sets MimeType
    TMimeType MimeType() const { return m_mimeType; }
    qint64 ContentLength() const { return m_contentLength; }
    QString ContentLocation() const { return m_contentLocation; }
    // The reply's last-modified time; without one, the moment of the first read (kept until the
    // next header).
    QDateTime LastModified() const;
    const QByteArray &PageContent() const { return m_pageContent; }
    bool PasswordRequired() const { return m_passwordRequired; }
    int Response() const { return m_response; }
    QString StatusText() const { return m_statusText; } // the last status message
    bool Parsed() const { return m_parsed; }
    QString Title() const { return m_title; }
    bool HasTitle() const { return m_hasTitle; }
    const QStringList &FollowList() const { return m_followList; }
    const QStringList &NonFollowList() const { return m_nonFollowList; }
    const QStringList &PageLinks() const; // the followed forms of the links to follow

    // Links to follow: (absolute link, followed form), in page order.
    int GetLinkCount() const { return int(m_links.size()); }
    void GetLink(int index, QString &absolute, QString &followed) const;
    // Every link of the parsed page, to follow or not, in page order.
    const std::vector<TParsedLink> &ParsedLinks() const { return m_parsedLinks; }

    // Starts fetching url; FetchDone follows (also for an address that cannot be fetched). A fetch
    // still running is aborted first.
    void StartFetch(const QString &url);
    // StartFetch, then waits for FetchDone in a local event loop bounded by FetchTimeLimit; user input
    // is handled meanwhile, so the caller must keep its window from starting another fetch here.
    bool Fetch(const QString &url);
    bool IsBusy() const { return m_reply != nullptr; }
    // Ends the running fetch at once as aborted (Response -2); FetchDone(false) is sent before it returns.
    void Abort();

    // Reason text of an HTTP status code.
    static QString HttpStatusText(int code) { return FetcherTypes::HttpStatusText(code); }
    static bool IsSameHost(const QString &url1, const QString &url2) { return FetcherTypes::IsSameHost(url1, url2); }
    static bool IsSameSite(const QString &url1, const QString &url2) { return FetcherTypes::IsSameSite(url1, url2); }
    static QString GetUrlPath(const QString &url) { return FetcherTypes::GetUrlPath(url); }
    static QString NormalizeUrl(const QString &url) { return FetcherTypes::NormalizeUrl(url); }

signals:
    void Progress(const THTTPProgress &progress);
    void StatusMessage(const QString &message);
    // For each link of a parsed page: the tag as written, the absolute link and the followed form.
    void Link(const QString &htmlTag, const QString &orgLink, const QString &resolvedLink);
    // The end of every fetch: true exactly when a complete body (or, with DontGetContent, the header)
    // of a successful reply arrived.
    void FetchDone(bool success);

private:
    enum class EndReason { None, Aborted, TimedOut, TooLarge, NotDownloaded, HeaderOnly };

    void reset();
    void setStatus(const QString &message);
    void headerReceived();
    void bodyArrived();
    void progressed(qint64 received, qint64 total);
    void endEarly(EndReason reason);
    void replyFinished();
    void settleOutcome(NetReply *reply);
    void parse();
    bool ensureAccess();

    // Made by the first fetch: the transport is loaded then.
    NetAccess *m_access = nullptr;
    QPointer<NetReply> m_reply;
    QTimer m_idleTimer;
    QTimer m_limitTimer;
    QElapsedTimer m_clock;
    EndReason m_endReason = EndReason::None;
    int m_httpErrorCode = 0;
    bool m_headerHandled = false;
    QByteArray m_body;
    QByteArray m_charset;

    QString m_agent, m_userName, m_password, m_proxyBypass, m_proxyServer, m_proxyUserName, m_proxyPassword;
    TProxyAccess m_proxyAccess = atPreconfig;
    int m_proxyPort = 0;
    bool m_useCache = false;
    TDownloadFileTypes m_downloadFileTypes = {mimeText};
    bool m_dontGetContent = false;
    bool m_dontParseFile = false;
    TPageParseOptions m_parseOptions;
    int m_transferTimeout = 30000;
    int m_fetchTimeLimit = 300000;
    qint64 m_maxBodySize = 16 * 1024 * 1024;

    QString m_url, m_shortUrl, m_redirectedUrl, m_contentType, m_contentLocation, m_statusText, m_title;
    TMimeType m_mimeType = mimeUnknown;
    qint64 m_contentLength = 0;
    mutable QDateTime m_lastModified;
    QByteArray m_pageContent;
    bool m_passwordRequired = false;
    int m_response = ResponseBusy;
    bool m_parsed = false;
    bool m_hasTitle = false;
    QStringList m_followList, m_nonFollowList;
    mutable QStringList m_pageLinks;
    mutable bool m_pageLinksBuilt = false;
    std::vector<std::pair<QString, QString>> m_links;
    std::vector<TParsedLink> m_parsedLinks;
};
