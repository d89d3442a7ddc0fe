#include "platform/pages/PageMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

QList<QPointer<QWidget>> &watchedPageViews()
{
    static QList<QPointer<QWidget>> views;
    return views;
}

bool anyPageViewShows()
{
    const QList<QPointer<QWidget>> &views = watchedPageViews();
    return std::any_of(views.cbegin(), views.cend(), [](const QPointer<QWidget> &view) { return view && view->isVisible(); });
}

void releaseFreeMemory()
{
    watchedPageViews().removeAll(nullptr);
    if (anyPageViewShows())
        return;
#if defined(__GLIBC__)
    // Gives back every whole free page of every arena, not only the heap's top (which the
    // allocator gives back by itself).
    malloc_trim(0);
#endif
}

// One wait for the whole program, made with the application object and gone with it.
QTimer &releaseTimer()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(PageMemory::releaseDelayMs);
        QObject::connect(timer, &QTimer::timeout, timer, releaseFreeMemory);
    }
    return *timer;
}

} // namespace

void PageMemory::Watch(QWidget *view)
{
    watchedPageViews().append(view);
}

void PageMemory::ViewHidden()
{
    if (QCoreApplication::instance())
        releaseTimer().start();
}
