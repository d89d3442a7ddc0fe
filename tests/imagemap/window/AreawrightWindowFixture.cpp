#include "AreawrightWindowFixture.h"

#include <QImage>

void AreawrightWindowTest::SetUp()
{
    UserFolderTest::SetUp();
    savedSettings = AreaSettings();
    AreaSettings() = TAreawrightSettings();
    AreaSettings().ShowWizardOnStart = false;
}

void AreawrightWindowTest::TearDown()
{
    AreaSettings() = savedSettings;
}

QString AreawrightWindowTest::WritePicture(const QString &relative, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = tree.write(relative, {});
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

std::unique_ptr<TfrmAreawrightMain> AreawrightWindowTest::NewWindow()
{
    auto window = std::make_unique<TfrmAreawrightMain>();
    AreawrightFileDialogs &dialogs = window->FileDialogs();
    dialogs.askOpenFileName = [this](QString &FileName, const char *) {
        ++openAsked;
        const QString answer = openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
        if (answer.isEmpty())
            return false;
        FileName = answer;
        return true;
    };
    dialogs.askMapSaveFileName = [this](QString &FileName, const QString &) {
        ++saveAsked;
        const QString answer = saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
        if (answer.isEmpty())
            return false;
        FileName = answer;
        return true;
    };
    dialogs.askBrowser = [] { return QString(); };
    return window;
}
