#pragma once
// libcurl, loaded when FTP is first used rather than with the program: loading it and the libraries
// it needs would lengthen every start for the few that upload. The FTP session calls libcurl only
// through the table of functions here; curl/curl.h still gives the types and constants.
#include "common/RuntimeLibrary.h"

#include <curl/curl.h>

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

class CurlLibrary : public RuntimeLibrary<CurlFunctions>
{
public:
    using RuntimeLibrary::RuntimeLibrary;

    // The system's libcurl, the one the program's headers describe; it stays loaded.
    static CurlLibrary &System();

protected:
    QString failureText() const override;
    // Resolves every function and initialises libcurl.
    QString setUp(CurlFunctions &f) override;
};
