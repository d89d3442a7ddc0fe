#pragma once
// What the local walk and the spider report to the search that runs them, and what they read of it:
// the search owns both and implements this, so neither needs the search's own header.
#include <QString>

class TMapProfile;
class TSiteMapTree;

class TSiteMapSearchHost
{
public:
    virtual ~TSiteMapSearchHost() = default;

    virtual TMapProfile &Profile() = 0;
    virtual TSiteMapTree &Tree() = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsCancelled() const = 0;
    // Whether anyone shows the log: a walk of many files builds its lines only then.
    virtual bool IsLogShown() const = 0;
    // The most pages the spider fetches in one search.
    virtual int MaxPages() const = 0;

    virtual void ReportLookingIn(const QString &text) = 0;
    virtual void ReportFile(const QString &text) = 0;
    virtual void ReportLogLine(const QString &line) = 0;
    virtual void ReportFetchFailed(const QString &address, int response, const QString &message,
                                   const QString &referrer) = 0;
    // Counts one listed item and tells the window.
    virtual void CountFound(const QString &address, const QString &text) = 0;
    // The spider's last page is done: the search ends.
    virtual void Finish() = 0;
};
