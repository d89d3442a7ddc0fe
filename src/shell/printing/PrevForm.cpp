/*
 * Runs a print preview dialog around a QPrintPreviewWidget, whose paint requests are drawn by
 * TPreviewPrinter. The zoom combo box holds the zoom choice: the fit buttons and page-mode buttons
 * set its text, and zoomChanged applies it to the view and keeps the buttons' checked states in
 * step. updateLabels refreshes the page and zoom labels and enables the navigation buttons after
 * every page or zoom change. An event filter on the preview's inner graphics view provides the
 * zoom tool, and button status tips are shown in the hint label.
 */
#include "shell/printing/PrevForm.h"

#include "shell/printing/PrevPrinter.h"

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString fitToPage = QStringLiteral("Fit To Page");
const QString fitToWidth = QStringLiteral("Fit To Width");
const QString custom = QStringLiteral("Custom");
const QString pageViewHint = QStringLiteral(
    "Page View.  With Zoom Tool, left or right click to zoom in/out.  Click & drag with Hand Tool to pan.");

// One press of the zoom tool zooms by this factor.
constexpr double zoomStep = 1.5;

} // namespace

// The first three entries are not percentages, so PreviewZoomPercent returns 0 for them.
QStringList PreviewZoomChoices()
{
    return {fitToPage,
            fitToWidth,
            custom,
            QStringLiteral("25%"),
            QStringLiteral("50%"),
            QStringLiteral("75%"),
            QStringLiteral("100%"),
            QStringLiteral("125%"),
            QStringLiteral("150%"),
            QStringLiteral("200%"),
            QStringLiteral("300%"),
            QStringLiteral("400%")};
}

// "150%" gives 1.5; "Fit To Page" and "abc%" both give 0, which callers treat as no zoom to apply.
double PreviewZoomPercent(const QString &choice)
{
    if (!choice.endsWith(QLatin1Char('%')))
        return 0;
    bool ok = false;
    const int percent = choice.chopped(1).toInt(&ok);
    return ok ? percent / 100.0 : 0;
}

QToolButton *TPreviewForm::addButton(const QString &text, const QString &hint, bool checkable)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

TPreviewForm::TPreviewForm(TPreviewPrinter &printer, QWidget *parent) : QDialog(parent), m_printer(printer)
{
    setWindowTitle(QStringLiteral("Preview Form"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    GridBut = addButton(QStringLiteral("Grid"), QStringLiteral("Turns Grid On/Off"), true);
    ZoomCursorBut = addButton(QStringLiteral("Zoom"), QStringLiteral("Selects the Zoom Tool to zoom in or out"), true);
    HandCursorBut = addButton(QStringLiteral("Hand"), QStringLiteral("Selects the Hand Tool to pan across the Page"),
                              true);
    OnePageBut = addButton(QStringLiteral("&1"), QStringLiteral("Display One page at a time"), true);
    TwoPageBut = addButton(QStringLiteral("&2"), QStringLiteral("Display Two pages side by side"), true);
    FitPageBut = addButton(QStringLiteral("Page"), QStringLiteral("Fit to Page"), true);
    FitWidthBut = addButton(QStringLiteral("Width"), QStringLiteral("Fit to Width"), true);
    PrintBut = addButton(QStringLiteral("&Print..."), QStringLiteral("Print the Current Document"));
    NextPageBut = addButton(QStringLiteral("&Next"), QStringLiteral("Advance to Next Page in Document"));
    PrevPageBut = addButton(QStringLiteral("Pre&v"), QStringLiteral("Move to Previous Page in Document"));
    CloseBut = addButton(QStringLiteral("&Close"), QStringLiteral("Close the Print Preview window"));
    FirstPageSpeed = addButton(QStringLiteral("|<"), QStringLiteral("Go to First Page in Document"));
    PrevPageSpeed = addButton(QStringLiteral("<"), QStringLiteral("Move to Previous Page in Document"));
    NextPageSpeed = addButton(QStringLiteral(">"), QStringLiteral("Advance to Next Page in Document"));
    LastPageSpeed = addButton(QStringLiteral(">|"), QStringLiteral("Go to Last Page in Document"));
    // The groups are exclusive, so exactly one tool and one page mode stay checked.
    auto *tools = new QButtonGroup(this);
    tools->addButton(ZoomCursorBut);
    tools->addButton(HandCursorBut);
    auto *pages = new QButtonGroup(this);
    pages->addButton(OnePageBut);
    pages->addButton(TwoPageBut);
    ZoomCursorBut->setChecked(true);
    OnePageBut->setChecked(true);
    PrevPageBut->setEnabled(false);

    ZoomBox = new QComboBox(this);
    ZoomBox->addItems(PreviewZoomChoices());
    CurPageLabel = new QLabel(this);
    CurPageLabel->setToolTip(QStringLiteral("Displays the Current Page of the Document"));
    ZoomLabel = new QLabel(this);
    ZoomLabel->setToolTip(QStringLiteral("Displays the Current Zoom Level (100% = normal)"));
    HintLabel = new QLabel(this);

    PreviewView = new QPrintPreviewWidget(&m_printer.Printer(), this);
    PreviewView->setToolTip(pageViewHint);
    // If the inner graphics view is not found, tool switching and click zooming do nothing.
    m_view = PreviewView->findChild<QGraphicsView *>();
    if (m_view)
        m_view->viewport()->installEventFilter(this);

    auto *top = new QHBoxLayout;
    for (QWidget *w :
         std::initializer_list<QWidget *>{GridBut, ZoomCursorBut, HandCursorBut, OnePageBut, TwoPageBut, FitPageBut,
                                          FitWidthBut, ZoomBox, PrintBut, PrevPageBut, NextPageBut, CloseBut})
        top->addWidget(w);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CurPageLabel);
    bottom->addSpacing(12);
    bottom->addWidget(ZoomLabel);
    bottom->addSpacing(12);
    for (QWidget *w : {FirstPageSpeed, PrevPageSpeed, NextPageSpeed, LastPageSpeed})
        bottom->addWidget(w);
    bottom->addSpacing(12);
    bottom->addWidget(HintLabel, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PreviewView, 1);
    layout->addLayout(bottom);

    connect(PreviewView, &QPrintPreviewWidget::paintRequested, this, &TPreviewForm::paintPages);
    connect(PreviewView, &QPrintPreviewWidget::previewChanged, this, &TPreviewForm::updateLabels);
    connect(ZoomBox, &QComboBox::currentIndexChanged, this, &TPreviewForm::zoomChanged);
    // Toggling the grid re-renders, because paintPages reads the Grid button's state.
    connect(GridBut, &QToolButton::toggled, PreviewView, &QPrintPreviewWidget::updatePreview);
    connect(tools, &QButtonGroup::buttonClicked, this, &TPreviewForm::toolChanged);
    // zoomChanged is called directly because setCurrentText emits nothing when Fit To Page is
    // already chosen.
    connect(OnePageBut, &QToolButton::clicked, this, [this] {
        PreviewView->setSinglePageViewMode();
        ZoomBox->setCurrentText(fitToPage);
        zoomChanged();
    });
    connect(TwoPageBut, &QToolButton::clicked, this, [this] {
        PreviewView->setFacingPagesViewMode();
        ZoomBox->setCurrentText(fitToPage);
        zoomChanged();
    });
    connect(FitPageBut, &QToolButton::clicked, this, [this] { ZoomBox->setCurrentText(fitToPage); });
    connect(FitWidthBut, &QToolButton::clicked, this, [this] { ZoomBox->setCurrentText(fitToWidth); });
    connect(PrintBut, &QToolButton::clicked, this, [this] { m_printer.PrintWithDialog(this); });
    connect(CloseBut, &QToolButton::clicked, this, &QDialog::reject);
    for (QToolButton *next : {NextPageBut, NextPageSpeed})
        connect(next, &QToolButton::clicked, this, [this] { GoToPage(CurrentPage() + 1); });
    for (QToolButton *previous : {PrevPageBut, PrevPageSpeed})
        connect(previous, &QToolButton::clicked, this, [this] { GoToPage(CurrentPage() - 1); });
    connect(FirstPageSpeed, &QToolButton::clicked, this, [this] { GoToPage(1); });
    connect(LastPageSpeed, &QToolButton::clicked, this, [this] { GoToPage(PageCount()); });

    // The printer's start options.
    GridBut->setChecked(m_printer.ShowGrid);
    // zoTwoPages only switches the page mode; the zoom stays at the first choice, Fit To Page.
    if (m_printer.ZoomOption == TZoomOption::zoFitToWidth) {
        ZoomBox->setCurrentText(fitToWidth);
    } else if (m_printer.ZoomOption == TZoomOption::zoTwoPages) {
        TwoPageBut->setChecked(true);
        PreviewView->setFacingPagesViewMode();
    }
    // Both are called directly because the combo box emits no change for its initial index.
    toolChanged();
    zoomChanged();
    resize(900, 700);
}

int TPreviewForm::CurrentPage() const
{
    return PreviewView->currentPage();
}

int TPreviewForm::PageCount() const
{
    return PreviewView->pageCount();
}

double TPreviewForm::ZoomFactor() const
{
    return PreviewView->zoomFactor();
}

void TPreviewForm::GoToPage(int page)
{
    // The page is clamped into range: 0 becomes 1, a page past the end becomes the last one, and
    // with no pages it becomes 1.
    PreviewView->setCurrentPage(std::clamp(page, 1, std::max(1, PageCount())));
    updateLabels();
}

void TPreviewForm::paintPages(QPrinter *printer)
{
    // Renders the printer's pages from index 0 to its last index, with the grid if the Grid button
    // is checked.
    m_printer.RenderPages(*printer, 0, m_printer.PageCount() - 1, 1, GridBut->isChecked());
}

void TPreviewForm::zoomChanged()
{
    const QString choice = ZoomBox->currentText();
    FitPageBut->setChecked(choice == fitToPage);
    FitWidthBut->setChecked(choice == fitToWidth);
    // Two pages show only when the whole page fits.
    if (choice != fitToPage && TwoPageBut->isChecked()) {
        OnePageBut->setChecked(true);
        PreviewView->setSinglePageViewMode();
    }
    if (choice == fitToPage)
        PreviewView->fitInView();
    else if (choice == fitToWidth)
        PreviewView->fitToWidth();
    else if (const double percent = PreviewZoomPercent(choice); percent > 0)
        PreviewView->setZoomFactor(percent);
    updateLabels();
}

void TPreviewForm::toolChanged()
{
    if (!m_view)
        return;
    const bool hand = HandCursorBut->isChecked();
    m_view->setDragMode(hand ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
    m_view->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::CrossCursor);
}

void TPreviewForm::updateLabels()
{
    CurPageLabel->setText(QStringLiteral("Page %1 of %2").arg(CurrentPage()).arg(PageCount()));
    // A factor of 1.5 shows as "150%".
    ZoomLabel->setText(QLocale().toString(qRound(ZoomFactor() * 100)) + QLatin1Char('%'));
    const bool later = CurrentPage() < PageCount();
    const bool earlier = CurrentPage() > 1;
    for (QToolButton *next : {NextPageBut, NextPageSpeed, LastPageSpeed})
        next->setEnabled(later);
    for (QToolButton *previous : {PrevPageBut, PrevPageSpeed, FirstPageSpeed})
        previous->setEnabled(earlier);
}

bool TPreviewForm::event(QEvent *event)
{
    // Status tips go to the hint label, and returning true stops further handling of the event.
    if (event->type() == QEvent::StatusTip) {
        HintLabel->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

bool TPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    // The zoom tool: left press zooms in, right press out, keeping the clicked point in the middle.
    if (m_view && watched == m_view->viewport() && event->type() == QEvent::MouseButtonPress
        && ZoomCursorBut->isChecked()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
            return false;
        // The click is mapped to scene coordinates before zooming, so the same point can be
        // centered afterwards.
        const QPointF clicked = m_view->mapToScene(mouse->position().toPoint());
        // At 100%, a left click gives 150% and a right click gives about 67%.
        const double factor = mouse->button() == Qt::LeftButton ? ZoomFactor() * zoomStep : ZoomFactor() / zoomStep;
        {
            // The blocker stops the change to Custom from triggering zoomChanged; the explicit
            // call that follows leaves two-page mode and unchecks the fit buttons without applying
            // any zoom.
            const QSignalBlocker block(ZoomBox);
            ZoomBox->setCurrentText(custom);
        }
        zoomChanged();
        PreviewView->setZoomFactor(factor);
        m_view->centerOn(clicked);
        updateLabels();
        // Returning true consumes the press, so the view does not also handle it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPreviewPrinter::Preview(QWidget *parent)
{
    // The form is modal and lives on the stack for the duration of exec.
    TPreviewForm form(*this, parent);
    form.exec();
}
