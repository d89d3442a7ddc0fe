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

public slots:
    void scriptReady() { emit ready(); }
    void pushSnapshot(const QJsonObject &snapshot) { emit snapshotPushed(snapshot); }

signals:
    void ready();
    void snapshotPushed(const QJsonObject &snapshot);
};
