#pragma once
// A button that shows a colour and drops down a palette: an optional default entry (a caption
// such as "(None)" that stands for "no colour chosen"), a grid of common colours, and an optional
// entry that opens the full colour dialog.
#include <QColor>
#include <QToolButton>

class QMenu;

class ColorPickerButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ColorPickerButton(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows the colour on the button; signals nothing.
    void setColor(const QColor &color);

    // Caption of the default entry; empty leaves the entry out.
    void setDefaultText(const QString &text);
    QString defaultText() const { return m_defaultText; }
    // Caption of the entry that opens the colour dialog; empty leaves it out.
    void setMoreColorsText(const QString &text);
    QString moreColorsText() const { return m_moreColorsText; }
    // The colour the default entry puts on the button.
    void setDefaultColor(const QColor &color) { m_defaultColor = color; }
    QColor defaultColor() const { return m_defaultColor; }

    // The colours of the grid, row by row, eight a row.
    static const QList<QColor> &PaletteColors();

    // What the user's choices do, also reachable without opening the menu.
    void chooseColor(const QColor &color);
    void chooseDefault();

signals:
    void colorChosen(const QColor &color);
    void defaultChosen();

private:
    void rebuildMenu();
    void chooseMoreColors();

    QMenu *m_menu;
    QColor m_color;
    QColor m_defaultColor;
    QString m_defaultText;
    QString m_moreColorsText;
};
