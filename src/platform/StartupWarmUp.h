#pragma once
// Work that would otherwise be done on the main thread on the way to the first window, done on two
// more threads while the editor module loads:
//  - the font database (the first text measured reads the font configuration), then the main
//    window's background picture;
//  - the icon themes (the first picture looked up reads them), then the image-format plugins (Qt
//    loads every one of them on the first picture file it reads).
// The font database and the plugins are shared by all threads and guarded by Qt, so the main
// thread finds them ready, or waits for the part still under way. The icon themes are not
// guarded: the main thread calls WaitForFirstWindowPictures before it uses any picture, and takes
// the background picture after it. The object waits for both threads when it goes.
#include <future>
#include <thread>

class StartupWarmUp
{
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

    // Returns once the icon themes are read and the background picture is decoded. Called once.
    void WaitForFirstWindowPictures();

private:
    std::promise<void> m_backgroundReady;
    std::promise<void> m_iconsReady;
    std::thread m_fonts;
    std::thread m_pictures;
};
