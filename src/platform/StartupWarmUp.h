#pragma once
// Work that Qt would otherwise do on the main thread on the way to the first window, done on a
// second thread while the main thread loads the editor: the image-format plugins (Qt loads every
// one of them on the first picture it reads) and the font database (the first text measured reads
// the font configuration). Both are shared by all threads and guarded by Qt, so the main thread
// finds them ready, or waits for the part still under way, and sees exactly what it would have
// made itself. The object waits for the thread when it goes.
#include <thread>

class StartupWarmUp
{
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

private:
    std::thread m_thread;
};
