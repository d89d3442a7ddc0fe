#pragma once
// "Edit Site Map Item": text, address, change frequency and priority of one item of the results tree,
// or frequency and priority of several at once, optionally handed down to every item below.
#include "platform/DialogBase.h"
#include "publishing/sitemap/SiteMapGlobals.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

// The label that stands for a selection of several items; with it the text and address stay as they are.
extern const QString MultipleFilesSelected;

class TfrmSiteMapItemProp : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmSiteMapItemProp(QWidget *parent = nullptr);

    QLabel *lblLinkFileName;
    QLineEdit *editLinkText;
    QLineEdit *editLinkURL;
    QComboBox *cboChangeFreq;
    QDoubleSpinBox *spinPriority;
    QCheckBox *chkApplySubProp;
    QCheckBox *chkApplySubPropDef;

    void fill(const QString &fileLabel, const QString &text, const QString &url, double priority, ChangeFreqType freq);
    bool severalItems() const;
    // The chosen frequency; cfNothing when nothing is chosen.
    ChangeFreqType changeFreq() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A priority goes into the box only when it lies between 0 and 1; otherwise the box keeps its value.
void SetPrioritySpin(QDoubleSpinBox *spin, double priority);
// A spin box for priorities: 0 to 1 in steps of 0.1, one decimal, typed values taken.
QDoubleSpinBox *NewPrioritySpin(QWidget *parent = nullptr);

// Shows the dialog. On OK: Text and URL take the boxes' texts (unless several files were selected),
// Priority and Freq the chosen values, ApplySub and OnlyDefaults the two check boxes. True exactly on OK.
bool EditSiteMapItem(const QString &fileLabel, QString &text, QString &url, bool &onlyDefaults, bool &applySub,
                     double &priority, ChangeFreqType &freq);
