#pragma once
// "Preferences": the editor's options on seven pages. Plain fields come from the pages' rows
// (PreferenceFields); the browsers, the saved bar layouts and the highlighters are the parts of
// their own here.
#include "platform/DialogBase.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TPreferencesPage;

class TfrmPreferences : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmPreferences(QWidget *parent = nullptr);

    // Shows the page with this control name ("tsHighlighting2"); General for any other name.
    void ShowPage(const QString &pageName);

    QTabWidget *pcPreferences;
    TPreferencesPage *General, *Files, *Testing, *Applications, *Directories, *Toolbars;
    QListWidget *lstBrowsers;
    QLineEdit *txtBrowserName;
    QLineEdit *txtBrowserLocation;
    QPushButton *btnBrowseFavBrowser;
    QPlainTextEdit *MemoCompress;
    QListWidget *lstToolbars;
    QPushButton *btnDelete;
    QPushButton *btnRename;
    QComboBox *cboHighlightType;
    QPushButton *btnEditorOptions;

    // The parser file of the chosen highlighter ("html.tsm", ...).
    QString ChosenParserFile() const;

protected:
    bool acceptInput() override;

private:
    QWidget *buildTestingPage();
    QWidget *buildToolbarsPage();
    QWidget *buildHighlightingPage();
    void pageChanged(int index);
    void showBrowser(int index);
    void browseForBrowser();
    void reloadToolbars();
    void renameToolbar();
    // True unless the working folder was changed to one that does not exist, which is then said.
    bool workingFolderExists();
    QList<TPreferencesPage *> fieldPages() const;

    bool m_showingBrowser = false;
};

// Runs the dialog on the named page (empty: General). True when it was closed with OK, after
// every value was written back (INI keys at once, the rest in memory).
bool ExecutePreferences(const QString &pageName);
