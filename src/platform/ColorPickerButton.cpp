/*
 * Implements a tool button whose icon shows its current colour and whose instant popup menu offers
 * an optional default entry, a fixed grid of swatches and an optional colour-dialog entry. Every
 * pick goes through setColor, with chooseColor and chooseDefault adding their signal. The menu is
 * rebuilt from scratch whenever either caption changes.
 */
#include "platform/ColorPickerButton.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace {

QIcon swatch(const QColor &color)
{
    // Swatches are 16 by 12; an invalid colour is filled as transparent, and the outline rect is
    // shrunk by one pixel so its right and bottom edges fall inside the pixmap.
    QPixmap pixmap(16, 12);
    pixmap.fill(color.isValid() ? color : QColor(Qt::transparent));
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

ColorPickerButton::ColorPickerButton(QWidget *parent) : QToolButton(parent), m_menu(new QMenu(this))
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMenu(m_menu);
    // Starts from the palette's button colour and also takes it as the default until
    // setDefaultColor replaces it.
    setColor(palette().color(QPalette::Button));
    m_defaultColor = m_color;
    rebuildMenu();
}

const QList<QColor> &ColorPickerButton::PaletteColors()
{
    static const QList<QColor> colors = {
        QColor(QRgb(0x000000)), QColor(QRgb(0x993300)), QColor(QRgb(0x333300)), QColor(QRgb(0x003300)),
        QColor(QRgb(0x003366)), QColor(QRgb(0x000080)), QColor(QRgb(0x333399)), QColor(QRgb(0x333333)),
        QColor(QRgb(0x800000)), QColor(QRgb(0xFF6600)), QColor(QRgb(0x808000)), QColor(QRgb(0x008000)),
        QColor(QRgb(0x008080)), QColor(QRgb(0x0000FF)), QColor(QRgb(0x666699)), QColor(QRgb(0x808080)),
        QColor(QRgb(0xFF0000)), QColor(QRgb(0xFF9900)), QColor(QRgb(0x99CC00)), QColor(QRgb(0x339966)),
        QColor(QRgb(0x33CCCC)), QColor(QRgb(0x3366FF)), QColor(QRgb(0x800080)), QColor(QRgb(0x999999)),
        QColor(QRgb(0xFF00FF)), QColor(QRgb(0xFFCC00)), QColor(QRgb(0xFFFF00)), QColor(QRgb(0x00FF00)),
        QColor(QRgb(0x00FFFF)), QColor(QRgb(0x00CCFF)), QColor(QRgb(0x993366)), QColor(QRgb(0xC0C0C0)),
        QColor(QRgb(0xFF99CC)), QColor(QRgb(0xFFCC99)), QColor(QRgb(0xFFFF99)), QColor(QRgb(0xCCFFCC)),
        QColor(QRgb(0xCCFFFF)), QColor(QRgb(0x99CCFF)), QColor(QRgb(0xCC99FF)), QColor(QRgb(0xFFFFFF)),
    };
    return colors;
}

void ColorPickerButton::setColor(const QColor &color)
{
    m_color = color;
    setIcon(swatch(color));
}

void ColorPickerButton::setDefaultText(const QString &text)
{
    m_defaultText = text;
    rebuildMenu();
}

void ColorPickerButton::setMoreColorsText(const QString &text)
{
    m_moreColorsText = text;
    rebuildMenu();
}

void ColorPickerButton::chooseColor(const QColor &color)
{
    setColor(color);
    emit colorChosen(color);
}

void ColorPickerButton::chooseDefault()
{
    setColor(m_defaultColor);
    emit defaultChosen();
}

void ColorPickerButton::chooseMoreColors()
{
    // getColor returns an invalid colour when the dialog is cancelled, and then the colour stays
    // and nothing is signalled.
    const QColor chosen = QColorDialog::getColor(m_color, this);
    if (chosen.isValid())
        chooseColor(chosen);
}

void ColorPickerButton::rebuildMenu()
{
    // clear() drops the previous entries, so each rebuild starts empty and gives the order default
    // entry, grid, more-colours entry.
    m_menu->clear();
    if (!m_defaultText.isEmpty())
        connect(m_menu->addAction(m_defaultText), &QAction::triggered, this, &ColorPickerButton::chooseDefault);

    auto *grid = new QWidget(m_menu);
    auto *layout = new QGridLayout(grid);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    const QList<QColor> &colors = PaletteColors();
    for (int i = 0; i < colors.size(); ++i) {
        auto *cell = new QToolButton(grid);
        cell->setAutoRaise(true);
        cell->setIcon(swatch(colors[i]));
        cell->setToolTip(colors[i].name(QColor::HexRgb).toUpper());
        const QColor color = colors[i];
        // Each cell captures its colour by value; the menu is closed by hand because a click
        // inside an embedded widget does not close it.
        connect(cell, &QToolButton::clicked, this, [this, color] {
            m_menu->close();
            chooseColor(color);
        });
        // Eight columns: index 13 lands in row 1, column 5, and the 40 colours fill five rows.
        layout->addWidget(cell, i / 8, i % 8);
    }
    auto *gridAction = new QWidgetAction(m_menu);
    gridAction->setDefaultWidget(grid);
    m_menu->addAction(gridAction);

    if (!m_moreColorsText.isEmpty())
        connect(m_menu->addAction(m_moreColorsText), &QAction::triggered, this, &ColorPickerButton::chooseMoreColors);
}
