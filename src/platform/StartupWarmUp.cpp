#include "platform/StartupWarmUp.h"

#include "platform/GifResource.h"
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
    : m_fonts([this] {
          readFontDatabase();
          GeneralUtils::PrepareStillGIFResource(GeneralUtils::MainWindowBackground());
          m_backgroundReady.set_value();
      }),
      m_pictures([this] {
          IconThemes::ReadIconThemes();
          m_iconsReady.set_value();
          loadImagePlugins();
      })
{
}

StartupWarmUp::~StartupWarmUp()
{
    m_fonts.join();
    m_pictures.join();
}

void StartupWarmUp::WaitForFirstWindowPictures()
{
    m_backgroundReady.get_future().wait();
    m_iconsReady.get_future().wait();
}
