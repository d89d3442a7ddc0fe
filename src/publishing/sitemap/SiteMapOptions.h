#pragma once
// "Profile Options": the files and folders a site map takes in or leaves out, the page colours with a
// sample, the defaults of new items, and the query texts whose links the spider does not follow.
#include "platform/DialogBase.h"
#include "publishing/sitemap/SiteMapColorPreview.h"

#include <functional>

class ColorPickerButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class TBriskFTP;
class TMapProfile;
class TSiteMapServerChoice;

class TfrmSiteMapOptions : public DialogBase
{
    Q_OBJECT
public:
    enum ButtonTag { TagAddFolder = 6, TagRemoveFolder = 7, TagAddFile = 15, TagRemoveFile = 16 };

    TfrmSiteMapOptions(TBriskFTP &ftp, QWidget *parent = nullptr);

    QTabWidget *pcOptions;
    QLineEdit *editFileTypes;
    QPushButton *btnResetFileTypes;
    QListWidget *lstIgnoreFolders;
    QPushButton *btnAddFolder;
    QPushButton *btnRemoveFolder;
    QListWidget *lstIgnoreFiles;
    QPushButton *btnAddFile;
    QPushButton *btnRemoveFile;
    QCheckBox *chkUsePageTitles;
    QCheckBox *chkLoadLast;
    std::array<ColorPickerButton *, 5> colorPickers{};
    QTextBrowser *htmlPreview;
    QPushButton *btnResetColors;
    QComboBox *cboDefFreq;
    QDoubleSpinBox *spinDefPri;
    QCheckBox *chkAddImages;
    QCheckBox *chkNoFolderImages;
    QListWidget *lstQueries;
    QLineEdit *editQueryAdd;
    QPushButton *btnAddQuery;
    QPushButton *btnRemoveQuery;
    // The tab that is never shown: the upload target.
    TSiteMapServerChoice *serverChoice;

    // How the ignore lists ask: replaceable so that the choices can be made without a window.
    std::function<QString(const QString &title, const QString &root)> chooseFolder;
    std::function<QStringList(const QString &start)> chooseFiles;
    std::function<QString(const QString &caption, const QString &prompt, bool &ok)> askText;

    void fill(const TMapProfile &profile, bool loadLast, bool isLocal, int pageIndex);
    // Stores the choices in the profile, in the dialog's order; loadLast receives its box.
    void store(TMapProfile &profile, bool &loadLast) const;

    void ButtonClick(int tag);
    void resetFileTypes();
    void resetColors();
    void addQuery();
    void removeQuery();
    const TSiteMapColorSet &colors() const { return m_colors; }
    // The sample page is drawn anew (also when the dialog shows).
    void drawPreview();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildFilesPage();
    QWidget *buildColorsPage();
    QWidget *buildOutputPage();
    QWidget *buildQueriesPage();
    void addIgnoredFolder();
    void addIgnoredFiles();
    void removeSelected(QListWidget *list, QPushButton *button);
    // Appends entry unless the list has it (letter case ignored); a listed folder is pointed out.
    void appendIgnoredFolder(const QString &entry);
    void setPickerColor(int which, qint32 color);

    TSiteMapColorSet m_colors{};
    QString m_indexPage;
    bool m_isLocal = true;
    bool m_folderRootSet = false;
    QString m_folderStart;
    bool m_filling = false;
};

// The dialog on the profile: OK stores every choice in the profile and LoadLast; true exactly on OK.
bool ExecuteProfileOptions(TMapProfile &profile, bool &loadLast, bool isLocal, int pageIndex, TBriskFTP &ftp);
