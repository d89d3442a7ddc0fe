#pragma once
// The splash window: shown while the editor loads and its main window is built, closed by the main
// window's first show or by its own timer, whichever comes first.
#include <QWidget>

class QLabel;
class QTimer;

class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DefaultIntervalMs = 5000;
    static constexpr int ClientWidth = 501;
    static constexpr int ClientHeight = 203;

    explicit TfrmSplash(int intervalMs = DefaultIntervalMs);

    // The built-in picture the splash shows (GeneralUtils::ReadStillGIFResource).
    static QString PictureName() { return QStringLiteral("SPLASH_F"); }

    QLabel *imgSplash = nullptr;
    QTimer *tmMainTimer = nullptr;
};

// Creates the splash window when there is none, shows it and paints it at once. The timer closes
// it after intervalMs.
void ShowSplash(int intervalMs = TfrmSplash::DefaultIntervalMs);
// Stops the timer and closes the splash window; nothing when there is none.
void HideSplash();
// The splash window while it exists, else null.
TfrmSplash *CurrentSplash();
