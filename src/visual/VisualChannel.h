#pragma once
// The object the visual editor's script reaches over the web channel: it reports that the script
// is ready and pushes its snapshots.
#include <QJsonObject>
#include <QObject>

class VisualChannel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public Q_SLOTS:
    void scriptReady() { Q_EMIT ready(); }
    void pushSnapshot(const QJsonObject &snapshot) { Q_EMIT snapshotPushed(snapshot); }

Q_SIGNALS:
    void ready();
    void snapshotPushed(const QJsonObject &snapshot);
};
