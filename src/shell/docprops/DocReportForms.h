#pragma once
// The two report windows on a saved page: Document Weight and Document Dependencies.
#include "shell/docprops/DocumentReports.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

class TfrmDocWeight : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDocWeight(QWidget *parent = nullptr);
    // Fills the list and the figures; "An error occurred while getting dependencies!" on failure.
    void Calculate(const QString &fileName);

    QTreeWidget *lvResults;
    QLabel *txtDoc, *txtDeps, *txtTotal;
    QLabel *txt144, *txt288, *txt566;
    QPushButton *btnClose;
};

class TfrmDocDep : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDocDep(QWidget *parent = nullptr);
    void BuildTree(const QString &fileName);
    QString reportText() const { return m_report; }

    QTreeWidget *tvDeps;
    QPushButton *btnCopy;
    QPushButton *btnClose;

private:
    QString m_report;
};

void ShowDocumentWeight(const QString &fileName);
void ShowDocumentDependencies(const QString &fileName);
