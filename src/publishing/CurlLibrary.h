#pragma once
// libcurl, loaded when FTP is first used rather than with the program: loading it and the libraries
// it needs would lengthen every start for the few that upload. The FTP session calls libcurl only
// through the table of functions here; curl/curl.h still gives the types and constants.
#include <QLibrary>
#include <QString>

#include <curl/curl.h>

#include <mutex>

// The libcurl functions the FTP session calls, as libcurl declares them.
struct CurlFunctions {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_timeout) multi_timeout = nullptr;
    decltype(&::curl_multi_fdset) multi_fdset = nullptr;
    decltype(&::curl_multi_strerror) multi_strerror = nullptr;
};

class CurlLibrary
{
public:
    // name and majorVersion as QLibrary takes them: "curl" and 4 load libcurl.so.4.
    CurlLibrary(const QString &name, int majorVersion);
    CurlLibrary(const CurlLibrary &) = delete;
    CurlLibrary &operator=(const CurlLibrary &) = delete;

    // The system's libcurl, the one the program's headers describe; it stays loaded.
    static CurlLibrary &System();

    // Loads the library, resolves every function and initialises libcurl, all on the first call
    // (from any thread; later calls wait for it). Null when the library, one of its functions or
    // its initialisation is missing; then ErrorString says which.
    const CurlFunctions *Functions();
    QString ErrorString();

private:
    void load();

    std::once_flag m_once;
    QLibrary m_library;
    CurlFunctions m_functions;
    bool m_loaded = false;
    QString m_error;
};
