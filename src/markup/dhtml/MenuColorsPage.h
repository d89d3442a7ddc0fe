#pragma once
// The "Menu Colors" tab of the DHTML menu designer: five colours for the main menu and five for the
// sub menus, each a colour button paired with a six-digit hex field, and a painted sample.
#include "markup/dhtml/DHTMLMenuCode.h"

#include <QWidget>

class ColorPickerButton;
class QLineEdit;

class MenuColorsPage : public QWidget
{
    Q_OBJECT
public:
    explicit MenuColorsPage(QWidget *parent = nullptr);

    DHTMLMenu::MenuColors mainColors() const { return colorsOf(0); }
    DHTMLMenu::MenuColors subColors() const { return colorsOf(1); }
    void setColors(const DHTMLMenu::MenuColors &main, const DHTMLMenu::MenuColors &sub);

    // The buttons and hex fields, main first (background, mouse-over background, font, mouse-over
    // font, border), then the same five for the sub menus.
    ColorPickerButton *button(int index) const { return m_buttons[index]; }
    QLineEdit *hexField(int index) const { return m_hex[index]; }

    // ">> Copy Main >>": the sub colours become the main ones.
    void copyMainToSub();

protected:
    void showEvent(QShowEvent *event) override;

private:
    DHTMLMenu::MenuColors colorsOf(int level) const;
    void rewriteHexFields();
    void hexEdited(int index);

    static constexpr int ColorCount = 10;
    ColorPickerButton *m_buttons[ColorCount] = {};
    QLineEdit *m_hex[ColorCount] = {};
    class MenuColorSample *m_sample = nullptr;
    bool m_updatingFromHex = false; // a hex field is pushing its value into its button
};
