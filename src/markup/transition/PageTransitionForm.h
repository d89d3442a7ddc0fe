#pragma once
// "Page Transition Wizard": an explanation, then the event and duration, then the effect and its
// direction, giving one meta element for the head.
#include "markup/transition/PageTransitionMarkup.h"

#include <QByteArray>
#include <QDialog>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QWidget;

class TfrmPageTrans : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPageTrans(QWidget *parent = nullptr);

    QWidget *pnlFirst;
    QWidget *pnlSecond;
    QWidget *pnlThird;
    QRadioButton *optPageEnter;
    QRadioButton *optPageExit;
    QRadioButton *optSiteEnter;
    QRadioButton *optSiteExit;
    QSpinBox *spinDuration;
    QListWidget *lstTransType;
    QLabel *lblOption;
    std::array<QRadioButton *, 4> optDir;
    QPushButton *btnBack;
    QPushButton *btnNext;
    QPushButton *btnFinish;
    QPushButton *btnCancel;

    int page() const { return m_page; }
    void next() { showPage(m_page + 1); }
    void back() { showPage(m_page - 1); }

    PageTransitionMarkup::TransitionOptions options() const;
    QByteArray markup() const { return PageTransitionMarkup::BuildPageTransition(options()); }

private:
    void showPage(int page);
    void typeChosen();

    QStackedWidget *m_pages;
    int m_page = 1;
};

// On Finish: the meta element for the choices. True exactly on Finish.
bool ExecutePageTransition(QByteArray &markup);
