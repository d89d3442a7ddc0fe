/*
 * A modal dialog that shows one line of tips.dat at a time on a gradient page, with Previous and
 * Next wrapping through the list. The index stored in the INI file is used once, on the first
 * show. Each step moves m_index with TipRules::Step and then skips blank lines in the same
 * direction. On closing, done stores the index after the shown one, and ShowTipOfTheDayForm copies
 * the check box back into the settings.
 */
#include "shell/help/TipOfTheDayForm.h"

#include "common/IniUnit.h"
#include "documents/EditorSettings.h"
#include "platform/AppPaths.h"
#include "shell/help/TipRules.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("General");
const QString kKey = QStringLiteral("TipOfTheDayNum");

// The tip page: sky blue fading to white.
class GradientPage : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(0x87, 0xCE, 0xEB));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(rect(), gradient);
    }
};

} // namespace

// The tips load before any widget exists. A missing or unreadable file already yields the single
// missing-file text here, so the list is never empty.
TfrmTipOfTheDay::TfrmTipOfTheDay(QWidget *parent)
    : DialogBase(parent), m_tips(TipRules::LoadTips(Globals().ProgramFolder + QStringLiteral("tips.dat")))
{
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setF1Help(false);

    auto *page = new GradientPage;
    lblTip = new QLabel(page);
    lblTip->setWordWrap(true);
    lblTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTip->setTextFormat(Qt::PlainText);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(16, 16, 16, 16);
    pageLayout->addWidget(lblTip);
    auto *pages = new QTabWidget(this);
    pages->addTab(page, QStringLiteral("Tip of the Day"));

    btnPrevious = new QPushButton(QStringLiteral("Previous"), this);
    btnPrevious->setAutoDefault(false);
    btnNext = new QPushButton(QStringLiteral("Next"), this);
    btnNext->setAutoDefault(false);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    // Only Close is the default button and the others have auto-default off, so Enter closes the
    // dialog instead of stepping through tips.
    btnClose->setDefault(true);
    chkShowStartup = new QCheckBox(QStringLiteral("Show Tip of the Day at Startup"), this);
    // The box shows the setting as it stands: Help > Tip of the Day on a program that no longer
    // shows the tips at start leaves it so unless the user ticks the box.
    chkShowStartup->setChecked(!Settings || Settings->ShowTipOfTheDay);
    connect(btnPrevious, &QPushButton::clicked, this, &TfrmTipOfTheDay::previousTip);
    connect(btnNext, &QPushButton::clicked, this, &TfrmTipOfTheDay::nextTip);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkShowStartup);
    buttons->addStretch(1);
    buttons->addWidget(btnPrevious);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    setFixedSize(560, 250);
}

bool TfrmTipOfTheDay::showAtStartup() const
{
    return chkShowStartup->isChecked();
}

void TfrmTipOfTheDay::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    // showEvent runs again whenever the dialog is shown anew. The guard keeps the stored start
    // index from overriding a position the user reached by browsing.
    if (m_started)
        return;
    m_started = true;
    // An out-of-range stored index, e.g. 40 with 30 lines, starts at 0. showTip(+1) then moves
    // forward past any blank lines.
    m_index = TipRules::StartIndex(Ini_Unit::IniReadInteger(Globals().IniPath, kSection, kKey, 0), int(m_tips.size()));
    showTip(+1);
}

void TfrmTipOfTheDay::showTip(int direction)
{
    // Storing the index actually shown, not the one requested, makes the next step start from the
    // tip on screen.
    m_index = TipRules::ShownIndex(m_tips, m_index, direction);
    lblTip->setText(m_tips.value(m_index));
}

void TfrmTipOfTheDay::nextTip()
{
    // Step wraps, so Next on the last line goes to 0.
    m_index = TipRules::Step(m_index, +1, int(m_tips.size()));
    showTip(+1);
}

void TfrmTipOfTheDay::previousTip()
{
    m_index = TipRules::Step(m_index, -1, int(m_tips.size()));
    showTip(-1);
}

// Both accept and reject pass through done, so the position is saved whether the user pressed
// Close or Escape.
void TfrmTipOfTheDay::done(int result)
{
    // The next showing starts with the tip after this one.
    Ini_Unit::IniWriteInteger(Globals().IniPath, kSection, kKey, TipRules::Step(m_index, +1, int(m_tips.size())));
    DialogBase::done(result);
}

void ShowTipOfTheDayForm(bool forced)
{
    // When Settings is absent, an unforced call shows nothing.
    if (!forced && !(Settings && Settings->ShowTipOfTheDay))
        return;
    TfrmTipOfTheDay tips(ApplicationOwner());
    tips.exec();
    // The check box's state is saved whichever way the dialog closed.
    if (Settings)
        Settings->ShowTipOfTheDay = tips.showAtStartup();
}
