#pragma once
// "Insert List": a bulleted, numbered or definition list, or bare list items, one for each line of
// the box.
#include "platform/DialogBase.h"

#include "markup/list/ListMarkup.h"

#include <QByteArray>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TfrmList : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmList(QWidget *parent = nullptr);

    QRadioButton *optTypeBullet;
    QRadioButton *optTypeNum;
    QRadioButton *optTypeDef;
    QRadioButton *optTypeNone;
    QGroupBox *grpStyle;
    QRadioButton *optStyle1;
    QRadioButton *optStyle2;
    QRadioButton *optStyle3;
    QRadioButton *optStyle4;
    QRadioButton *optStyle5;
    QLabel *lblHeader;
    QLineEdit *txtHeader;
    QPlainTextEdit *memList;
    QPushButton *btnImport;

    ListMarkup::ListOptions options() const;
    QByteArray markup() const { return m_markup; }

    // Replaces the box's lines by those of a text file; nothing when the file does not exist.
    void importList(const QString &fileName);

protected:
    bool acceptInput() override;

private:
    ListMarkup::ListType type() const;
    void typeChanged();
    QRadioButton *styleButton(int index) const;

    QByteArray m_markup;
};

// Selection, when not empty, fills the box. On OK: Markup is the whole list and CloseMarkup is
// empty. True exactly on OK.
bool ExecuteListForm(const QByteArray &selection, QByteArray &markup, QByteArray &closeMarkup);
