/*
 * Builds and runs the dialog that edits a WindowFont. It has a colour panel, a family line edit, a
 * size spin box, a style combo filled from DHTMLWindow::Choices, and a "..." button that opens the
 * Qt font dialog seeded from those fields. setFont fills the fields and font reads them back in
 * WindowFont order. EditWindowFont wraps the two around a modal exec and writes back only on
 * acceptance. Style stays an index from 0 to 3 throughout, the same index the combo holds.
 */
#include "markup/dhtml/DWindowFontForm.h"

#include "markup/dhtml/ColorPanel.h"
#include "markup/dhtml/DHTMLWindowDesign.h"

#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmDWindowFont::TfrmDWindowFont(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Font"));
    setF1Help(false);
    aFontColor = new TColorPanel(this);
    aFontFamily = new QLineEdit(this);
    aFontSize = new QSpinBox(this);
    // Sizes outside 4..100 are clamped by the spin box, so a setFont value or a system font pick
    // outside that range lands on the nearest bound.
    aFontSize->setRange(4, 100);
    cboFontStyle = new QComboBox(this);
    cboFontStyle->addItems(DHTMLWindow::Choices(DHTMLWindow::Kind::FontStyle));
    auto *btnFont = new QPushButton(QStringLiteral("..."), this);
    btnFont->setAutoDefault(false);
    btnFont->setFixedWidth(28);
    connect(btnFont, &QPushButton::clicked, this, &TfrmDWindowFont::chooseSystemFont);

    auto *familyRow = new QHBoxLayout;
    familyRow->addWidget(aFontFamily, 1);
    familyRow->addWidget(btnFont);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Color:"), aFontColor);
    form->addRow(QStringLiteral("Family:"), familyRow);
    form->addRow(QStringLiteral("Size:"), aFontSize);
    form->addRow(QStringLiteral("Style:"), cboFontStyle);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(createButtonRow(HelpButton::None));
    resize(320, 180);
}

void TfrmDWindowFont::setFont(const WindowFont &font)
{
    aFontColor->SetText(font.color);
    aFontFamily->setText(font.family);
    aFontSize->setValue(font.size);
    // A style outside 0..3 shows as the nearest end, e.g. -1 as index 0 and 7 as index 3.
    cboFontStyle->setCurrentIndex(qBound(0, font.style, 3));
}

WindowFont TfrmDWindowFont::font() const
{
    // The brace order follows the WindowFont fields: color, family, size, style.
    return {aFontColor->Text(), aFontFamily->text(), aFontSize->value(), cboFontStyle->currentIndex()};
}

void TfrmDWindowFont::chooseSystemFont()
{
    QFont start(aFontFamily->text());
    start.setPointSize(aFontSize->value());
    const int style = cboFontStyle->currentIndex();
    // Index 0 leaves the fresh QFont's weight and slant as they are; 1 sets bold, 2 sets italic
    // and 3 sets both.
    if (style != 0) {
        start.setBold(style == 1 || style == 3);
        start.setItalic(style == 2 || style == 3);
    }
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, this, QStringLiteral("Font"),
                                              QFontDialog::DontUseNativeDialog);
    if (!ok)
        return;
    aFontFamily->setText(chosen.family());
    aFontSize->setValue(chosen.pointSize());
    // This maps back the other way: bold and italic give 3, bold alone 1, italic alone 2, neither
    // 0. A pixel-sized choice has pointSize -1, which the spin box clamps to 4.
    cboFontStyle->setCurrentIndex(chosen.bold() && chosen.italic() ? 3 : chosen.bold() ? 1 : chosen.italic() ? 2 : 0);
}

bool EditWindowFont(QWidget *owner, WindowFont &font)
{
    TfrmDWindowFont dialog(owner);
    dialog.setFont(font);
    // On cancel the caller's font is left untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.font();
    return true;
}
