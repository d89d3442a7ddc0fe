/*
 * Builds the "Insert Font Tag" dialog and turns its state into a FontOptions value for
 * FontMarkup::BuildFontTags. The three face boxes are filled from the "-->" buttons or by clicks
 * in the installed-font list. Face, size, effect and colour changes all run updateSample, which
 * previews on pnlSample. m_colorChosen tracks whether a colour was picked, because the picker
 * always holds some colour: only a picked colour goes into the options, and choosing the default
 * clears it. acceptInput builds the tags once on OK, and ExecuteFontForm reads them through
 * openTags and closeTags.
 */
#include "markup/font/FontForm.h"

#include "platform/ColorPickerButton.h"
#include "platform/FontListControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString noColorCaption = QStringLiteral("(None)");

} // namespace

TfrmFont::TfrmFont(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert Font Tag"));
    setHelpTopic(QStringLiteral("font.html"));

    lstFontList = new TFontListBox(this);
    lstFontList->setMinimumHeight(180);
    auto *faces = new QGridLayout;
    // Pointer-to-pointer arrays let one loop create the three rows and store them into the named
    // members.
    QLineEdit **boxes[] = {&txtFont1, &txtFont2, &txtFont3};
    QPushButton **buttons[] = {&btnFont1, &btnFont2, &btnFont3};
    for (int i = 0; i < 3; ++i) {
        *buttons[i] = new QPushButton(QStringLiteral("-->"), this);
        (*buttons[i])->setAutoDefault(false);
        (*buttons[i])->setFixedWidth(40);
        *boxes[i] = new QLineEdit(this);
        faces->addWidget(new QLabel(QStringLiteral("Font %1:").arg(i + 1), this), i, 0);
        faces->addWidget(*buttons[i], i, 1);
        faces->addWidget(*boxes[i], i, 2);
        // Copying into a plain pointer lets the lambda capture the box itself rather than the
        // loop's array slot.
        QLineEdit *box = *boxes[i];
        connect(*buttons[i], &QPushButton::clicked, this, [this, box] {
            // With no font selected in the list, the box keeps its text.
            if (!lstFontList->selectedFont().isEmpty())
                box->setText(lstFontList->selectedFont());
        });
        connect(box, &QLineEdit::textChanged, this, &TfrmFont::updateSample);
    }
    cboFont4 = new QComboBox(this);
    cboFont4->addItems(FontMarkup::GenericChoices());
    // Index -1 leaves the combo blank, so currentText() is empty and no generic family is added
    // until one is picked.
    cboFont4->setCurrentIndex(-1);
    faces->addWidget(new QLabel(QStringLiteral("Generic:"), this), 3, 0);
    faces->addWidget(cboFont4, 3, 2);

    lstSize = new QListWidget(this);
    lstSize->addItems(FontMarkup::SizeChoices());
    // Row 0 is "(None)", which yields a tag with no size attribute.
    lstSize->setCurrentRow(0);
    lstSize->setMaximumWidth(110);

    cpbFontColor = new ColorPickerButton(this);
    cpbFontColor->setDefaultText(QStringLiteral("No Color"));
    cpbFontColor->setMoreColorsText(QStringLiteral("More Colors"));
    // This caption marks "no colour". It is cleared when a colour is picked and restored when "No
    // Color" is chosen.
    cpbFontColor->setText(noColorCaption);
    cpbFontColor->setMinimumWidth(100);

    chkBold = new QCheckBox(QStringLiteral("&Bold"), this);
    chkItalic = new QCheckBox(QStringLiteral("&Italic"), this);
    chkStrikeout = new QCheckBox(QStringLiteral("S&trikethrough"), this);
    chkUnderline = new QCheckBox(QStringLiteral("&Underline"), this);
    optNormal = new QRadioButton(QStringLiteral("Normal"), this);
    optSubScript = new QRadioButton(QStringLiteral("Subscript"), this);
    optSuperScript = new QRadioButton(QStringLiteral("Superscript"), this);
    optNormal->setChecked(true);

    pnlSample = new QLabel(QStringLiteral("AaBbCcDdEeFf"), this);
    pnlSample->setAlignment(Qt::AlignCenter);
    pnlSample->setFrameShape(QFrame::StyledPanel);
    pnlSample->setFrameShadow(QFrame::Sunken);
    pnlSample->setMinimumHeight(60);
    pnlSample->setAutoFillBackground(true);

    auto *effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto *effectsLayout = new QGridLayout(effects);
    effectsLayout->addWidget(chkBold, 0, 0);
    effectsLayout->addWidget(chkItalic, 1, 0);
    effectsLayout->addWidget(chkStrikeout, 2, 0);
    effectsLayout->addWidget(chkUnderline, 3, 0);
    effectsLayout->addWidget(optNormal, 0, 1);
    effectsLayout->addWidget(optSubScript, 1, 1);
    effectsLayout->addWidget(optSuperScript, 2, 1);

    auto *sizeColumn = new QVBoxLayout;
    sizeColumn->addWidget(new QLabel(QStringLiteral("Size:"), this));
    sizeColumn->addWidget(lstSize);
    sizeColumn->addWidget(new QLabel(QStringLiteral("Color:"), this));
    sizeColumn->addWidget(cpbFontColor);
    auto *right = new QVBoxLayout;
    right->addLayout(faces);
    auto *middle = new QHBoxLayout;
    middle->addLayout(sizeColumn);
    middle->addWidget(effects, 1);
    right->addLayout(middle);
    right->addWidget(pnlSample);
    auto *top = new QHBoxLayout;
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("Installed Fonts:"), this));
    listColumn->addWidget(lstFontList, 1);
    top->addLayout(listColumn);
    top->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(createButtonRow());
    resize(620, 400);

    // A click fills only the first empty face box; when all three are filled, the click changes
    // nothing.
    connect(lstFontList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { fontPicked(item->text()); });
    connect(lstSize, &QListWidget::currentRowChanged, this, &TfrmFont::updateSample);
    for (QCheckBox *box : {chkBold, chkItalic, chkStrikeout, chkUnderline})
        connect(box, &QCheckBox::toggled, this, &TfrmFont::updateSample);
    connect(cpbFontColor, &ColorPickerButton::colorChosen, this, [this] {
        m_colorChosen = true;
        cpbFontColor->setText(QString());
        updateSample();
    });
    connect(cpbFontColor, &ColorPickerButton::defaultChosen, this, [this] {
        m_colorChosen = false;
        cpbFontColor->setText(noColorCaption);
        updateSample();
    });
    updateSample();
}

void TfrmFont::fontPicked(const QString &name)
{
    for (QLineEdit *box : {txtFont1, txtFont2, txtFont3}) {
        if (box->text().isEmpty()) {
            box->setText(name);
            return;
        }
    }
}

FontMarkup::FontOptions TfrmFont::options() const
{
    FontMarkup::FontOptions options;
    // currentRow is -1 when no row is current, and it is clamped to 0, meaning no size.
    options.sizeIndex = std::max(0, lstSize->currentRow());
    options.faces = {txtFont1->text(), txtFont2->text(), txtFont3->text()};
    options.generic = cboFont4->currentText();
    // Without a picked colour, options.color stays empty and BuildFontTags writes no color
    // attribute.
    if (m_colorChosen)
        options.color = cpbFontColor->color();
    options.bold = chkBold->isChecked();
    options.italic = chkItalic->isChecked();
    options.strikeout = chkStrikeout->isChecked();
    options.underline = chkUnderline->isChecked();
    // Subscript wins if checked, then superscript; otherwise the position is normal.
    options.position = optSubScript->isChecked()     ? FontMarkup::TextPosition::Subscript
                       : optSuperScript->isChecked() ? FontMarkup::TextPosition::Superscript
                                                     : FontMarkup::TextPosition::Normal;
    return options;
}

bool TfrmFont::acceptInput()
{
    // The tags are built only here, on acceptance, so openTags and closeTags stay empty until OK
    // succeeds.
    m_tags = FontMarkup::BuildFontTags(options());
    return true;
}

void TfrmFont::updateSample()
{
    QFont font = pnlSample->font();
    // Only the first non-empty face box sets the sample's family. For example, with box 1 empty
    // and box 2 "Arial", the sample shows Arial; with all three empty, it keeps the label's own
    // family.
    for (const QLineEdit *box : {txtFont1, txtFont2, txtFont3}) {
        if (!box->text().isEmpty()) {
            font.setFamily(box->text());
            break;
        }
    }
    // The size row maps through SamplePointSize, e.g. row 3 ("3 (12 pt)") gives 12 points, and row
    // 0 gives 8.
    font.setPointSize(FontMarkup::SamplePointSize(std::max(0, lstSize->currentRow())));
    font.setBold(chkBold->isChecked());
    font.setItalic(chkItalic->isChecked());
    font.setUnderline(chkUnderline->isChecked());
    font.setStrikeOut(chkStrikeout->isChecked());
    pnlSample->setFont(font);
    QPalette palette = pnlSample->palette();
    // The sample is drawn in black until a colour has been picked.
    palette.setColor(QPalette::WindowText, m_colorChosen ? cpbFontColor->color() : QColor(Qt::black));
    pnlSample->setPalette(palette);
}

bool ExecuteFontForm(QByteArray &openTags, QByteArray &closeTags)
{
    // The first lambda leaves the dialog at its defaults; the second copies out the tags that
    // acceptInput built.
    return ExecuteDialog<TfrmFont>([](TfrmFont &) {},
                                   [&](TfrmFont &d) {
                                       openTags = d.openTags();
                                       closeTags = d.closeTags();
                                   });
}
