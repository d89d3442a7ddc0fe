#include "platform/StartupWarmUp.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

namespace {

void warmUp()
{
    // Asking for a reader of a built-in format makes Qt ask every plugin whether it reads it too,
    // which loads them all.
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader reader(&nothing, "png");
    reader.canRead();
    QFontDatabase::families();
}

} // namespace

StartupWarmUp::StartupWarmUp()
    : m_thread(warmUp)
{
}

StartupWarmUp::~StartupWarmUp()
{
    m_thread.join();
}
