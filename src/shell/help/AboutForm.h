#pragma once
// The About box: a borderless picture with the version, the maker's address, an OK button and the
// scrolling credits. Dragging the picture moves the box.
#include "platform/DialogBase.h"

#include <QStringList>

class QLabel;
class QPushButton;
class TddgMarquee;

// The maker's home page, which the Help menu's About passes in.
extern const QString MakerHomePageURL;

// The credits that scroll through the About box.
QStringList AboutCredits();

class TfrmAbout : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    QLabel *imgAbout;
    QLabel *lblVersion;
    QLabel *lblWebsite;
    QPushButton *btnOK;
    // Null when the picture did not load.
    TddgMarquee *marquee = nullptr;

    bool pictureLoaded() const { return m_pictureLoaded; }
    bool isDragging() const { return m_dragging; }
    void setVersion(const QString &versionText);
    void setWebsite(const QString &url);

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_website;
    bool m_pictureLoaded = false;
    bool m_dragging = false;
};

// Plays the program's sound, shows the About box and waits until it is closed.
void ShowAboutBox(const QString &versionText, const QString &websiteURL);
