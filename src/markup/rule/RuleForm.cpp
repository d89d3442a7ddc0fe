/*
 * Builds an hr tag from a dialog and previews the rule as a QFrame inside a fixed-height group.
 * The three choice boxes are filled from RuleMarkup's lists. options() collects their texts, and
 * acceptInput turns them into a tag through BuildRuleTag and keeps it for markup(). Every control
 * change calls updateSample, which places pnlSample through RuleSampleGeometry. Colour changes go
 * through updateSampleColor. Pixel mode swaps the width box for a free text field.
 */
#include "markup/rule/RuleForm.h"

#include "platform/ColorPickerButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The index of the chosen item, or -1 when the box holds a typed text of its own.
int chosenIndex(const QComboBox *box)
{
    // Picking "30%" gives index 3. Typing "35%" leaves the current index on an older item whose
    // text differs, so the result is -1. Typing exactly an item's text counts as choosing that
    // item.
    const int index = box->currentIndex();
    return index >= 0 && box->itemText(index) == box->currentText() ? index : -1;
}

QComboBox *choiceBox(QWidget *parent, const QStringList &choices, bool editable)
{
    auto *box = new QComboBox(parent);
    box->setEditable(editable);
    // NoInsert keeps typed texts out of the list, so item indexes keep matching the RuleMarkup
    // lists that RuleSampleGeometry reads.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(choices);
    return box;
}

} // namespace

TfrmRule::TfrmRule(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert Horizontal Rule"));
    setHelpTopic(QStringLiteral("rule.html"));

    cboAlign = choiceBox(this, RuleMarkup::AlignChoices(), false);
    optPercent = new QRadioButton(QStringLiteral("Percent"), this);
    optPixels = new QRadioButton(QStringLiteral("Pixels"), this);
    cboWidth = choiceBox(this, RuleMarkup::WidthChoices(), true);
    txtWidth = new QLineEdit(this);
    txtWidth->hide();
    cboThickness = choiceBox(this, RuleMarkup::ThicknessChoices(), true);
    opt3D = new QRadioButton(QStringLiteral("3D"), this);
    optNone = new QRadioButton(QStringLiteral("None"), this);
    // The two pairs share a parent; each pair is a choice of its own, Percent and 3D at first.
    for (const auto &[first, second] : {std::pair{optPercent, optPixels}, std::pair{opt3D, optNone}}) {
        auto *pair = new QButtonGroup(this);
        pair->addButton(first);
        pair->addButton(second);
        first->setChecked(true);
    }

    auto *colorGroup = new QGroupBox(QStringLiteral("Color (Internet Explorer Only)"), this);
    cpbColor = new ColorPickerButton(colorGroup);
    cpbColor->setMoreColorsText(QStringLiteral("More Colors"));
    chkColor = new QCheckBox(QStringLiteral("Include Color"), colorGroup);
    auto *colorLayout = new QHBoxLayout(colorGroup);
    colorLayout->addWidget(cpbColor);
    colorLayout->addWidget(chkColor);
    colorLayout->addStretch();

    frameExample = new QGroupBox(QStringLiteral("Preview"), this);
    frameExample->setFixedHeight(60);
    pnlSample = new QFrame(frameExample);
    pnlSample->setAutoFillBackground(true);
    // A 100x2 starting rectangle, which updateSample replaces before the dialog is seen.
    pnlSample->setGeometry(10, 30, 100, 2);

    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(optPercent);
    widthRow->addWidget(optPixels);
    widthRow->addWidget(cboWidth, 1);
    widthRow->addWidget(txtWidth, 1);
    auto *shadeRow = new QHBoxLayout;
    shadeRow->addWidget(opt3D);
    shadeRow->addWidget(optNone);
    shadeRow->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Alignment:"), cboAlign);
    fields->addRow(QStringLiteral("Width:"), widthRow);
    fields->addRow(QStringLiteral("Thickness:"), cboThickness);
    fields->addRow(QStringLiteral("Shading:"), shadeRow);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(colorGroup);
    layout->addWidget(frameExample);
    layout->addLayout(createButtonRow());
    // The width is fixed at 420, and the height is whatever the layout asks for.
    resize(420, layout->sizeHint().height());

    for (QComboBox *box : {cboAlign, cboWidth, cboThickness})
        connect(box, &QComboBox::currentTextChanged, this, &TfrmRule::updateSample);
    connect(txtWidth, &QLineEdit::textChanged, this, &TfrmRule::updateSample);
    connect(opt3D, &QRadioButton::toggled, this, &TfrmRule::updateSample);
    // The two buttons form an exclusive pair, so a switch in either direction toggles optPixels.
    // One connection therefore covers both modes.
    connect(optPixels, &QRadioButton::toggled, this, &TfrmRule::modeChanged);
    connect(chkColor, &QCheckBox::toggled, this, &TfrmRule::updateSampleColor);
    // Picking a colour ticks Include Color. If the box was already ticked, toggled does not fire,
    // so the colour is applied here directly.
    connect(cpbColor, &ColorPickerButton::colorChosen, this, [this] {
        chkColor->setChecked(true);
        updateSampleColor();
    });
}

RuleMarkup::RuleOptions TfrmRule::options() const
{
    RuleMarkup::RuleOptions options;
    // Texts are passed, not indexes. In BuildRuleTag an empty text or "(Default)" means no
    // attribute.
    options.align = cboAlign->currentText();
    options.pixels = optPixels->isChecked();
    options.percentWidth = cboWidth->currentText();
    options.pixelWidth = txtWidth->text();
    options.thickness = cboThickness->currentText();
    options.noShade = optNone->isChecked();
    // When Include Color is not ticked, color stays empty and no color attribute is written.
    if (chkColor->isChecked())
        options.color = cpbColor->color();
    return options;
}

void TfrmRule::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    // Each time the dialog is shown, the three boxes go back to their first item, "(Default)", and
    // the preview is redrawn at the dialog's real size.
    for (QComboBox *box : {cboAlign, cboWidth, cboThickness})
        box->setCurrentIndex(0);
    updateSample();
}

bool TfrmRule::acceptInput()
{
    // Always accepts. The tag is kept so ExecuteRuleForm can read it through markup() after OK.
    m_markup = RuleMarkup::BuildRuleTag(options());
    return true;
}

void TfrmRule::modeChanged()
{
    const bool pixels = optPixels->isChecked();
    // On first switching to pixels, the field is seeded with the preview's width, for example
    // "100" for the starting 100-wide panel. Text already in the field is kept.
    if (pixels && txtWidth->text().isEmpty())
        txtWidth->setText(QString::number(pnlSample->width()));
    txtWidth->setVisible(pixels);
    cboWidth->setVisible(!pixels);
    updateSample();
}

void TfrmRule::updateSample()
{
    RuleMarkup::SampleChoices choices;
    choices.alignIndex = cboAlign->currentIndex();
    choices.pixels = optPixels->isChecked();
    choices.widthIndex = chosenIndex(cboWidth);
    choices.pixelWidth = txtWidth->text();
    choices.thicknessIndex = chosenIndex(cboThickness);
    const QRect current = pnlSample->geometry();
    // The present geometry is passed so that a pixel text that does not parse as a whole number
    // keeps the previous width.
    QRect sample = RuleMarkup::RuleSampleGeometry(choices, frameExample->width(), current);
    // Centres the panel vertically and shifts it 6 px down. In the 60-high group, a 2-high sample
    // gets top (60-2)/2+6 = 35.
    sample.moveTop((frameExample->height() - sample.height()) / 2 + 6);
    pnlSample->setGeometry(sample);
    pnlSample->setFrameStyle(opt3D->isChecked() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    pnlSample->setLineWidth(1);
}

void TfrmRule::updateSampleColor()
{
    QPalette palette = pnlSample->palette();
    // Without Include Color, the sample takes the dialog's Button colour.
    palette.setColor(QPalette::Window,
                     chkColor->isChecked() ? cpbColor->color() : this->palette().color(QPalette::Button));
    pnlSample->setPalette(palette);
}

bool ExecuteRuleForm(QByteArray &markup)
{
    // No setup is needed. The tag built in acceptInput is copied out through markup().
    return ExecuteDialog<TfrmRule>([](TfrmRule &) {}, [&](TfrmRule &d) { markup = d.markup(); });
}
