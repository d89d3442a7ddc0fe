#pragma once
// "DHTML Window Designer": designs a floating in-page window for the shipped script library, shows
// it live in a browser, writes its parameter script and keeps designs in *.dwd files (with the
// script beside each as .js). It runs beside the main window with its own task-bar entry and
// inserts nothing into the document.
#include "markup/dhtml/DHTMLWindowDesign.h"

#include <QMainWindow>
#include <QMap>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class TPageView;

class TfrmDwindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmDwindow(QWidget *parent = nullptr);
    ~TfrmDwindow() override;

    QTabWidget *pcLeft;
    QTabWidget *pcRight;
    TPageView *wb;
    QLabel *lblBrowserStatus;
    QPlainTextEdit *memoScriptCode;
    QLabel *lblStep1, *lblStep2;
    QPlainTextEdit *memoStep3, *memoStep4;
    QComboBox *cboHowTo;
    QTimer *timerDelay;
    QTimer *RefreshTimer;

    // The design control of a parameter (by its control name).
    QWidget *control(const QString &name) const { return m_controls.value(name); }

    // The design as the controls hold it, and put into them (without refreshing the preview).
    DHTMLWindow::Design design() const;
    void setDesign(const DHTMLWindow::Design &design);

    QString fileName() const { return m_fileName; }
    bool isUntitled() const { return m_untitled; }
    // True when the script of the design differs from the one it had when last created, opened or
    // saved.
    bool isModified() const;
    // The folder with this designer's own copy of the samples, where the preview is written.
    QString previewFolder() const { return m_previewFolder; }

    // File commands; each false when it did not happen (cancelled, refused or failed).
    bool newDesign();
    bool openDesign();
    bool save();
    bool saveAs();
    bool saveDesignFile(const QString &fileName);
    bool loadDesignFile(const QString &fileName);
    // The preview now: the script built, shown and written beside the sample page, which is loaded.
    void RefreshTimerTimer();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createTab(const char *tab);
    QWidget *createControl(const DHTMLWindow::Param &param, QWidget *parent);
    QWidget *createRightPages();
    void createMenus();
    void designChanged();
    void windowNameChanged();
    void editFont(const QString &part);
    void loadDesign(const DHTMLWindow::Design &design, const QString &fileName, bool untitled);
    bool askToSaveChanges();
    void updateCaption();
    void updateHowTo();
    void updateStep4();
    void previewInBrowser();
    void showRightPage(int index);
    void preparePreviewFolder();

    QMap<QString, QWidget *> m_controls;
    QString m_fileName;
    bool m_untitled = true;
    bool m_loading = false;
    bool m_howToStarted = false;
    QString m_savedScript;
    QString m_previewFolder;
};

// Creates the designer and shows it beside the main window; returns at once. Open designers are
// closed (asking about unsaved changes) when Owner closes (without an owner: the active window).
void ShowDHTMLWindowDesigner(QWidget *owner = nullptr);
