#pragma once
// "Code Cleaner Errors and Warnings": the cleaner's messages when it could not clean the document.
#include <QDialog>

class QPlainTextEdit;

class TfrmCleanErr : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCleanErr(QWidget *parent = nullptr);
    QPlainTextEdit *txtLog;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Shows the text in the errors window, modally.
void ShowCleanerErrors(const QString &text);
