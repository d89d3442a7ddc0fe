#pragma once
// "Tip of the Day": one tip at a time from tips.dat, starting where the last showing stopped.
#include "platform/DialogBase.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmTipOfTheDay : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmTipOfTheDay(QWidget *parent = nullptr);

    QLabel *lblTip;
    QPushButton *btnPrevious;
    QPushButton *btnNext;
    QPushButton *btnClose;
    QCheckBox *chkShowStartup;

    int tipIndex() const { return m_index; }
    const QStringList &tips() const { return m_tips; }
    // Whether the tips should show at start-up, as the user left the check box.
    bool showAtStartup() const;

    void nextTip();
    void previousTip();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showTip(int direction);

    QStringList m_tips;
    int m_index = 0;
    bool m_started = false;
};

// Shows the tips modally when Forced or when the settings ask for them at start-up; afterwards
// the setting follows the box's "Show Tip of the Day at Startup" check box.
void ShowTipOfTheDayForm(bool forced);
