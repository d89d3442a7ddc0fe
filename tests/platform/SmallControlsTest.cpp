// The small controls as widgets: the flat button's states, the font lists and the colour button.
#include "platform/ColorPickerButton.h"
#include "platform/FlatButton.h"
#include "platform/FontListControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

TEST(TkxFlatBtn, StartsAsTheDefaultsSay)
{
    TkxFlatBtn button;
    EXPECT_EQ(button.size(), QSize(75, 25));
    EXPECT_EQ(button.NumGlyphs(), 1);
    EXPECT_EQ(button.GlyphLayout(), TGlyphLayout::glGlyphLeft);
    EXPECT_EQ(button.ButtonOrientation(), TButtonOrientation::boHorizontal);
    EXPECT_TRUE(button.Elliptic());
    EXPECT_FALSE(button.DrawFrame());
    EXPECT_FALSE(button.isHot());
    EXPECT_FALSE(button.isPressedDown());
}

// The number of cells follows from the glyph's width in square cells as tall as the picture: 64 by
// 16 gives 4. An 80 by 16 picture, which would give 5, falls back to 1, and an explicit 7 is
// capped at 4.
TEST(TkxFlatBtn, GlyphSetsNumGlyphsAndNumGlyphsIsCapped)
{
    TkxFlatBtn button;
    button.SetGlyph(QPixmap(64, 16));
    EXPECT_EQ(button.NumGlyphs(), 4);
    button.SetGlyph(QPixmap(80, 16));
    EXPECT_EQ(button.NumGlyphs(), 1);
    button.SetNumGlyphs(7);
    EXPECT_EQ(button.NumGlyphs(), 4);
}

// Cells are counted from 1, so a disabled button with two cells shows cell 2. A single 16 by 18
// cell has no disabled cell, and currentCell reports 0.
TEST(TkxFlatBtn, DisabledButtonShowsItsSecondCell)
{
    TkxFlatBtn button;
    button.SetGlyph(QPixmap(32, 16));
    button.setEnabled(false);
    EXPECT_EQ(button.currentCell(), 2);
    button.SetGlyph(QPixmap(16, 18));
    EXPECT_EQ(button.currentCell(), 0);
}

// Only the left button presses. While it is held the button shows cell 4. After the release one
// click has been signalled and cell 3 is shown, because the button is still hot.
TEST(TkxFlatBtn, LeftPressShowsPressedLookAndClicksRightPressChangesNothing)
{
    QWidget window;
    // The window owns the button and deletes it.
    auto *button = new TkxFlatBtn(&window);
    button->SetGlyph(QPixmap(64, 16));
    window.show();
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    QTest::mousePress(button, Qt::RightButton);
    EXPECT_FALSE(button->isPressedDown());
    QTest::mouseRelease(button, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 0);

    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_TRUE(button->isPressedDown());
    EXPECT_TRUE(button->isHot());
    EXPECT_EQ(button->currentCell(), 4);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_FALSE(button->isPressedDown());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button->currentCell(), 3);
}

TEST(TkxFlatBtn, HotButtonWithoutAHotCellStillShowsItsFirstCell)
{
    // Two cells: red (normal) and blue (disabled); no hot cell.
    QPixmap glyph(32, 16);
    glyph.fill(Qt::blue);
    {
        QPainter painter(&glyph);
        painter.fillRect(0, 0, 16, 16, Qt::red);
    }
    QWidget window;
    auto *button = new TkxFlatBtn(&window);
    button->resize(25, 25);
    button->SetGlyphLayout(TGlyphLayout::glGlyphTop);
    button->SetElliptic(false);
    button->SetGlyph(glyph);
    window.show();
    // A synthetic enter event makes the button hot without moving the real mouse.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    ASSERT_TRUE(button->isHot());
    // The cell sits at (Width div 2 - 8, Height div 8) = (4, 3).
    EXPECT_EQ(button->grab().toImage().pixelColor(12, 10), QColor(Qt::red));
    // Disabled, the button shows its blue second cell even though it is still hot.
    button->setEnabled(false);
    EXPECT_EQ(button->grab().toImage().pixelColor(12, 10), QColor(Qt::blue));
}

// A picture of one cell, or of cells without one for the disabled look, is greyed while the
// button is disabled; a disabled cell of its own is shown as it is.
TEST(TkxFlatBtn, ADisabledButtonLooksDisabled)
{
    // Builds a glyph of one or two red 16-pixel cells; with two, the second cell is painted
    // disabledCell.
    const auto solid = [](int cells, QColor disabledCell) {
        QPixmap glyph(16 * cells, 16);
        glyph.fill(Qt::red);
        if (cells >= 2) {
            QPainter painter(&glyph);
            painter.fillRect(16, 0, 16, 16, disabledCell);
        }
        return glyph;
    };
    const struct {
        const char *name;
        QPixmap glyph;
        bool grey;    // the disabled glyph's pixel is grey
        QColor exact; // else exactly this colour
    } cases[] = {
        {"one cell", solid(1, {}), true, {}},
        {"a disabled cell of its own", solid(2, Qt::blue), false, Qt::blue},
    };
    for (const auto &c : cases) {
        QWidget window;
        auto *button = new TkxFlatBtn(&window);
        button->resize(25, 25);
        button->SetGlyphLayout(TGlyphLayout::glGlyphTop);
        button->SetElliptic(false);
        button->SetGlyph(c.glyph);
        window.show();
        // The cell sits at (Width div 2 - 8, Height div 8) = (4, 3).
        EXPECT_EQ(button->grab().toImage().pixelColor(12, 10), QColor(Qt::red)) << c.name;
        button->setEnabled(false);
        const QColor disabled = button->grab().toImage().pixelColor(12, 10);
        // Grey means red, green and blue lie within 8 of each other and the colour is no longer
        // the original red.
        if (c.grey) {
            EXPECT_NE(disabled, QColor(Qt::red)) << c.name;
            EXPECT_LE(std::abs(disabled.red() - disabled.green()), 8) << c.name << " " << disabled.name().toStdString();
            EXPECT_LE(std::abs(disabled.red() - disabled.blue()), 8) << c.name << " " << disabled.name().toStdString();
        } else {
            EXPECT_EQ(disabled, c.exact) << c.name;
        }
        // Enabling the button again must bring back the normal red cell.
        button->setEnabled(true);
        EXPECT_EQ(button->grab().toImage().pixelColor(12, 10), QColor(Qt::red)) << c.name;
    }
}

// The & in the caption makes Alt+B the button's accelerator.
TEST(TkxFlatBtn, CaptionAcceleratorClicksTheButton)
{
    QWidget window;
    auto *button = new TkxFlatBtn(&window);
    button->SetCaption(QStringLiteral("&Browse"));
    window.show();
    // The window has to be active for the key click to reach the accelerator.
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
    // The accelerator animates the press before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.count() == 1; }, 2000));
}

// Default is dropped and the names are sorted without regard to case (alpha Mono, Fixed Bitmap,
// Zeta Sans). With the scalable-only flag, families the predicate rejects are dropped as well.
TEST(FontListRules, DefaultIsDroppedAndScalableOnlyKeepsScalableFonts)
{
    const QStringList families = {"Zeta Sans", "Default", "alpha Mono", "Fixed Bitmap"};
    const auto scalable = [](const QString &family) { return family != QLatin1String("Fixed Bitmap"); };
    EXPECT_EQ(FontListRules::FilterFontNames(families, false, scalable),
              (QStringList{"alpha Mono", "Fixed Bitmap", "Zeta Sans"}));
    EXPECT_EQ(FontListRules::FilterFontNames(families, true, scalable), (QStringList{"alpha Mono", "Zeta Sans"}));
}

TEST(FontListRules, AFamilyOfSeveralFoundriesIsListedOnceByItsOwnName)
{
    // A trailing bracketed foundry tag is stripped and the duplicates it leaves are merged,
    // whatever the tag's case or spaces. Brackets inside a name, as in Odd [x] Name, stay.
    const QStringList families = {"C059 [UKWN]", "C059 [urw]", "Nimbus Sans [URW ]", "Noto Mono", "Odd [x] Name"};
    const auto scalable = [](const QString &) { return true; };
    EXPECT_EQ(FontListRules::FilterFontNames(families, false, scalable),
              (QStringList{"C059", "Nimbus Sans", "Noto Mono", "Odd [x] Name"}));
}

// A 9-point font gives 18. After setPixelSize(11) the pixel size counts instead and gives 22.
TEST(FontListRules, ItemHeightIsTwiceTheFontSize)
{
    QFont font;
    font.setPointSize(9);
    EXPECT_EQ(FontListRules::ItemHeight(font), 18);
    font.setPixelSize(11);
    EXPECT_EQ(FontListRules::ItemHeight(font), 22);
}

TEST(FontListRules, TheMarkIsDrawnInGreyAndBlack)
{
    // A 12 by 12 mark drawn on the background colour it is given.
    const QImage mark = FontListRules::ScalableMark(Qt::white).toImage();
    EXPECT_EQ(mark.size(), QSize(12, 12));
    EXPECT_EQ(QColor(mark.pixel(0, 0)), QColor(Qt::gray));    // first stroke of the grey T
    EXPECT_EQ(QColor(mark.pixel(7, 3)), QColor(Qt::black));   // top right of the black T at (4, 3)
    EXPECT_EQ(QColor(mark.pixel(11, 11)), QColor(Qt::white)); // background
}

// Both controls fill themselves with ScreenFontNames(false) when they are made and select the
// first entry. Each list item stores under ScalableRole whether its family is scalable.
TEST(FontLists, HoldTheInstalledFontsWithoutDefaultFirstSelected)
{
    TFontListBox list;
    TFontComboBox combo;
    const QStringList expected = FontListRules::ScreenFontNames(false);
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_EQ(list.count(), expected.size());
    EXPECT_EQ(combo.count(), expected.size());
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(combo.currentIndex(), 0);
    for (int i = 0; i < list.count(); ++i) {
        EXPECT_NE(list.item(i)->text(), QStringLiteral("Default"));
        EXPECT_EQ(list.item(i)->data(FontListRules::ScalableRole).toBool(),
                  QFontDatabase::isScalable(list.item(i)->text()));
    }

    // Turning on scalable-only reloads both controls with the same shorter list.
    list.SetTTonly(true);
    combo.SetTTonly(true);
    for (int i = 0; i < list.count(); ++i)
        EXPECT_TRUE(QFontDatabase::isScalable(list.item(i)->text()));
    EXPECT_EQ(list.count(), combo.count());
}

// With SetUpdateAllForms on, choosing a family also sets it as the font of other widgets, here a
// separate top-level widget that is never shown.
TEST(FontLists, ChoosingAFontCanSetItOnEveryWindow)
{
    QWidget other;
    TFontListBox list;
    list.SetUpdateAllForms(true);
    ASSERT_GT(list.count(), 0);
    const QString family = list.item(list.count() - 1)->text();
    list.setCurrentRow(list.count() - 1);
    // The click is emitted by hand after the current row is set, so the handler sees the last
    // family as the one chosen.
    emit list.itemClicked(list.item(list.count() - 1));
    EXPECT_EQ(other.font().family(), family);
}

// chooseColor and chooseDefault act as a user's choices and signal them; setColor changes the
// colour without signalling.
TEST(ColorPickerButton, ChoicesSignalAndShowTheColour)
{
    ColorPickerButton button;
    button.setDefaultText(QStringLiteral("(None)"));
    QSignalSpy chosen(&button, &ColorPickerButton::colorChosen);
    QSignalSpy defaulted(&button, &ColorPickerButton::defaultChosen);

    button.chooseColor(QColor(QRgb(0x33CCCC)));
    EXPECT_EQ(button.color(), QColor(QRgb(0x33CCCC)));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<QColor>(), QColor(QRgb(0x33CCCC)));

    button.chooseDefault();
    EXPECT_EQ(button.color(), button.defaultColor());
    EXPECT_EQ(defaulted.count(), 1);

    // The default entry is the menu's first action and does the same.
    ASSERT_FALSE(button.menu()->actions().isEmpty());
    EXPECT_EQ(button.menu()->actions().first()->text(), QStringLiteral("(None)"));
    // Triggering the first menu action counts as a second default choice.
    button.menu()->actions().first()->trigger();
    EXPECT_EQ(defaulted.count(), 2);

    button.setColor(Qt::red); // setting from code signals nothing
    EXPECT_EQ(chosen.count(), 1);
}
