#pragma once
// "Insert Flash Animation Tag": a movie file, its size and whether it loops.
#include <QDialog>

#include <QByteArray>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmInsertFlash : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInsertFlash(QWidget *parent = nullptr);

    QLineEdit *txtFileName;
    QLineEdit *txtHeight;
    QLineEdit *txtWidth;
    QCheckBox *chkLoop;
    QPushButton *btnBrowse;
    QPushButton *btnOk;
    QPushButton *btnCancel;

    // The object element for the entries as they stand; they go in unchecked.
    QByteArray objectTag() const;

private:
    void browse();
};

// On OK: the object element as the opening markup and an empty closing markup. True exactly on OK.
bool ExecuteInsertFlash(QByteArray &openMarkup, QByteArray &closeMarkup);
