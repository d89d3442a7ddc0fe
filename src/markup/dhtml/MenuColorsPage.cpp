/*
 * Lays out ten colour buttons, each paired with a hex field: the first five are for the main menu
 * and the next five for the sub menus. A painted sample is kept in step with them. Button index is
 * level*5 + k, where k picks the MenuColors member through Fields, so colorsOf, setColors and the
 * grid share one order. Choosing a colour on a button rewrites every hex field. Typing in a hex
 * field pushes the colour into its button, with m_updatingFromHex raised so that push does not
 * rewrite the field being typed in. Both paths end by repainting the sample.
 */
#include "markup/dhtml/MenuColorsPage.h"

#include "platform/ColorPickerButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using DHTMLMenu::MenuColors;

namespace {

// The member pointers are in the same order as Labels, so one k indexes both a row label and a
// MenuColors field.
QColor MenuColors::*const Fields[] = {&MenuColors::background, &MenuColors::mouseOverBackground, &MenuColors::font,
                                      &MenuColors::mouseOverFont, &MenuColors::border};
const char *const Labels[] = {"Background:", "Mouse Over Background:", "Font:", "Mouse Over Font:", "Border:"};

} // namespace

// Five shapes that show the chosen colours the way the menu will: three main items ("Links" under
// the mouse) and two sub items ("Support" under the mouse).
class MenuColorSample : public QWidget
{
public:
    // The minimum size covers the shapes: the widest ends at x=310 and the lowest at y=82.
    explicit MenuColorSample(QWidget *parent) : QWidget(parent) { setMinimumSize(330, 90); }
    MenuColors main, sub;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        struct Shape {
            QRect rect;
            QColor fill, outline, font;
            const char *text;
        };
        // Each shape is 100x24. The main items sit side by side at y=10, and the sub items stack
        // under "Links" at y=34 and y=58.
        const Shape shapes[] = {
            {{10, 10, 100, 24}, main.background, main.border, main.font, "Home"},
            {{110, 10, 100, 24}, main.mouseOverBackground, main.border, main.mouseOverFont, "Links"},
            {{210, 10, 100, 24}, main.background, main.border, main.font, "Contact"},
            {{110, 34, 100, 24}, sub.background, sub.border, sub.font, "Products"},
            {{110, 58, 100, 24}, sub.mouseOverBackground, sub.border, sub.mouseOverFont, "Support"},
        };
        for (const Shape &s : shapes) {
            p.fillRect(s.rect, s.fill);
            p.setPen(s.outline);
            // Shrinking by one pixel keeps the right and bottom edges of the outline inside the
            // filled rectangle.
            p.drawRect(s.rect.adjusted(0, 0, -1, -1));
            p.setPen(s.font);
            p.drawText(s.rect.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(s.text));
        }
    }
};

MenuColorsPage::MenuColorsPage(QWidget *parent) : QWidget(parent)
{
    // One validator serves all ten fields. It accepts 0 to 6 hex digits, so a half-typed value is
    // allowed while editing.
    auto *hexValidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("<b>Main Menu</b>"), this), 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("<b>Sub Menus</b>"), this), 0, 4, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Hex"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Hex"), this), 1, 5);
    for (int i = 0; i < ColorCount; ++i) {
        m_buttons[i] = new ColorPickerButton(this);
        m_buttons[i]->setMoreColorsText(QStringLiteral("Custom Color"));
        m_buttons[i]->setMinimumWidth(60);
        m_hex[i] = new QLineEdit(this);
        m_hex[i]->setMaxLength(6);
        m_hex[i]->setValidator(hexValidator);
        m_hex[i]->setFixedWidth(70);
        // Example: i=7 gives row 2+7%5=4 and column 4, so the third sub colour (font) sits beside
        // the "Font:" label.
        const int row = 2 + i % 5;
        const int column = i < 5 ? 1 : 4;
        grid->addWidget(m_buttons[i], row, column);
        grid->addWidget(m_hex[i], row, column + 1);
        connect(m_buttons[i], &ColorPickerButton::colorChosen, this, [this] {
            if (m_updatingFromHex)
                return;
            rewriteHexFields();
        });
        // textEdited fires only for user typing, not for setText, so rewriteHexFields never loops
        // back into hexEdited.
        connect(m_hex[i], &QLineEdit::textEdited, this, [this, i] { hexEdited(i); });
    }
    for (int row = 0; row < 5; ++row)
        grid->addWidget(new QLabel(QString::fromLatin1(Labels[row]), this), row + 2, 0);
    auto *btnCopyMain = new QPushButton(QStringLiteral(">> Copy Main >>"), this);
    btnCopyMain->setAutoDefault(false);
    connect(btnCopyMain, &QPushButton::clicked, this, &MenuColorsPage::copyMainToSub);
    grid->addWidget(btnCopyMain, 7, 4, 1, 2);
    grid->setColumnMinimumWidth(3, 24);
    grid->setColumnStretch(6, 1);

    auto *sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    m_sample = new MenuColorSample(sampleBox);
    sampleLayout->addWidget(m_sample);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(sampleBox);
    layout->addStretch(1);
    // Both levels start from default-constructed MenuColors, and this call also fills the hex
    // fields and the sample.
    setColors(MenuColors{}, MenuColors{});
}

MenuColors MenuColorsPage::colorsOf(int level) const
{
    MenuColors colors;
    for (int k = 0; k < 5; ++k)
        colors.*Fields[k] = m_buttons[level * 5 + k]->color();
    return colors;
}

void MenuColorsPage::setColors(const MenuColors &main, const MenuColors &sub)
{
    for (int k = 0; k < 5; ++k) {
        m_buttons[k]->setColor(main.*Fields[k]);
        m_buttons[5 + k]->setColor(sub.*Fields[k]);
    }
    rewriteHexFields();
}

void MenuColorsPage::copyMainToSub()
{
    // Both arguments are the main colours, so main is set back onto itself and copied onto sub,
    // followed by a single rewrite of the fields.
    setColors(mainColors(), mainColors());
}

void MenuColorsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time the page is shown, the hex fields and the sample are rebuilt from the buttons'
    // current colours.
    rewriteHexFields();
}

// Every hex field from its button, and the sample repainted.
void MenuColorsPage::rewriteHexFields()
{
    for (int i = 0; i < ColorCount; ++i)
        m_hex[i]->setText(DHTMLMenu::ColorToHex(m_buttons[i]->color()));
    m_sample->main = mainColors();
    m_sample->sub = subColors();
    m_sample->update();
}

void MenuColorsPage::hexEdited(int index)
{
    m_updatingFromHex = true;
    // The flag covers chooseColor so that a colorChosen emitted from it skips rewriteHexFields.
    // Otherwise the field being typed in would be replaced by ColorToHex of the button's colour
    // mid-edit.
    m_buttons[index]->chooseColor(DHTMLMenu::HexToColor(m_hex[index]->text()));
    m_updatingFromHex = false;
    // The sample is repainted here because the colorChosen handler returned early.
    m_sample->main = mainColors();
    m_sample->sub = subColors();
    m_sample->update();
}
