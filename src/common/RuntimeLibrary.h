#pragma once
// A system library loaded when it is first used rather than with the program: loading it and the
// libraries it needs would lengthen every start for the few who use it. Its functions are called
// through a table (Table) that is filled once, from any thread (later calls wait for the first);
// the library's headers still give the types and constants. Without the library, one of its
// functions or its set-up, Functions is null and ErrorString says which.
#include <QLibrary>
#include <QString>

#include <mutex>

template <typename Table>
class RuntimeLibrary
{
public:
    // Name and MajorVersion as QLibrary takes them ("curl" and 4 load libcurl.so.4), or a file name.
    RuntimeLibrary(const QString &name, int majorVersion) : m_library(name, majorVersion) {}
    explicit RuntimeLibrary(const QString &fileName) : m_library(fileName) {}
    virtual ~RuntimeLibrary() = default;
    RuntimeLibrary(const RuntimeLibrary &) = delete;
    RuntimeLibrary &operator=(const RuntimeLibrary &) = delete;

    // The library stays loaded once it is.
    const Table *Functions()
    {
        std::call_once(m_once, [this] { load(); });
        return m_error.isEmpty() ? &m_table : nullptr;
    }
    QString ErrorString()
    {
        std::call_once(m_once, [this] { load(); });
        return m_error;
    }

protected:
    // What a failure says, with %1 for the reason.
    virtual QString failureText() const = 0;
    // Fills the table with resolve(), then sets the library up; the reason the set-up failed, or
    // nothing.
    virtual QString setUp(Table &table) = 0;

    template <typename Function>
    void resolve(const char *symbol, Function &function)
    {
        function = reinterpret_cast<Function>(m_library.resolve(symbol));
        if (!function && m_missing.isEmpty())
            m_missing = QString::fromLatin1(symbol);
    }
    // Whether every function resolved so far was found: the set-up may call them.
    bool complete() const { return m_missing.isEmpty(); }

private:
    void load()
    {
        if (!m_library.load()) {
            m_error = failureText().arg(m_library.errorString());
            return;
        }
        const QString failed = setUp(m_table);
        if (!m_missing.isEmpty()) {
            m_error = failureText().arg(
                QStringLiteral("%1 lacks the function %2").arg(m_library.fileName(), m_missing));
            m_library.unload();
        } else if (!failed.isEmpty()) {
            m_error = failureText().arg(failed);
        }
    }

    std::once_flag m_once;
    QLibrary m_library;
    Table m_table;
    QString m_missing;
    QString m_error;
};
