/*
 * Runs the Frame Designer dialog: a style list, a preview of up to four clickable panels, and the
 * attribute controls of the selected frame, all backed by one FrameDesign in m_design. Picking a
 * style calls ApplyLayout and clicking a panel calls SelectFrame; both redraw the panels and
 * reload the controls from the selected frame. Edits in the controls flow back into the design's
 * selected frame, except while m_updating is set, which the code raises whenever it writes to the
 * controls itself. On OK the design becomes frameset markup through BuildFrameset.
 */
#include "markup/frames/FrameDesForm.h"

#include "markup/frames/FrameMarkup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace FrameDesigner;

// A preview panel that reports its frame tag when left-clicked.
FramePanel::FramePanel(int tag, QWidget *parent) : QFrame(parent), m_tag(tag)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

void FramePanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(m_tag);
    // The base handler still runs for every button, so the press is passed on as usual.
    QFrame::mousePressEvent(event);
}

namespace {

// Fills a size list with the items up to UpTo; 0 leaves it as it is.
void refill(QComboBox *list, int upTo)
{
    // A limit of 0 or less keeps that list's current items.
    if (upTo <= 0)
        return;
    list->clear();
    list->addItems(PercentItems(upTo));
}

} // namespace

TfrmFrameDes::TfrmFrameDes(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Frame Designer"));
    setHelpTopic(QStringLiteral("framedes.html"));

    cboFrameStyle = new QComboBox(this);
    cboFrameStyle->addItems(FrameStyleNames());

    // The preview's client area is 200 x 300 inside a 1-pixel lowered bevel.
    pnlMain = new QFrame(this);
    pnlMain->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlMain->setLineWidth(1);
    // Two pixels more than PreviewSize leave room for the 1-pixel bevel on each side.
    pnlMain->setFixedSize(PreviewSize + QSize(2, 2));
    pnlTop = new FramePanel(TopFrame, pnlMain);
    pnlLeft = new FramePanel(LeftFrame, pnlMain);
    pnlRight = new FramePanel(RightFrame, pnlMain);
    pnlbtm = new FramePanel(BottomFrame, pnlMain);

    cboFrameWidth = new QComboBox(this);
    cboFrameHeight = new QComboBox(this);
    cboFrameScrolling = new QComboBox(this);
    cboFrameScrolling->addItems({QStringLiteral("Auto"), QStringLiteral("Yes"), QStringLiteral("No")});
    chkResize = new QCheckBox(QStringLiteral("Allow Frame Resize"), this);
    chkBorder = new QCheckBox(QStringLiteral("Frame Border"), this);
    spnBorder = new QSpinBox(this);
    // Border widths are limited to 0 to 50.
    spnBorder->setRange(0, 50);
    txtFrameName = new QLineEdit(this);
    txtFrameURL = new QLineEdit(this);

    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(new QLabel(QStringLiteral("Frame Style:"), this));
    styleRow->addWidget(cboFrameStyle, 1);

    auto *preview = new QGroupBox(QStringLiteral("Preview"), this);
    auto *previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(pnlMain, 0, Qt::AlignCenter);

    auto *attributes = new QGroupBox(QStringLiteral("Selected Frame Attributes"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Frame Width:"), cboFrameWidth);
    form->addRow(QStringLiteral("Frame Height:"), cboFrameHeight);
    form->addRow(QStringLiteral("Frame Scrolling:"), cboFrameScrolling);
    auto *borderRow = new QHBoxLayout;
    borderRow->addWidget(chkBorder);
    borderRow->addWidget(spnBorder);
    borderRow->addStretch();
    auto *attributesLayout = new QVBoxLayout(attributes);
    attributesLayout->addLayout(form);
    attributesLayout->addWidget(chkResize);
    attributesLayout->addLayout(borderRow);
    attributesLayout->addWidget(new QLabel(QStringLiteral("Frame Name:"), this));
    attributesLayout->addWidget(txtFrameName);
    attributesLayout->addWidget(new QLabel(QStringLiteral("Source URL: (Webpage to be in frame area)"), this));
    attributesLayout->addWidget(txtFrameURL);
    attributesLayout->addStretch();

    auto *left = new QVBoxLayout;
    left->addLayout(styleRow);
    left->addWidget(preview, 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(attributes, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(createButtonRow());

    for (FramePanel *p : {pnlTop, pnlLeft, pnlRight, pnlbtm})
        connect(p, &FramePanel::clicked, this, &TfrmFrameDes::SelectFrame);
    connect(cboFrameStyle, &QComboBox::currentIndexChanged, this, &TfrmFrameDes::ApplyLayout);
    connect(cboFrameHeight, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { sizeChosen(text, &FrameDesign::BalanceHeights); });
    connect(cboFrameWidth, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { sizeChosen(text, &FrameDesign::BalanceWidths); });
    // The list order Auto, Yes, No is cast straight to Scrolling, so it must match that enum's
    // order; -1 is ignored.
    connect(cboFrameScrolling, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_updating && index >= 0)
            m_design.selected().scrolling = static_cast<Scrolling>(index);
    });
    connect(chkResize, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating)
            m_design.selected().resizable = on;
    });
    // Toggling the border reloads the spin box with the frame's stored width under the guard, so
    // that value is not written back, and enables the box only while the border is on.
    connect(chkBorder, &QCheckBox::toggled, this, [this](bool on) {
        if (m_updating)
            return;
        m_design.selected().border = on;
        QScopedValueRollback<bool> updating(m_updating, true);
        spnBorder->setValue(m_design.selected().borderWidth);
        spnBorder->setEnabled(on);
    });
    // A width is stored only while Frame Border is checked.
    connect(spnBorder, &QSpinBox::valueChanged, this, [this](int width) {
        if (!m_updating && chkBorder->isChecked())
            m_design.selected().borderWidth = width;
    });
    connect(txtFrameName, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_updating)
            m_design.selected().name = text;
    });
    connect(txtFrameURL, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_updating)
            m_design.selected().source = text;
    });

    // addItems already made index 0 current before the connection existed, so setting it again
    // emits nothing; the direct ApplyLayout call lays out the first style.
    cboFrameStyle->setCurrentIndex(0);
    ApplyLayout();
}

FramePanel *TfrmFrameDes::panel(int frame) const
{
    switch (frame) {
    case TopFrame: return pnlTop;
    case LeftFrame: return pnlLeft;
    case RightFrame: return pnlRight;
    case BottomFrame: return pnlbtm;
    }
    return nullptr;
}

void TfrmFrameDes::ApplyLayout()
{
    const int index = cboFrameStyle->currentIndex();
    // -1 means no style is selected; the design is left as it is.
    if (index < 0)
        return;
    m_design.ApplyLayout(index);
    showPanels();
    showSelectedFrame();
}

void TfrmFrameDes::SelectFrame(int frame)
{
    m_design.SelectFrame(frame);
    showSelectedFrame();
}

// Each used frame's panel where the design puts it; the selected one highlighted.
void TfrmFrameDes::showPanels()
{
    // Panel positions are offset by pnlMain's frame width, so the design's rectangles land inside
    // the bevel.
    const QPoint client(pnlMain->frameWidth(), pnlMain->frameWidth());
    for (int frame = TopFrame; frame <= BottomFrame; ++frame) {
        FramePanel *p = panel(frame);
        // Frames the chosen style does not use are hidden and not moved.
        const bool used = m_design.frame(frame).visible;
        p->setVisible(used);
        if (used)
            p->setGeometry(m_design.previewRect(frame).translated(client));
        QPalette colours = p->palette();
        // The selected panel takes the highlight colour, every other one the button colour.
        colours.setColor(QPalette::Window,
                         palette().color(frame == m_design.selectedFrame() ? QPalette::Highlight : QPalette::Button));
        p->setPalette(colours);
    }
}

void TfrmFrameDes::showSelectedFrame()
{
    // The panels are redrawn first so the highlight follows the new selection.
    showPanels();
    const TFrameInfo &frame = m_design.frame(m_design.selectedFrame());
    const SizeChoices choices = m_design.sizeChoices();
    // Every control write below happens with m_updating set, so the change signals do not write
    // back into the design; the rollback clears the flag on return.
    QScopedValueRollback<bool> updating(m_updating, true);
    cboFrameWidth->setEnabled(choices.widthEnabled);
    cboFrameHeight->setEnabled(choices.heightEnabled);
    cboFrameScrolling->setEnabled(true);
    chkBorder->setEnabled(true);
    chkResize->setEnabled(true);
    cboFrameScrolling->setCurrentIndex(static_cast<int>(frame.scrolling));
    chkBorder->setChecked(frame.border);
    spnBorder->setValue(frame.borderWidth);
    spnBorder->setEnabled(frame.border);
    chkResize->setChecked(frame.resizable);
    txtFrameName->setText(frame.name);
    txtFrameURL->setText(frame.source);
    // The lists are refilled only when the design gives a limit; the frame's stored sizes are then
    // looked up as item text, and a size not in the list gives -1, which leaves nothing selected.
    refill(cboFrameHeight, choices.heightUpTo);
    refill(cboFrameWidth, choices.widthUpTo);
    cboFrameWidth->setCurrentIndex(cboFrameWidth->findText(PercentItem(frame.width)));
    cboFrameHeight->setCurrentIndex(cboFrameHeight->findText(PercentItem(frame.height)));
}

// A size chosen in a list: the frames are balanced around it and the preview follows. Filling the
// lists, and items that do not read as a size, change nothing.
void TfrmFrameDes::sizeChosen(const QString &text, void (FrameDesign::*balance)(int))
{
    const int percent = PercentOfItem(text);
    if (m_updating || percent < 0)
        return;
    (m_design.*balance)(percent);
    // Only the panels are redrawn; the lists keep the chosen item.
    showPanels();
}

bool TfrmFrameDes::acceptInput()
{
    // The markup is built from the design when OK is pressed; returning true always accepts.
    m_markup = BuildFrameset(m_design);
    return true;
}

bool ExecuteFrameDesigner(QByteArray &markup)
{
    // Nothing to set up before the dialog runs; on OK the built markup is copied out.
    return ExecuteDialog<TfrmFrameDes>([](TfrmFrameDes &) {}, [&](TfrmFrameDes &d) { markup = d.markup(); });
}
