#pragma once
// The Open From Web dialog: fetches one page by its address and hands its text back to be opened,
// or saves it (with the files it needs, when asked) to a file.
#include "platform/DialogBase.h"

#include <QByteArray>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class TFileFetcher;

class TfrmOpenFromWeb : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmOpenFromWeb(QWidget *parent = nullptr);

    void setUrl(const QString &url);
    QString url() const;
    const QByteArray &pageContent() const { return m_content; }
    QString localFile() const;
    bool openInEditorAfterSaving() const;

    // Get: checks and completes the address, fetches the page and, when saving, writes it with its
    // files; closes with mrYes (page to open) or mrOk (page saved); otherwise stays open.
    void GetPage();

    QLineEdit *txtUrl = nullptr;
    QRadioButton *optOpen = nullptr;
    QRadioButton *optSave = nullptr;
    QLineEdit *txtLocalFile = nullptr;
    QCheckBox *chkOpenInEditor = nullptr;
    QCheckBox *chkDownloadImages = nullptr;
    QCheckBox *chkDownloadOther = nullptr;
    QCheckBox *chkUseProxy = nullptr;
    QLineEdit *txtProxyServer = nullptr;
    QLineEdit *txtProxyUser = nullptr;
    QLineEdit *txtProxyPassword = nullptr;
    QLineEdit *txtProxyPort = nullptr;
    QLabel *lblStatus = nullptr;
    QProgressBar *pbStatus = nullptr;

public slots:
    // Cancel, Esc and the close box; a fetch under way is aborted first.
    void reject() override;

protected:
    bool acceptInput() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildOptionsTab();
    QWidget *buildProxyTab();
    void updateControls();
    void browseLocalFile();
    bool applyProxy();
    void showFetchOutcome(const QString &status);

    TFileFetcher *m_fetcher;
    QList<QWidget *> m_saveControls;
    QList<QWidget *> m_proxyControls;
    QByteArray m_content;
    bool m_busy = false;
};

// 0 cancelled; 1 page fetched to open (Text its content, URL the final address); 2 page saved,
// 3 saved and to be opened (Text and LocalFile the saved file). A non-empty URL presets the address.
int ShowOpenFromWeb(QByteArray &text, QString &url, QString &localFile);
