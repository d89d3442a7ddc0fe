#pragma once
// "Files to Upload": the files written for a site map, shown in their folder, with the way on to the
// upload and to the page about announcing a site map to the search service.
#include <QDialog>
#include <QStringList>

class QFileSystemModel;
class QListView;
class QPushButton;

// Where "Submit to Google" leads.
extern const QString SubmitSiteMapInfoAddress;

class TwinReqFiles : public QDialog
{
    Q_OBJECT
public:
    TwinReqFiles(const QString &folder, const QStringList &files, QWidget *parent = nullptr);

    QListView *lstFiles;
    QPushButton *btnUploadNow;
    QPushButton *btnSubmit;

    // The names the list shows: the listed files' own names, each followed by ";".
    QString fileFilter() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_folder;
    QStringList m_files;
    QFileSystemModel *m_model;
};

// True when the dialog closed with "&Upload Now".
bool ShowRequiredFiles(const QString &folder, const QStringList &files);
