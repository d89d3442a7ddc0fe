// The area list and the three property grids: filling them from the map and committing edits.
#include "imagemap/window/AreawrightMainForm.h"

#include "imagemap/AreawrightPanel.h"
#include "imagemap/window/AreawrightCommands.h"
#include "imagemap/window/MapFilePaths.h"
#include "imagemap/window/PropertyGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QPlainTextEdit>

namespace {

// Gives the word shown for an area's shape in the area list and in row 5 of the area grid. Any
// value other than the three shapes reads "unknown".
QString ShapeWord(TAreaStyle shape)
{
    switch (shape) {
    case asRectangle: return QStringLiteral("Rectangle");
    case asCircle: return QStringLiteral("Circle");
    case asPolygon: return QStringLiteral("Polygon");
    default: return QStringLiteral("unknown");
    }
}

// Gives the word for the picture format shown in row 1 of the image grid. Any unlisted type reads
// "Unknown".
QString GraphicTypeWord(quint8 type)
{
    switch (type) {
    case gtJPEG: return QStringLiteral("JPEG");
    case gtBitmap: return QStringLiteral("Bitmap");
    case gtGIF: return QStringLiteral("GIF");
    case gtPNG: return QStringLiteral("PNG");
    default: return QStringLiteral("Unknown");
    }
}

} // namespace

// Each flag refreshes one view on its own, so callers pass only what their change touched.
// Area-grid rows 0–5 are name, link, alt text, target, status text and shape. Map-grid rows 0–2
// are map name, default URL and default target. Image-grid rows 0–3 are file name, format, size
// and colour count.
void TfrmAreawrightMain::UpdatePropertyGrids(bool areaList, bool areaGrid, bool mapGrid, bool imageGrid)
{
    const AreaMap &map = m_panel->Map();
    const bool loaded = MapIsOpen();
    // Areas added or removed without an event of their own still get their line in the list.
    if (areaList || m_areaList->count() != map.Count()) {
        m_areaList->clear();
        for (int i = 0; i < map.Count(); ++i) {
            const TAreaRec &area = map.Areas().at(i);
            // An area with no name is labelled by its index. For example, a nameless third circle
            // reads "[Unnamed Area 2] (Circle)". The item data keeps the index, so the entry still
            // maps to its area after names change.
            const QString name = area.Name.isEmpty() ? QStringLiteral("[Unnamed Area %1]").arg(i)
                                                     : QString::fromUtf8(area.Name);
            m_areaList->addItem(name + QStringLiteral(" (%1)").arg(ShapeWord(area.Shape)), i);
        }
        // A selected index past the end of the list clears the list's selection rather than
        // pointing at a missing row.
        m_areaList->setCurrentIndex(map.SelectedIndex() < m_areaList->count() ? map.SelectedIndex() : -1);
    }
    if (areaGrid) {
        // With no map open, or no area selected, the grid is disabled and every row is blanked.
        const TAreaRec *area = loaded ? map.SelectedArea() : nullptr;
        m_areaGrid->setEnabled(area != nullptr);
        m_areaGrid->setValue(0, area ? QString::fromUtf8(area->Name) : QString());
        m_areaGrid->setValue(1, area ? QString::fromUtf8(area->Href) : QString());
        m_areaGrid->setValue(2, area ? QString::fromUtf8(area->Alt) : QString());
        m_areaGrid->setValue(3, area ? QString::fromUtf8(area->Target) : QString());
        m_areaGrid->setValue(4, area ? QString::fromUtf8(area->StatusText) : QString());
        m_areaGrid->setValue(5, area ? ShapeWord(area->Shape) : QString());
        // The list's selection is made to follow the grid, so both always show the same area.
        m_areaList->setCurrentIndex(area ? map.SelectedIndex() : -1);
        // Without an area there is no row to describe, so the hint pane goes back to its generic
        // title and empty text.
        if (!area) {
            m_dockHint->setWindowTitle(QStringLiteral("Property Description"));
            m_memoPropertyHint->clear();
        }
    }
    if (mapGrid) {
        m_mapGrid->setEnabled(loaded);
        m_mapGrid->setValue(0, loaded ? QString::fromUtf8(map.MapName) : QString());
        m_mapGrid->setValue(1, loaded ? QString::fromUtf8(map.DefaultURL) : QString());
        // Unlike the other rows, the default target keeps whatever the cell already shows when no
        // map is loaded.
        m_mapGrid->setValue(2, loaded ? QString::fromUtf8(map.DefaultTarget) : m_mapGrid->value(2));
    }
    if (imageGrid) {
        const TGraphicFileInfo &info = m_panel->GraphicInfo();
        m_imageGrid->setValue(0, loaded ? m_panel->GraphicFilename() : QString());
        m_imageGrid->setValue(1, loaded ? GraphicTypeWord(info.GraphicType) : QString());
        m_imageGrid->setValue(2, loaded ? QStringLiteral("%1 x %2").arg(info.Width).arg(info.Height) : QString());
        m_imageGrid->setValue(3, loaded ? QString::number(info.ColorCount) : QString());
    }
}

// Rows 0–4 are written to the selected area, using the row number directly as the text field. Row
// 5, the shape, is never written back. The list is rebuilt afterwards because a new name changes
// its label.
void TfrmAreawrightMain::AreaGridEdited(int row, const QString &text)
{
    QByteArray value = text.toUtf8();
    // The target cell takes a menu choice or free text. It is turned into the stored target, and
    // that value is put back in the cell so the grid shows what was saved.
    if (row == 3) {
        value = MapFilePaths::TargetFromChoice(value);
        m_areaGrid->setValue(row, QString::fromUtf8(value));
    }
    if (row > 4)
        return;
    m_panel->Map().SetSelectedAreaText(TAreaTextField(row), value);
    UpdatePropertyGrids(true, false, false, false);
}

// Writes one map-level field, rebuilds the generated HTML so it holds the new value, then
// refreshes only the map grid. Rows other than 0–2 change nothing but still regenerate.
void TfrmAreawrightMain::MapGridEdited(int row, const QString &text)
{
    QByteArray value = text.toUtf8();
    AreaMap &map = m_panel->Map();
    switch (row) {
    case 0: map.MapName = value; break;
    case 1: map.DefaultURL = value; break;
    case 2:
        // As with an area's target, a menu choice is turned into the stored target before it is
        // saved.
        value = MapFilePaths::TargetFromChoice(value);
        map.DefaultTarget = value;
        break;
    default: break;
    }
    m_panel->RegenerateHTML();
    UpdatePropertyGrids(false, false, true, false);
}

// Commits any half-typed cell in all three grids, so the value reaches the map before an action
// that reads it.
void TfrmAreawrightMain::EndGridEditing()
{
    for (PropertyGrid *grid : {m_areaGrid, m_mapGrid, m_imageGrid})
        grid->commitEdit();
}

// Fills the hint dock from the row's own caption and hint, then appends how to commit the edit.
void TfrmAreawrightMain::ShowRowHint(PropertyGrid *grid, int row)
{
    m_dockHint->setWindowTitle(grid->rowAt(row).caption);
    m_memoPropertyHint->setPlainText(grid->rowAt(row).hint + QStringLiteral(" Press ENTER to commit change."));
}

// Called once a new area is finished. If Shift is held, the selection is cleared instead of moving
// to the new area. Otherwise the tool goes back to the selection arrow and the area under the
// pointer becomes the selection.
void TfrmAreawrightMain::OnAreaCreated()
{
    m_panel->RegenerateHTML();
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier) {
        m_panel->SetSelectedArea(-1);
    } else {
        MenuClick(AreawrightCmd::SelectArrow);
        if (const int hover = m_panel->Map().HoverIndex(); hover >= 0) {
            // A pending edit is committed before the selection moves, so it lands on the area it
            // was typed for and not on the new one.
            m_areaGrid->commitEdit();
            m_panel->SetSelectedArea(hover);
        }
    }
    // The list is rebuilt because the area count changed, and the grid is rebuilt because the
    // selection may have changed.
    UpdatePropertyGrids(true, true, false, false);
}
