#pragma once
// The site-map generator window: a three-page wizard (where the site is, searching, results with the
// output choice) over the profile, the search and the page writer. Everything runs on the window's
// thread; the search lets the window's events run, so Cancel, the tree and the menus stay usable.
#include "publishing/SiteMapProfile.h"
#include "publishing/SiteMapSettings.h"
#include "publishing/SiteMapTree.h"

#include <QByteArray>
#include <QDialog>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeView;
class QAction;
class TSiteMapSearch;
class TSiteMapWriter;

class TfrmSiteMapMain : public QDialog
{
    Q_OBJECT

public:
    enum WizardPage { InformationPage = 0, StatusPage = 1, ResultsPage = 2 };
    // The buttons' tags: one handler acts on them.
    enum ButtonTag { TagNext = 1, TagBack = 2, TagCancel = 3, TagOpen = 4, TagSave = 5, TagIndexBrowse = 9,
                     TagOutputBrowse = 10, TagSaveAs = 12 };

    explicit TfrmSiteMapMain(const QString &profileFile, QWidget *parent = nullptr);
    ~TfrmSiteMapMain() override;

    TMapProfile &Profile() { return m_profile; }
    TSiteMapTree &Tree() { return m_tree; }
    int CurrentPage() const;
    // The text written in this run; empty until a map was generated.
    const QByteArray &GeneratedHtml() const { return m_generated; }
    bool MapGenerated() const { return m_mapGenerated; }

    void ButtonClick(int tag);
    // True means stop: the site source is not usable (the user has been told).
    bool ValidateSiteSource();
    void ProfileToControls();

    QLineEdit *editIndex = nullptr;
    QLineEdit *editWebsite = nullptr;
    QRadioButton *optLocal = nullptr;
    QRadioButton *optWebsite = nullptr;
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

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildInformationPage();
    QWidget *buildStatusPage();
    QWidget *buildResultsPage();
    void buildMenus();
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
    void removeSelectedNodes();
    void searchFinished();
    void generate();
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
    QStackedWidget *m_pages = nullptr;
    QLabel *m_indexLabel = nullptr;
    QPushButton *m_indexBrowse = nullptr;
    QByteArray m_generated;
    bool m_mapGenerated = false;
    bool m_filling = false;
    bool m_activated = false;
    bool m_writing = false;
};

// Runs the window modally. On OK (a map generated in this run), html is the generated text; for the
// editor output the result is true and fileName the folder of the index page + "sitemap.html": the
// editor then opens html as a new document. The other outputs have already been delivered.
bool ExecuteSiteMapGenerator(const QString &profileFile, QByteArray &html, QString &fileName,
                             QWidget *parent = nullptr);
