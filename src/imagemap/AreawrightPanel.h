#pragma once
// The image-map editor's drawing surface: one picture with the clickable areas drawn on it.
// The panel shows the picture 8 pixels in from its edges at the current zoom, paints the areas over
// it, and lets the user draw rectangles, circles and polygons and select, move and resize areas
// with the mouse. The areas themselves live in an AreaMap, in picture pixels.
#include "imagemap/AreaMap.h"
#include "imagemap/AreaPainter.h"
#include "imagemap/AreawrightPanelViews.h"
#include "imagemap/AreawrightTypes.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

class QPainter;
class TAreawrightParser;

enum TImageProgressStage { psStarting, psRunning, psEnding };

class TAreawrightPanel : public QWidget, public AreaViewsHost
{
    Q_OBJECT
public:
    static constexpr int Margin = 8; // between the panel's edges and the displayed picture

    explicit TAreawrightPanel(QWidget *parent = nullptr);
    ~TAreawrightPanel() override;

    // The areas and the map-wide values (map name, border, default link and target, colours).
    // Change areas through the operations below, which also repaint and raise the events.
    AreaMap &Map() { return m_map; }
    const AreaMap &Map() const { return m_map; }

    TAreaStyle AreaMode() const { return m_areaMode; }
    QString GraphicFilename() const { return m_graphicFilename; } // empty: no picture
    QString HTMLFilename() const { return m_htmlFilename; }
    void SetHTMLFilename(const QString &fileName) { m_htmlFilename = fileName; }
    const TGraphicFileInfo &GraphicInfo() const { return m_graphicInfo; }
    const QImage &SourceImage() const { return m_sourceImage; }     // the picture at its own size
    const QImage &DisplayedImage() const { return m_displayImage; } // the copy shown at Zoom
    QWidget *DisplayImage() const { return m_displayView; }
    QWidget *AreaOverlay() const { return m_areaOverlay; }

    // Operations on the areas that also repaint and raise OnUpdateAreas and OnAreaSelected;
    // adding areas, changing their texts and copying go through Map().
    void CutSelectedArea();
    void DeleteSelectedArea();
    // Pastes 8 pixels right of and below the copied area, or over it while Shift is held.
    void PasteArea();
    bool CanPasteArea() const { return m_map.CanPasteArea(); }
    // A press that has not yet been held long enough to count as the start of a drag.
    bool IsClickPending() const { return m_clickTimer.isActive(); }
    // Removes every area and the picture; the map name, border, page file name and the area
    // clipboard stay.
    void ClearMap();
    void ReportAreaHint(int Index, int Handle);

    // The map's markup for the picture source ImageSrc, with the panel's default target; raises
    // OnNewHTML with it. While there are no areas to write (no area lists, or no areas and no full
    // page) OnNewHTML gets the "no areas" text and the result is empty.
    QByteArray BuildMapHTML(const QByteArray &Title, const QByteArray &ImageSrc, const QByteArray &MapName,
                            const QByteArray &DefaultURL, qint32 Border, bool FullPage);
    // Rebuilds the markup fragment for the HTML pane: the picture by its file name, the panel's map
    // values. Runs after every change of the areas.
    void RegenerateHTML();
    // Replaces the areas by those of the map with that index in the parser's last page; areas of a
    // shape it does not know are left out and named in the status message, which stands there
    // until the user's next action on the map (EndStatusReport).
    void LoadAreasFromParser(const TAreawrightParser &Parser, int MapIndex);
    // The user acted on the map (a click, a key, a command): a report standing in the status bar
    // goes. While it stands, the texts of the areas the pointer passes over wait.
    void EndStatusReport();
    bool StatusReportStands() const { return m_statusReportStands; }

    // Pictures. LoadGraphic returns true when the file's picture is now shown. A file of unknown
    // type or a missing file leaves the panel without a picture when the areas are cleared with
    // it; otherwise, and whenever a picture cannot be decoded, the panel keeps its picture, its
    // file name and its areas, and the user is told.
    bool LoadGraphic(const QString &FileName, bool ClearAreas);
    void ZoomIn();
    void ZoomOut();
    void ZoomNormal();
    void ImageProgress(TImageProgressStage Stage, int Percent);

    // Drawing and selecting.
    void SetAreaMode(TAreaStyle Mode);
    void CancelConstruction();
    void SetSelectedArea(int Index);
    void DrawAreaRegular(int Index);
    void DrawAreaHover(int Index);
    void DrawAreaSelected(int Index);
    void UpdateHoverArea();
    void SetPanelCursor(const QCursor &cursor);

    // Mouse input, positions in display pixels relative to the displayed picture.
    void ImageMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void ImageMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    void ImageMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void ImageDblClick() override;
    void ClickTimerFired();

    // Painting of the two overlays.
    void PaintAreas(QPainter &painter) const override;
    QList<SketchFigure> SketchFigures() const override;

signals:
    void OnAreaCreated();
    void OnAreaSelected();
    void OnAreaHint(const QString &StatusMessage);
    void OnBeforeSelectionChange();
    void OnContextMenu();
    void OnImageProgress(const QString &StatusMessage, int Percent);
    void OnMousePosHint(const QString &StatusMessage);
    void OnNewHTML(const QByteArray &HTML); // the map markup, or the "no areas" text
    void OnStatusMessage(const QString &StatusMessage);
    void OnUpdateAreas();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // A shape being drawn: its anchor (the first corner, the centre, or the last polygon point),
    // the pointer, and the polygon points fixed so far, all in display pixels.
    struct Construction {
        bool active = false;
        TAreaStyle shape = asNone;
        QPoint anchor;
        QPoint current;
        QList<QPoint> points;
    };
    // An area being moved or resized: the area as it was, the shape it would now take, and
    // where the drag began (display pixels for a move, picture pixels for a resize).
    struct Drag {
        bool active = false;
        int index = -1;
        int handle = 0;
        QPoint start;
        TAreaRec original;
        TAreaGeometry ghost;
    };
    struct PendingPress {
        Qt::MouseButton button = Qt::NoButton;
        Qt::KeyboardModifiers shift;
        QPoint position;
    };

    AreaGeometry::Scale CurrentScale() const;
    bool HasPicture() const;
    void SetDisplayImage(const QImage &image);
    void FitToPicture();
    void ZoomBy(double factor);
    void EndEditingStates();
    void GiveColors(int index, const QColor &grid, const QColor &box);
    void RedrawAllRegular(int except = -1);
    void ShowSelectedAreaRemoved();
    void ReportAreasChanged();
    void StatusPrompt(const QString &text);

    void SelectAreaAtPointer(Qt::MouseButton button, QPoint position);
    void FirstClick(QPoint position);
    void FurtherClick(QPoint position);
    void TrackBand(QPoint position);
    void CancelShape();
    void CompletePolygon(bool byDoubleClick);
    void FinishShape(int index, bool keepMarkUntilPrompt, const QString &finalPrompt);
    void StartMove(int index, QPoint displayPoint);
    void StartResize(int index, int handle, QPoint picturePoint);
    void TrackMove(QPoint position);
    void TrackResize(QPoint position);
    void FinishMove();
    void FinishResize();
    void ReplaceArea(const Drag &drag, TAreaGeometry shape);

    AreaMap m_map;
    TAreaStyle m_areaMode = asNone;
    QString m_graphicFilename;
    QString m_htmlFilename;
    TGraphicFileInfo m_graphicInfo;
    QImage m_sourceImage;
    QImage m_displayImage;

    QWidget *m_displayView = nullptr;
    QWidget *m_areaOverlay = nullptr;
    QWidget *m_sketchOverlay = nullptr;
    QTimer m_clickTimer;

    Construction m_construction;
    Drag m_move;
    Drag m_resize;
    PendingPress m_pending;
    QPoint m_lastPointer;
    bool m_pointerOutside = true;
    // The release that ends a double-click that finished or aborted a polygon starts nothing new.
    bool m_ignoreNextRelease = false;
    // The last status text is the link and status text of the area under the pointer.
    bool m_statusNamesArea = false;
    // The last status text is a report that stays until the user's next action.
    bool m_statusReportStands = false;
};
