#pragma once
// Ends a server a benchmark started beside it: asked first, killed when it does not go in time.
#include <QProcess>

inline void EndServer(QProcess &server)
{
    server.terminate();
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished(5000);
    }
}
