// The panel's map markup and the areas it reads back from a page.
#include "imagemap/AreawrightPanel.h"

#include "imagemap/ImageMapParser.h"
#include "imagemap/ImageMapWriter.h"

#include <QFile>
#include <QFileInfo>

QByteArray TAreawrightPanel::BuildMapHTML(const QByteArray &Title, const QByteArray &ImageSrc,
                                          const QByteArray &MapName, const QByteArray &DefaultURL, qint32 Border,
                                          bool FullPage)
{
    if (!m_map.HasAreaLists() || (m_map.Count() == 0 && !FullPage)) {
        // The "no areas" text is still emitted, so the HTML pane shows it in place of the old
        // markup.
        emit OnNewHTML(ImageMapWriter::NoAreasText);
        return {};
    }
    // The target comes from the map, not from the arguments.
    const QByteArray markup = ImageMapWriter::MapMarkup(
        m_map.Areas(), {Title, ImageSrc, MapName, DefaultURL, m_map.DefaultTarget, Border, FullPage});
    emit OnNewHTML(markup);
    return markup;
}

void TAreawrightPanel::RegenerateHTML()
{
    // Only the file name, without its directory, goes into the markup, encoded as QFile encodes
    // file names. With no picture it is empty.
    const QByteArray imageSrc = QFile::encodeName(QFileInfo(m_graphicFilename).fileName());
    BuildMapHTML({}, imageSrc, m_map.MapName, m_map.DefaultURL, m_map.Border, false);
}

void TAreawrightPanel::LoadAreasFromParser(const TAreawrightParser &Parser, int MapIndex)
{
    const ImageMapParser::TSkippedAreas skipped = ImageMapParser::LoadAreas(Parser, MapIndex, m_map);
    // The overlay repaints even when every area was read.
    m_areaOverlay->update();
    if (skipped.isEmpty())
        return;
    StatusPrompt(ImageMapParser::UnknownShapesText(skipped));
    // The flag is set after StatusPrompt, because StatusPrompt clears it.
    m_statusReportStands = true;
}
