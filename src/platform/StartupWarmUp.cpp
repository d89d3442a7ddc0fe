#include "platform/StartupWarmUp.h"

#include "platform/IconThemes.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

namespace {

void readFontDatabase()
{
    QFontDatabase::families();
}

// Asking for a reader of a built-in format makes Qt ask every plugin whether it reads it too,
// which loads them all.
void loadImagePlugins()
{
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader reader(&nothing, "png");
    reader.canRead();
}

} // namespace

StartupWarmUp::StartupWarmUp()
    : m_picturesReadyFuture(m_picturesReady.get_future().share())
    , m_fonts(readFontDatabase)
    , m_pictures([this] {
        IconThemes::ReadIconThemes();
        m_picturesReady.set_value();
        loadImagePlugins();
    })
{
}

StartupWarmUp::~StartupWarmUp()
{
    m_fonts.join();
    m_pictures.join();
}

void StartupWarmUp::WaitForFirstWindowPictures() const
{
    m_picturesReadyFuture.wait();
}
