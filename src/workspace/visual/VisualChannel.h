#pragma once
// The object the visual editor's script reaches over the web channel: it reports that the script
// is ready and pushes its snapshots; it fetches the text of a page to load from here and reports
// the load's outcome.
#include <QJsonObject>
#include <QObject>

class VisualChannel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The text the load numbered Request fetches; a later offer replaces it.
    void offerPageText(int request, const QString &text)
    {
        m_request = request;
        m_pageText = text;
    }
    void withdrawPageText() { m_pageText.clear(); }

public Q_SLOTS:
    void scriptReady() { Q_EMIT ready(); }
    void pushSnapshot(const QJsonObject &snapshot) { Q_EMIT snapshotPushed(snapshot); }
    QString pageText(int request) const { return request == m_request ? m_pageText : QString(); }
    void pageLoaded(const QJsonObject &result) { Q_EMIT loaded(result); }

Q_SIGNALS:
    void ready();
    void snapshotPushed(const QJsonObject &snapshot);
    void loaded(const QJsonObject &result);

private:
    int m_request = 0;
    QString m_pageText;
};
