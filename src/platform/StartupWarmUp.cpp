#include "platform/StartupWarmUp.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

namespace {

void warmUp()
{
    // The font database first: reading the font configuration overlaps with the loading of the
    // editor module, while plugins wait for the loader like every library loaded at that time.
    QFontDatabase::families();
    // Asking for a reader of a built-in format makes Qt ask every plugin whether it reads it too,
    // which loads them all.
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader reader(&nothing, "png");
    reader.canRead();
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
