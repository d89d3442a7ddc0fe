#pragma once
// The map wizard: five pages that lead either to a new map on a picture (with its name, default
// link and frame) or to one map of an existing page.
#include <QByteArray>
#include <QDialog>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TAreawrightParser;

class TfrmAreawrightWizard : public QDialog
{
    Q_OBJECT
public:
    enum Page { SelectType = 0, SelectFile = 1, SelectMap = 2, SelectProperties = 3, Finished = 4 };

    // Mode 1 or 3 start on the file page with "create" or "open" chosen; 2 and 4 the same without
    // the way back to the first page; 0 starts on the first page.
    TfrmAreawrightWizard(quint8 Mode, TAreawrightParser &Parser, QWidget *parent = nullptr);

    int CurrentPage() const;
    quint8 Mode() const { return m_mode; }
    void Next();
    void Back();
    // A file dropped on the file page; taken when its type suits the choice.
    void FileDropped(const QString &FileName);

    QRadioButton *rbCreate = nullptr;
    QRadioButton *rbOpen = nullptr;
    QCheckBox *chkShowOnStartup = nullptr;
    QLineEdit *editFileName = nullptr;
    QListWidget *lstMaps = nullptr;
    QListWidget *lstBadImagesAndMaps = nullptr;
    QLineEdit *editMapName = nullptr;
    QLineEdit *editDefaultURL = nullptr;
    QComboBox *cboFrame = nullptr;
    QPushButton *btnBack = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnCancel = nullptr;
    QLabel *lblHeader = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QWidget *BuildTypePage();
    QWidget *BuildFilePage();
    QWidget *BuildMapPage();
    QWidget *BuildPropertiesPage();
    QWidget *BuildFinishedPage();
    void ShowPage(int page);
    void OpenPageFile();
    void BrowseFile();
    bool Creating() const;
    void Inform(const QString &text);

    quint8 m_mode;
    const quint8 m_presetMode;
    TAreawrightParser &m_parser;
    QStackedWidget *m_pages = nullptr;
    QLabel *lblSelectFile = nullptr;
    QLabel *lblSelectFileNotes = nullptr;
    QWidget *m_badPart = nullptr;
    QString m_droppedFile;
    QTimer m_timerFileDrop;
};

// Runs the wizard; 1 for a new map, 3 for a map to open, 0 when cancelled. After OK the file, map
// name, frame name and default link are set. The start-up check box is stored either way.
quint8 ExecuteAreawrightWizard(quint8 Mode, QString &FileName, QByteArray &MapName, QString &Target,
                               QString &DefaultURL, TAreawrightParser &Parser, QWidget *parent);
