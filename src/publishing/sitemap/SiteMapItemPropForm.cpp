/*
 * Builds and runs the "Edit Site Map Item" dialog. The constructor lays out a file label, two edit
 * boxes, a frequency list, a priority spin box and two check boxes. fill loads values into it.
 * severalItems recognises a selection by the label equalling MultipleFilesSelected, which decides
 * whether text and address are editable and read back. EditSiteMapItem hands ExecuteDialog one
 * callback that fills the dialog and one that copies its values out.
 */
#include "publishing/sitemap/SiteMapItemPropForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

const QString MultipleFilesSelected = QStringLiteral("Multiple Files Selected");

QDoubleSpinBox *NewPrioritySpin(QWidget *parent)
{
    auto *spin = new QDoubleSpinBox(parent);
    // The box allows 0 to 1 with one decimal, so a priority such as 0.25 shows and reads back
    // rounded to one place.
    spin->setRange(0.0, 1.0);
    spin->setSingleStep(0.1);
    spin->setDecimals(1);
    spin->setKeyboardTracking(true);
    return spin;
}

void SetPrioritySpin(QDoubleSpinBox *spin, double priority)
{
    // NaN and values outside 0 to 1 are refused rather than clamped, so the box keeps what it held
    // (0 for a new box).
    if (std::isfinite(priority) && priority >= 0.0 && priority <= 1.0)
        spin->setValue(priority);
}

TfrmSiteMapItemProp::TfrmSiteMapItemProp(QWidget *parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmSiteMapItemProp"));
    setWindowTitle(QStringLiteral("Edit Site Map Item"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *group = new QGroupBox(QStringLiteral(" Selected Link Properties "), this);
    auto *form = new QFormLayout(group);
    lblLinkFileName = new QLabel(group);
    lblLinkFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblLinkFileName->setWordWrap(true);
    lblLinkFileName->setMinimumWidth(380);
    editLinkText = new QLineEdit(group);
    editLinkURL = new QLineEdit(group);
    cboChangeFreq = new QComboBox(group);
    // The list is filled in ChangeFreqType order, which lets an index stand for an ordinal in fill
    // and changeFreq.
    cboChangeFreq->addItems(SiteMapGlobals::ChangeFreqChoices());
    spinPriority = NewPrioritySpin(group);
    form->addRow(QStringLiteral("File:"), lblLinkFileName);
    form->addRow(QStringLiteral("Link &Text:"), editLinkText);
    form->addRow(QStringLiteral("Link &URL:"), editLinkURL);
    form->addRow(QStringLiteral("&Change Frequency:"), cboChangeFreq);
    form->addRow(QStringLiteral("&Priority:"), spinPriority);
    chkApplySubProp = new QCheckBox(QStringLiteral("&Apply Frequency and Priority to all subitems of this item also"),
                                    group);
    chkApplySubPropDef = new QCheckBox(
        QStringLiteral("Change &Frequency and Priority for all subitems only if they are currently set at the default"),
        group);
    // This box starts disabled and follows the first box through the toggled connection below.
    chkApplySubPropDef->setEnabled(false);
    form->addRow(chkApplySubProp);
    form->addRow(chkApplySubPropDef);
    connect(chkApplySubProp, &QCheckBox::toggled, chkApplySubPropDef, &QWidget::setEnabled);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(createButtonRow(HelpButton::None));
    // The filter sends key presses in the text box to eventFilter.
    editLinkText->installEventFilter(this);
}

void TfrmSiteMapItemProp::fill(const QString &fileLabel, const QString &text, const QString &url, double priority,
                               ChangeFreqType freq)
{
    lblLinkFileName->setText(fileLabel);
    editLinkText->setText(text);
    editLinkURL->setText(url);
    // An ordinal past the list's end selects nothing (-1), which changeFreq reads back as
    // cfNothing.
    cboChangeFreq->setCurrentIndex(int(freq) < cboChangeFreq->count() ? int(freq) : -1);
    SetPrioritySpin(spinPriority, priority);
    // With the marker label both boxes are disabled, and on OK they are not read back.
    editLinkText->setEnabled(!severalItems());
    editLinkURL->setEnabled(!severalItems());
}

bool TfrmSiteMapItemProp::severalItems() const
{
    // A selection is recognised only by the label text, so callers must pass exactly
    // MultipleFilesSelected.
    return lblLinkFileName->text() == MultipleFilesSelected;
}

ChangeFreqType TfrmSiteMapItemProp::changeFreq() const
{
    const int index = cboChangeFreq->currentIndex();
    // An index of -1 means nothing is chosen and maps to cfNothing.
    return index < 0 ? cfNothing : ChangeFreqType(index);
}

// Enter in the text box moves on to the address (Enter there is OK, as the default button).
bool TfrmSiteMapItemProp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editLinkText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Enter is the keypad key and Key_Return the main one; both move focus.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editLinkURL->setFocus();
            // Returning true swallows the key, so the default button is not triggered from the
            // text box.
            return true;
        }
    }
    // All other events and watched objects go through the base filter unchanged.
    return DialogBase::eventFilter(watched, event);
}

bool EditSiteMapItem(const QString &fileLabel, QString &text, QString &url, bool &onlyDefaults, bool &applySub,
                     double &priority, ChangeFreqType &freq)
{
    return ExecuteDialog<TfrmSiteMapItemProp>(
        [&](TfrmSiteMapItemProp &d) { d.fill(fileLabel, text, url, priority, freq); },
        [&](TfrmSiteMapItemProp &d) {
            // In selection mode, text and url stay as the caller passed them.
            if (!d.severalItems()) {
                text = d.editLinkText->text();
                url = d.editLinkURL->text();
            }
            // The spin box's value is already rounded to one decimal.
            priority = d.spinPriority->value();
            freq = d.changeFreq();
            applySub = d.chkApplySubProp->isChecked();
            // The defaults-only box is read even while it is disabled.
            onlyDefaults = d.chkApplySubPropDef->isChecked();
        });
}
