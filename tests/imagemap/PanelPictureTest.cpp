// Loading pictures into the panel, what a failed load keeps, zoom and the painted areas.
#include "PanelFixture.h"
#include "support/TableRows.h"

#include <QImageReader>

// The picture sits 8 pixels in from the panel's top-left, the overlay covers it exactly, and the
// panel is 16 pixels wider and taller than the picture.
TEST_F(PanelTest, LoadedPictureAndLayout)
{
    EXPECT_EQ(panel.GraphicFilename(), picturePath);
    const TGraphicFileInfo &info = panel.GraphicInfo();
    EXPECT_EQ(info.GraphicType, gtPNG);
    EXPECT_EQ(info.Width, PictureWidth);
    EXPECT_EQ(info.Height, PictureHeight);
    EXPECT_EQ(info.Zoom, 1.0);
    EXPECT_EQ(panel.DisplayImage()->geometry(), QRect(8, 8, PictureWidth, PictureHeight));
    EXPECT_EQ(panel.AreaOverlay()->geometry(), panel.DisplayImage()->geometry());
    EXPECT_EQ(panel.size(), QSize(PictureWidth + 16, PictureHeight + 16));
    EXPECT_EQ(panel.AreaMode(), asRectangle);
    // The load reports a status message and raises no prompt.
    EXPECT_TRUE(status.contains(QStringLiteral("Loading graphic...")));
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(PanelTest, AFailedLoadKeepsThePictureItsNameAndTheAreas)
{
    panel.Map().AddRectArea(10, 10, 40, 30);
    // One file starts like a PNG but holds no image, the other is text under a bitmap name;
    // neither decodes.
    const QString broken = tree.write(QStringLiteral("broken.png"), "\x89PNG\r\n\x1a\nthis is no picture");
    const QString badBitmap = tree.write(QStringLiteral("other.bmp"), "not a bitmap");
    struct Case {
        QString file;
        bool clearAreas;
    };
    const Case cases[] = {{broken, false}, {broken, true}, {badBitmap, false}};
    // In every case, even with clearAreas true, the failed load keeps the file name, the info,
    // both images and the one area, and only the prompt naming the file is raised.
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        prompts.clear();
        EXPECT_FALSE(panel.LoadGraphic(c.file, c.clearAreas));
        EXPECT_EQ(panel.GraphicFilename(), picturePath);
        EXPECT_EQ(panel.GraphicInfo().FileName, picturePath);
        EXPECT_EQ(panel.SourceImage().size(), QSize(PictureWidth, PictureHeight));
        EXPECT_EQ(panel.DisplayedImage().size(), QSize(PictureWidth, PictureHeight));
        EXPECT_EQ(panel.Map().Count(), 1);
        EXPECT_EQ(prompts.texts(),
                  QStringList{QStringLiteral("The following image could not be loaded:\n\n") + c.file});
    }
}

// A picture larger than the decoder takes is not called broken: the message gives its size. The
// decoder's limit is lowered for the test so that a small picture stands for a large photograph.
TEST_F(PanelTest, APictureTooLargeToDecodeIsReportedWithItsSize)
{
    const QString large = WritePicture(QStringLiteral("large.png"), 1000, 600);
    const int limit = QImageReader::allocationLimit();
    // The limit counts megabytes; a 1000 x 600 picture at 4 bytes a pixel needs 2,400,000 bytes,
    // more than 1 MB, and the old limit is put back right after the load so later tests decode
    // normally.
    QImageReader::setAllocationLimit(1);
    prompts.clear();
    const bool loaded = panel.LoadGraphic(large, true);
    QImageReader::setAllocationLimit(limit);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(panel.GraphicFilename(), picturePath);
    EXPECT_EQ(prompts.texts(), QStringList{"The following image could not be loaded:\n\n" + large
                                           + "\n\nIt is 1000 x 600 pixels, more than the 1 MB a picture may take "
                                             "once decoded."});
}

// Unlike a broken file, a missing one with clearAreas true empties and hides the panel, drops the
// areas and raises no prompt.
TEST_F(PanelTest, ANewMapWithoutAPictureLeavesThePanelEmpty)
{
    panel.Map().AddRectArea(10, 10, 40, 30);
    EXPECT_FALSE(panel.LoadGraphic(tree.path(QStringLiteral("missing.gif")), true));
    EXPECT_TRUE(panel.GraphicFilename().isEmpty());
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(panel.Map().Count(), 0);
    EXPECT_TRUE(prompts.prompts().isEmpty());
    // Without a picture the mouse does nothing.
    panel.SetAreaMode(asRectangle);
    Click({10, 10});
    Click({40, 40});
    EXPECT_EQ(panel.Map().Count(), 0);
}

TEST_F(PanelTest, AReplacedPictureKeepsTheAreas)
{
    panel.Map().AddRectArea(10, 10, 40, 30);
    const QString bigger = WritePicture(QStringLiteral("bigger.png"), 200, 150, Qt::yellow);
    // With false the area keeps its coordinates in picture pixels on the larger picture; with
    // true, on the next load, the areas are cleared.
    ASSERT_TRUE(panel.LoadGraphic(bigger, false));
    EXPECT_EQ(panel.GraphicFilename(), bigger);
    EXPECT_EQ(panel.GraphicInfo().Width, 200);
    ASSERT_EQ(panel.Map().Count(), 1);
    EXPECT_EQ(BoxOf(0), (TAreaBox{10, 10, 40, 30}));
    ASSERT_TRUE(panel.LoadGraphic(picturePath, true));
    EXPECT_EQ(panel.Map().Count(), 0);
}

TEST_F(PanelTest, ZoomRendersFromThePictureItself)
{
    // Each step doubles or halves the zoom: two in from 1 gives 4 and 400 x 320, one out gives 2,
    // three more out give 0.25 and 25 x 20, and ZoomNormal gives an image equal to the source.
    Zoom(2);
    EXPECT_EQ(panel.GraphicInfo().Zoom, 4.0);
    EXPECT_EQ(panel.DisplayedImage().size(), QSize(400, 320));
    Zoom(-1);
    EXPECT_EQ(panel.GraphicInfo().Zoom, 2.0);
    EXPECT_EQ(panel.DisplayedImage().size(), QSize(200, 160));
    EXPECT_EQ(panel.AreaOverlay()->geometry(), QRect(8, 8, 200, 160));
    EXPECT_EQ(panel.size(), QSize(216, 176));
    Zoom(-3);
    EXPECT_EQ(panel.GraphicInfo().Zoom, 0.25);
    EXPECT_EQ(panel.DisplayedImage().size(), QSize(25, 20));
    panel.ZoomNormal();
    EXPECT_EQ(panel.GraphicInfo().Zoom, 1.0);
    EXPECT_EQ(panel.DisplayedImage(), panel.SourceImage());
    EXPECT_EQ(LastStatus(), QString());
    EXPECT_TRUE(status.contains(QStringLiteral("Working, Please wait...")));
}

TEST_F(PanelTest, ClearMapKeepsNameBorderAndClipboard)
{
    panel.Map().MapName = "nav";
    panel.Map().Border = 2;
    panel.Map().DefaultURL = "index.html";
    panel.Map().AddRectArea(10, 10, 40, 30);
    panel.SetSelectedArea(0);
    panel.Map().CopySelectedArea();
    // ClearMap drops the areas, picture, default URL and selection but keeps the map name, the
    // border and the copied area.
    panel.ClearMap();
    EXPECT_EQ(panel.Map().Count(), 0);
    EXPECT_TRUE(panel.GraphicFilename().isEmpty());
    EXPECT_TRUE(panel.DisplayedImage().isNull());
    EXPECT_TRUE(panel.Map().DefaultURL.isEmpty());
    EXPECT_EQ(panel.Map().SelectedIndex(), -1);
    EXPECT_EQ(panel.Map().MapName, QByteArray("nav"));
    EXPECT_EQ(panel.Map().Border, 2);
    EXPECT_TRUE(panel.CanPasteArea());
}

// Areas are painted over the picture at the display scale: at 200 % the rectangle (10,10)-(40,30)
// has its top-left handle at (20,20) and its bottom-right handle from (70,50) to (80,60).
TEST_F(PanelTest, AreasArePaintedAtTheDisplayScale)
{
    panel.Map().AddRectArea(10, 10, 40, 30);
    Zoom(1);
    const QImage painted = panel.grab().toImage();
    // Adds the 8-pixel margin to turn overlay coordinates into the panel image's coordinates.
    const auto pixel = [&painted](int x, int y) { return QColor(painted.pixel(x + 8, y + 8)); };
    const QColor handleRim(Qt::black), handleInside(Qt::white);
    // At each corner, offsets 0, 2 and 9 from the handle's corner are expected black and offsets 1
    // and 8 white.
    for (const QPoint corner : {QPoint(20, 20), QPoint(70, 50), QPoint(70, 20), QPoint(20, 50)}) {
        EXPECT_EQ(pixel(corner.x(), corner.y()), handleRim);
        EXPECT_EQ(pixel(corner.x() + 1, corner.y() + 1), handleInside);
        EXPECT_EQ(pixel(corner.x() + 2, corner.y() + 2), handleRim);
        EXPECT_EQ(pixel(corner.x() + 9, corner.y() + 9), handleRim);
        EXPECT_EQ(pixel(corner.x() + 8, corner.y() + 8), handleInside);
    }
    // Outside the area and its handles the picture shows in the fixture's default colour.
    EXPECT_EQ(pixel(19, 19), QColor(Qt::darkCyan)); // the picture beside the area
    EXPECT_EQ(pixel(85, 65), QColor(Qt::darkCyan));
}
