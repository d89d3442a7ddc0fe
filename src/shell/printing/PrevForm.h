#pragma once
// The print preview window: the laid-out pages one or two at a time, zoom and hand tools, the zoom
// choices, page navigation and printing.
#include <QDialog>

class QComboBox;
class QGraphicsView;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;
class TPreviewPrinter;

class TPreviewForm : public QDialog
{
    Q_OBJECT
public:
    TPreviewForm(TPreviewPrinter &printer, QWidget *parent = nullptr);

    QToolButton *GridBut, *ZoomCursorBut, *HandCursorBut, *OnePageBut, *TwoPageBut, *FitPageBut, *FitWidthBut;
    QToolButton *PrintBut, *NextPageBut, *PrevPageBut, *CloseBut;
    QToolButton *FirstPageSpeed, *PrevPageSpeed, *NextPageSpeed, *LastPageSpeed;
    QComboBox *ZoomBox;
    QLabel *CurPageLabel, *ZoomLabel, *HintLabel;
    QPrintPreviewWidget *PreviewView;

    // The page shown first (from 1) and the number of pages the preview holds.
    int CurrentPage() const;
    int PageCount() const;
    void GoToPage(int page);
    // The zoom factor shown (1.0 = 100 %).
    double ZoomFactor() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zoomChanged();
    void toolChanged();
    void updateLabels();
    void paintPages(QPrinter *printer);
    QToolButton *addButton(const QString &text, const QString &hint, bool checkable = false);

    TPreviewPrinter &m_printer;
    QGraphicsView *m_view = nullptr;
};

// The zoom choices of the preview's combo box, in their order.
QStringList PreviewZoomChoices();
// The factor of a percentage choice ("25%" is 0.25); 0 for the other choices.
double PreviewZoomPercent(const QString &choice);
