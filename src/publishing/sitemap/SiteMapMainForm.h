#pragma once
// The site-map generator window: a three-page wizard (where the site is, searching, results with the
// output choice) over the profile, the search and the page writer. Everything runs on the window's
// thread; the search lets the window's events run, so Cancel, the tree and the menus stay usable.
#include "publishing/mysites/BriskFTP.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapSettings.h"
#include "publishing/sitemap/SiteMapTree.h"

#include <QByteArray>
#include <QDialog>

#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QToolBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeView;
class QAction;
class TSiteMapSearch;
class TSiteMapWriter;
class TSiteMapAnimation;
struct TSiteMapOutputResult;

class TfrmSiteMapMain : public QDialog
{
    Q_OBJECT

public:
    // The wizard turns only to the first three; the last two hold the writer's status display.
    enum WizardPage { InformationPage = 0, StatusPage = 1, ResultsPage = 2, OutputStatusPage = 3, GeneratedPage = 4 };
    // The buttons' tags: one handler acts on them.
    enum ButtonTag {
        TagNext = 1,
        TagBack = 2,
        TagCancel = 3,
        TagOpen = 4,
        TagSave = 5,
        TagIndexBrowse = 9,
        TagOutputBrowse = 10,
        TagSaveAs = 12,
        TagUpload = 18
    };

    explicit TfrmSiteMapMain(const QString &profileFile, QWidget *parent = nullptr);
    ~TfrmSiteMapMain() override;

    TMapProfile &Profile() { return m_profile; }
    TSiteMapTree &Tree() { return m_tree; }
    TSiteMapSettings &Settings() { return m_settings; }
    TBriskFTP &BriskFTP() { return m_ftp; }
    int CurrentPage() const;
    // The text written in this run; empty until a map was generated.
    const QByteArray &GeneratedHtml() const { return m_generated; }
    bool MapGenerated() const { return m_mapGenerated; }

    void ButtonClick(int tag);
    // True means stop: the site source is not usable (the user has been told).
    bool ValidateSiteSource();
    void ProfileToControls();
    // The profile options; on OK the settings' LoadLast follows the dialog.
    void EditProfileOptions(int pageIndex);
    // The item dialog for node, or for the selection when node is null.
    void EditSiteMapItemProperties(TSiteMapNode *node);
    // The upload target, then the upload of the map and its pictures to the chosen My Sites server.
    void UploadSiteMapFiles();
    // Help... and F1: the generator's help file, or a message naming it when it is missing.
    void ShowHelpFile();
    std::vector<TSiteMapNode *> SelectedNodes() const;

    QLineEdit *editIndex = nullptr;
    QLineEdit *editWebsite = nullptr;
    QRadioButton *optLocal = nullptr;
    QRadioButton *optWebsite = nullptr;
    QPushButton *btnOptions = nullptr;
    QLabel *lblHeader = nullptr;
    QLabel *lblStatusTitle = nullptr;
    QLabel *lblLookingIn = nullptr;
    QLabel *lblFileFound = nullptr;
    QLabel *lblFileCount = nullptr;
    QPlainTextEdit *memoFiles = nullptr;
    QTreeView *tvMap = nullptr;
    QLabel *lblLinkFileName = nullptr;
    QLabel *lblTotalFiles = nullptr;
    QRadioButton *rbOutputFile = nullptr;
    QLineEdit *editOutputFile = nullptr;
    QPushButton *btnOutputBrowse = nullptr;
    QRadioButton *rbOutputEditor = nullptr;
    QPushButton *btnOpenProfile = nullptr;
    QPushButton *btnSaveProfileAs = nullptr;
    QPushButton *btnBack = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnCancel = nullptr;
    QAction *miFtpUpload = nullptr;
    QAction *miOptions = nullptr;
    QAction *miScheduler = nullptr;
    QAction *miSubmitGoogle = nullptr;
    QAction *miHelp = nullptr;
    QAction *miHelpOnline = nullptr;
    QAction *miSupport = nullptr;
    QAction *miAbout = nullptr;
    QToolBar *tbMain = nullptr;
    TSiteMapAnimation *aniSearch = nullptr;
    // The output status display.
    QLabel *lblOutputStatus = nullptr;
    QProgressBar *pbOutput = nullptr;
    QLabel *lblGeneratingType = nullptr;
    QLabel *lblGenerationStatus = nullptr;
    QLabel *lblGenerationFile = nullptr;
    QPlainTextEdit *memoGenerated = nullptr;
    QPushButton *btnUpload = nullptr;
    QPushButton *btnSubmitGoogle = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildInformationPage();
    QWidget *buildStatusPage();
    QWidget *buildResultsPage();
    QWidget *buildOutputStatusPage();
    QWidget *buildGeneratedPage();
    void buildMenus();
    void buildToolbar();
    QPushButton *taggedButton(const QString &caption, int tag);

    void firstActivation();
    void ShowWizardPage(int page);
    void updateCaption();
    void setSourceControlsEnabled();
    void onSpiderTypeClicked();
    void onIndexChanged(const QString &text);
    void OutputTypeOptionClick();
    void resultsChanged();
    void updateUploadEnabled();
    void tvMapChange();
    void tvMapContextMenu(const QPoint &at);
    void removeSelectedNodes();
    void searchFinished();
    void generate();
    void showGenerationStart();
    void showGenerationEnd(const TSiteMapOutputResult &result);
    void afterGeneration();
    // The "Save Profile" question when the profile changed: false when the user cancels (or saving fails).
    bool querySaveProfile();
    bool saveProfile(bool askName);
    void openProfile();
    void browseIndex();
    void browseOutput();
    QString dialogStartFolder() const;

    QString m_profileFile;
    TMapProfile m_profile;
    TSiteMapSettings m_settings;
    TSiteMapTree m_tree;
    TSiteMapSearch *m_search = nullptr;
    TSiteMapWriter *m_writer = nullptr;
    TBriskFTP m_ftp;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_indexLabel = nullptr;
    QPushButton *m_indexBrowse = nullptr;
    QByteArray m_generated;
    QString m_startFailure; // the start address and why it could not be fetched, in this search
    bool m_mapGenerated = false;
    bool m_filling = false;
    bool m_activated = false;
    bool m_writing = false;
};

// Runs the window modally (one at a time: while one is open, another request only brings it to the
// front and returns false). On OK (a map generated in this run), html is the generated text; for the
// editor output the result is true and fileName the folder of the index page + "sitemap.html": the
// editor then opens html as a new document. The other outputs have already been delivered.
bool ExecuteSiteMapGenerator(const QString &profileFile, QByteArray &html, QString &fileName,
                             QWidget *parent = nullptr);
