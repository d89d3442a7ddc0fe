// The panel's picture: loading, the displayed copy at a zoom, and the layout around it.
#include "imagemap/AreawrightPanel.h"
#include "platform/WaitCursor.h"

#include "imagemap/AreawrightPanelViews.h"
#include "imagemap/GraphicLoader.h"
#include "platform/PromptService.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

// Handles pending events other than user input, so a status text set just before is painted before
// the blocking work that follows.
void LetStatusShow()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// Pairs the picture's size with the displayed copy's size. A 400 by 300 picture shown as an 800 by
// 600 copy gives {400, 300, 800, 600}.
AreaGeometry::Scale TAreawrightPanel::CurrentScale() const
{
    return {m_graphicInfo.Width, m_graphicInfo.Height, m_displayImage.width(), m_displayImage.height()};
}

bool TAreawrightPanel::HasPicture() const
{
    return !m_graphicFilename.isEmpty() && !m_displayImage.isNull() && !CurrentScale().isEmpty();
}

void TAreawrightPanel::SetDisplayImage(const QImage &image)
{
    m_displayImage = image;
    static_cast<PictureView *>(m_displayView)->setImage(image);
    FitToPicture();
}

// The picture 8 pixels in from every edge, the overlays exactly over it.
void TAreawrightPanel::FitToPicture()
{
    // A 640 by 480 copy puts all three children at (8, 8) sized 640 by 480 and makes the panel 656
    // by 496.
    const QRect pictureRect(Margin, Margin, m_displayImage.width(), m_displayImage.height());
    for (QWidget *widget : {m_displayView, m_areaOverlay, m_sketchOverlay})
        widget->setGeometry(pictureRect);
    resize(pictureRect.width() + 2 * Margin, pictureRect.height() + 2 * Margin);
}

bool TAreawrightPanel::LoadGraphic(const QString &FileName, bool ClearAreas)
{
    StatusPrompt(QStringLiteral("Loading graphic..."));
    LetStatusShow();
    const TGraphicType type = GraphicLoader::DetectGraphicType(FileName);
    QImage picture;
    // Starts from the current information so that fields the reader does not set carry over, such
    // as a GIF colour count when the file has no global table.
    TGraphicFileInfo info = m_graphicInfo;
    QString why;
    const bool decoded = type != gtUnknown && GraphicLoader::ReadGraphic(FileName, type, picture, info, &why);
    // Only a new map may end up without a picture; a map keeps its picture when the new one fails.
    if (!decoded && (type != gtUnknown || !ClearAreas)) {
        // Reached when a known type fails, or on any failure while areas are kept. The status is
        // cleared before the message.
        StatusPrompt(QString());
        ::ShowMessage(QStringLiteral("The following image could not be loaded:\n\n") + FileName
                      + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
        return false;
    }

    const WaitCursor wait;
    if (ClearAreas || !m_map.HasAreaLists())
        m_map.StartEmptyLists();
    if (decoded) {
        m_sourceImage = picture;
        m_graphicInfo = info;
        m_graphicFilename = info.FileName;
        show();
    } else {
        // Only an unknown file with ClearAreas set gets here. The picture and name are dropped and
        // the panel is hidden.
        m_sourceImage = QImage();
        m_graphicFilename.clear();
        hide();
    }
    ImageProgress(psStarting, 0);
    // With no picture the copy is null and the panel shrinks to 16 by 16, the two margins alone.
    SetDisplayImage(m_sourceImage);
    ImageProgress(psEnding, 100);
    SetAreaMode(asRectangle);
    if (parentWidget())
        move(0, 0);
    FitToPicture();
    SetPanelCursor(QCursor(Qt::ArrowCursor));
    // Both indexes go to -1, so neither points into area lists that may just have been replaced.
    m_map.SetSelectedIndex(-1);
    m_map.SetHoverIndex(-1);
    EndEditingStates();
    m_areaOverlay->update();
    return decoded;
}

// psEnding emits an empty text and re-applies the drawing mode unless it is asNone. Other stages
// emit "Loading... 40%" for 40.
void TAreawrightPanel::ImageProgress(TImageProgressStage Stage, int Percent)
{
    QString text;
    if (Stage == psEnding) {
        if (m_areaMode != asNone)
            SetAreaMode(m_areaMode);
    } else {
        text = QStringLiteral("Loading... %1%").arg(Percent);
    }
    emit OnImageProgress(text, Percent);
}

void TAreawrightPanel::ZoomIn()
{
    ZoomBy(2.0);
}

void TAreawrightPanel::ZoomOut()
{
    ZoomBy(0.5);
}

// The displayed copy is always rendered from the picture itself, never from an earlier copy.
void TAreawrightPanel::ZoomBy(double factor)
{
    const WaitCursor wait;
    LetStatusShow();
    // Zoom compounds on the stored factor: from 0.5, ZoomIn gives 1.0 and a second ZoomIn gives
    // 2.0.
    const double zoom = m_graphicInfo.Zoom * factor;
    const QSize size = AreaGeometry::ZoomedSize({m_graphicInfo.Width, m_graphicInfo.Height}, zoom);
    StatusPrompt(QStringLiteral("Working, Please wait..."));
    const QImage rendered = m_sourceImage.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // A null copy for a non-empty size means scaling failed. The zoom then stays as it was and
    // drawing is switched off.
    if (rendered.isNull() && !size.isEmpty()) {
        SetAreaMode(asNone);
        return;
    }
    m_graphicInfo.Zoom = zoom;
    SetDisplayImage(rendered);
    m_areaOverlay->update();
    StatusPrompt(QString());
}

void TAreawrightPanel::ZoomNormal()
{
    const WaitCursor wait;
    LetStatusShow();
    m_graphicInfo.Zoom = 1.0;
    StatusPrompt(QStringLiteral("Working, Please wait..."));
    SetDisplayImage(m_sourceImage);
    m_areaOverlay->update();
    StatusPrompt(QString());
}
