/*
 * Loads libcurl on demand through QLibrary and fills a table of function pointers from it, once
 * per library object. Functions and ErrorString both run load under the same once-flag, so
 * whichever is called first, from any thread, does the loading while other callers wait.
 * Afterwards Functions returns the table only if m_loaded was set, and ErrorString returns the
 * text load left. load goes in order: it loads the shared object, resolves every symbol, then runs
 * global initialisation, and failure at any step records a message and leaves m_loaded false.
 */
#include "publishing/CurlLibrary.h"

namespace {

// libcurl has kept this major version (and so its functions' signatures) since 7.16.
constexpr int CurlMajorVersion = 4;

// Resolves one function; when it is missing, its name goes to missing.
template <typename Function>
bool resolve(QLibrary &library, const char *symbol, Function &function, QString &missing)
{
    // QLibrary::resolve gives null for an absent symbol; the cast gives the pointer the signature
    // declared in curl.h.
    function = reinterpret_cast<Function>(library.resolve(symbol));
    if (!function)
        missing = QString::fromLatin1(symbol);
    return function != nullptr;
}

} // namespace

CurlLibrary::CurlLibrary(const QString &name, int majorVersion)
    : m_library(name, majorVersion)
{
}

CurlLibrary &CurlLibrary::System()
{
    // Never destroyed: a worker thread may still hold a session when the program ends.
    static auto *system = new CurlLibrary(QStringLiteral("curl"), CurlMajorVersion);
    return *system;
}

const CurlFunctions *CurlLibrary::Functions()
{
    // call_once marks the flag done even when load returns early on failure, so a failed load is
    // never retried and later calls keep returning null.
    std::call_once(m_once, [this] { load(); });
    return m_loaded ? &m_functions : nullptr;
}

QString CurlLibrary::ErrorString()
{
    std::call_once(m_once, [this] { load(); });
    return m_error;
}

void CurlLibrary::load()
{
    const QString failure = QStringLiteral("The FTP library could not be loaded: %1");
    if (!m_library.load()) {
        m_error = failure.arg(m_library.errorString());
        return;
    }
    CurlFunctions &f = m_functions;
    QString missing;
    // The && chain stops at the first missing symbol, so missing names only that one, and every
    // later pointer stays null.
    const bool complete = resolve(m_library, "curl_global_init", f.global_init, missing)
        && resolve(m_library, "curl_easy_init", f.easy_init, missing)
        && resolve(m_library, "curl_easy_cleanup", f.easy_cleanup, missing)
        && resolve(m_library, "curl_easy_reset", f.easy_reset, missing)
        && resolve(m_library, "curl_easy_setopt", f.easy_setopt, missing)
        && resolve(m_library, "curl_easy_strerror", f.easy_strerror, missing)
        && resolve(m_library, "curl_multi_init", f.multi_init, missing)
        && resolve(m_library, "curl_multi_cleanup", f.multi_cleanup, missing)
        && resolve(m_library, "curl_multi_add_handle", f.multi_add_handle, missing)
        && resolve(m_library, "curl_multi_remove_handle", f.multi_remove_handle, missing)
        && resolve(m_library, "curl_multi_perform", f.multi_perform, missing)
        && resolve(m_library, "curl_multi_poll", f.multi_poll, missing)
        && resolve(m_library, "curl_multi_wakeup", f.multi_wakeup, missing)
        && resolve(m_library, "curl_multi_info_read", f.multi_info_read, missing)
        && resolve(m_library, "curl_multi_timeout", f.multi_timeout, missing)
        && resolve(m_library, "curl_multi_fdset", f.multi_fdset, missing)
        && resolve(m_library, "curl_multi_strerror", f.multi_strerror, missing);
    if (!complete) {
        // The message names the file QLibrary found and the first symbol it lacked.
        m_error = failure.arg(QStringLiteral("%1 lacks the function %2").arg(m_library.fileName(), missing));
        // The table is never handed out in this case, so no caller keeps the pointers already
        // resolved into the unloaded library.
        m_library.unload();
        return;
    }
    const CURLcode initialised = f.global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        // The library stays loaded here, and the message uses libcurl's own text for the failing
        // code.
        m_error = failure.arg(QString::fromUtf8(f.easy_strerror(initialised)));
        return;
    }
    // Set last and only here, so Functions hands out the table only after every step succeeded.
    m_loaded = true;
}
