/*
 * Runs a three-page wizard for a page transition: an explanation, then the event and duration,
 * then the effect type and its direction. The pages sit in one stack that showPage switches,
 * tracking the 1-based page in m_page and enabling Back, Next and Finish to match. typeChosen
 * rebuilds the direction column whenever the list row changes. options() reads every control into
 * TransitionOptions, and markup() turns that into the meta element that ExecutePageTransition
 * hands back.
 */
#include "markup/transition/PageTransitionForm.h"

#include "platform/DialogBase.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Gives a word-wrapped label, so long explanations break inside the panel instead of widening it.
QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmPageTrans::TfrmPageTrans(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Page Transition Wizard"));
    m_pages = new QStackedWidget(this);

    pnlFirst = new QWidget(m_pages);
    auto *first = new QVBoxLayout(pnlFirst);
    // Each string becomes its own wrapped label, stacked top to bottom; the stretch after them
    // keeps them at the top of the panel.
    for (const char *text :
         {"Page transitions may only work in Internet Explorer; other browsers may ignore the tag.",
          "Page transitions are movie-like effects shown when the user comes to the page or leaves it. "
          "They are placed in the head of the document.",
          "They give visual effects to the whole window as a page is loaded or left.",
          "Internet Explorer does not apply page transitions to the pages of a frameset."})
        first->addWidget(wrappedLabel(QString::fromUtf8(text), pnlFirst));
    first->addStretch();

    pnlSecond = new QWidget(m_pages);
    optPageEnter = new QRadioButton(QStringLiteral("Page-Enter"), pnlSecond);
    optPageExit = new QRadioButton(QStringLiteral("Page-Exit"), pnlSecond);
    optSiteEnter = new QRadioButton(QStringLiteral("Site-Enter"), pnlSecond);
    optSiteExit = new QRadioButton(QStringLiteral("Site-Exit"), pnlSecond);
    // Page-Enter starts checked to match the default event of TransitionOptions; the four buttons
    // share pnlSecond as parent, so Qt's auto-exclusive radio behaviour keeps one of them checked.
    optPageEnter->setChecked(true);
    spinDuration = new QSpinBox(pnlSecond);
    // The range and start value mirror the 0 to 30 seconds and the 2-second default that
    // TransitionOptions documents.
    spinDuration->setRange(0, 30);
    spinDuration->setValue(2);
    auto *second = new QVBoxLayout(pnlSecond);
    second->addWidget(new QLabel(QStringLiteral("Event to Apply Transition Effect to:"), pnlSecond));
    for (QRadioButton *event : {optPageEnter, optPageExit, optSiteEnter, optSiteExit})
        second->addWidget(event);
    second->addWidget(new QLabel(QStringLiteral("Duration of the transition (0 to 30 seconds):"), pnlSecond));
    auto *durationRow = new QHBoxLayout;
    durationRow->addWidget(spinDuration);
    durationRow->addWidget(new QLabel(QStringLiteral("Seconds"), pnlSecond));
    durationRow->addStretch();
    second->addLayout(durationRow);
    second->addWidget(wrappedLabel(QStringLiteral("Typical transition times are 2 or 3 seconds. Transition times "
                                                  "longer than this may make the page appear too slow."),
                                   pnlSecond));
    second->addStretch();

    pnlThird = new QWidget(m_pages);
    lstTransType = new QListWidget(pnlThird);
    // List rows follow TransitionTypes() in order, so a row number doubles as the typeIndex that
    // BuildPageTransition looks up.
    for (const PageTransitionMarkup::TransitionType &type : PageTransitionMarkup::TransitionTypes())
        lstTransType->addItem(type.name);
    lblOption = new QLabel(pnlThird);
    auto *directions = new QButtonGroup(this);
    auto *directionColumn = new QVBoxLayout;
    directionColumn->addWidget(lblOption);
    // All four direction buttons are made up front, hidden, and put in one exclusive group;
    // typeChosen later shows and captions as many of them as the chosen type has.
    for (QRadioButton *&button : optDir) {
        button = new QRadioButton(pnlThird);
        button->hide();
        directions->addButton(button);
        directionColumn->addWidget(button);
    }
    directionColumn->addStretch();
    auto *third = new QVBoxLayout(pnlThird);
    third->addWidget(new QLabel(QStringLiteral("Transition Type:"), pnlThird));
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(lstTransType, 1);
    typeRow->addLayout(directionColumn, 1);
    third->addLayout(typeRow);

    for (QWidget *panel : {pnlFirst, pnlSecond, pnlThird})
        m_pages->addWidget(panel);

    btnBack = new QPushButton(QStringLiteral("&Back"), this);
    btnNext = new QPushButton(QStringLiteral("&Next"), this);
    btnFinish = new QPushButton(QStringLiteral("&Finish"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {btnBack, btnNext, btnFinish, btnCancel})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    resize(480, 340);

    connect(lstTransType, &QListWidget::currentRowChanged, this, &TfrmPageTrans::typeChosen);
    connect(btnBack, &QPushButton::clicked, this, &TfrmPageTrans::back);
    connect(btnNext, &QPushButton::clicked, this, &TfrmPageTrans::next);
    connect(btnFinish, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // typeChosen is also called directly, so the direction column is set up even if selecting row
    // 0 raises no row-change signal.
    lstTransType->setCurrentRow(0);
    typeChosen();
    showPage(1);
}

void TfrmPageTrans::showPage(int page)
{
    // Pages are numbered 1 to 3 while the stack is indexed from 0; next() on the last page or
    // back() on the first is clamped, so those calls just show the same page again.
    m_page = std::clamp(page, 1, 3);
    m_pages->setCurrentIndex(m_page - 1);
    // Back works from page 2, Next up to page 2, Finish only on page 3; the default button, which
    // Enter presses, is Next before the last page and Finish on it.
    btnBack->setEnabled(m_page > 1);
    btnNext->setEnabled(m_page < 3);
    btnFinish->setEnabled(m_page == 3);
    (m_page < 3 ? btnNext : btnFinish)->setDefault(true);
}

void TfrmPageTrans::typeChosen()
{
    // currentRow() is -1 when nothing is selected; treating that as row 0 (Blend) keeps the at()
    // lookup in range.
    const int row = std::max(lstTransType->currentRow(), 0);
    const PageTransitionMarkup::TransitionType &type = PageTransitionMarkup::TransitionTypes().at(row);
    lblOption->setText(type.directions.empty() ? QStringLiteral("No Additional Options")
                                               : QStringLiteral("Direction:"));
    // Example: choosing Box, with two directions, shows buttons 0 and 1 captioned In and Out and
    // hides buttons 2 and 3.
    for (size_t i = 0; i < optDir.size(); ++i) {
        const bool shown = i < type.directions.size();
        optDir[i]->setVisible(shown);
        if (shown)
            optDir[i]->setText(type.directions[i].caption);
    }
    // Checking the first direction on each type change keeps a direction set for types that have
    // one; for a type without directions the old hidden check stays, and BuildPageTransition does
    // not read directionIndex for it.
    if (!type.directions.empty())
        optDir[0]->setChecked(true);
}

PageTransitionMarkup::TransitionOptions TfrmPageTrans::options() const
{
    PageTransitionMarkup::TransitionOptions options;
    // The event text comes from the checked button's caption, which matches the Events() spelling;
    // if none is checked, the default Page-Enter stays.
    const QRadioButton *events[] = {optPageEnter, optPageExit, optSiteEnter, optSiteExit};
    for (const QRadioButton *event : events)
        if (event->isChecked())
            options.event = event->text();
    options.duration = spinDuration->value();
    options.typeIndex = std::max(lstTransType->currentRow(), 0);
    // The first checked direction button gives directionIndex; with none checked it stays 0.
    for (size_t i = 0; i < optDir.size(); ++i)
        if (optDir[i]->isChecked()) {
            options.directionIndex = int(i);
            break;
        }
    return options;
}

bool ExecutePageTransition(QByteArray &markup)
{
    // The first callback does no set-up; the second copies the markup built from the dialog's
    // current choices into the caller's array.
    return ExecuteDialog<TfrmPageTrans>([](TfrmPageTrans &) {}, [&](TfrmPageTrans &d) { markup = d.markup(); });
}
