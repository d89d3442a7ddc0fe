/*
 * Fills the table of libcurl functions from the libcurl loaded at run time, then initialises
 * libcurl. setUp reports a failed initialisation as libcurl's own text, and failureText gives the
 * pattern for a message about loading.
 */
#include "publishing/upload/CurlLibrary.h"

namespace {

// libcurl has kept this major version (and so its functions' signatures) since 7.16.
constexpr int CurlMajorVersion = 4;

} // namespace

CurlLibrary &CurlLibrary::System()
{
    // Never destroyed: a worker thread may still hold a session when the program ends.
    static auto *system = new CurlLibrary(QStringLiteral("curl"), CurlMajorVersion);
    return *system;
}

QString CurlLibrary::failureText() const
{
    // %1 takes the reason the library could not be loaded.
    return QStringLiteral("The FTP library could not be loaded: %1");
}

QString CurlLibrary::setUp(CurlFunctions &f)
{
    resolve("curl_global_init", f.global_init);
    resolve("curl_easy_init", f.easy_init);
    resolve("curl_easy_cleanup", f.easy_cleanup);
    resolve("curl_easy_reset", f.easy_reset);
    resolve("curl_easy_setopt", f.easy_setopt);
    resolve("curl_easy_strerror", f.easy_strerror);
    resolve("curl_multi_init", f.multi_init);
    resolve("curl_multi_cleanup", f.multi_cleanup);
    resolve("curl_multi_add_handle", f.multi_add_handle);
    resolve("curl_multi_remove_handle", f.multi_remove_handle);
    resolve("curl_multi_perform", f.multi_perform);
    resolve("curl_multi_poll", f.multi_poll);
    resolve("curl_multi_wakeup", f.multi_wakeup);
    resolve("curl_multi_info_read", f.multi_info_read);
    resolve("curl_multi_timeout", f.multi_timeout);
    resolve("curl_multi_fdset", f.multi_fdset);
    resolve("curl_multi_strerror", f.multi_strerror);
    // When complete() reports an unfinished table, setUp returns before global_init, so no
    // unresolved pointer is called.
    if (!complete())
        return {};
    // An empty result means libcurl is ready; any other code becomes libcurl's description of it.
    const CURLcode initialised = f.global_init(CURL_GLOBAL_DEFAULT);
    return initialised == CURLE_OK ? QString() : QString::fromUtf8(f.easy_strerror(initialised));
}
