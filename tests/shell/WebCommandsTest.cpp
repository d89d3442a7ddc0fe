// Open From Web and Validate HTML from the running window.
#include "MainWindowFixture.h"

#include "support/DialogRunner.h"

#include "commands/CommandNumbers.h"
#include "documents/Documents.h"
#include "publishing/openweb/OpenFromWebForm.h"
#include "publishing/validator/W3CValidatorForm.h"
#include "shell/web/WebCommands.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TEST_F(MainWindowTest, OpenFromWebStartsWithTheSchemeAndCancelOpensNothing)
{
    openWindow();
    QString address;
    WhenModal<TfrmOpenFromWeb>([&](TfrmOpenFromWeb &dialog) {
        address = dialog.txtUrl->text();
        dialog.reject();
    });
    window->RunCommand(Cmd::OpenFromWeb);
    EXPECT_EQ(address, QStringLiteral("http://"));
    EXPECT_FALSE(HasOpenDocuments());
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(MainWindowTest, ValidateAsksToSaveFirstAndSendsOnlyASavedDocument)
{
    home.write(QStringLiteral("brisk.ini"), "[Validator]\r\nServiceAddress=http://127.0.0.1:1/check\r\n");
    openWindow();
    window->RunCommand(Cmd::NewBlank);
    window->RunCommand(Cmd::Validate); // answered No: nothing is sent
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts().front().caption, QStringLiteral("Document Not Saved"));
    EXPECT_EQ(prompts.prompts().front().text,
              QStringLiteral("The document must be saved before it can be uploaded for validation.\r\n\r\n"
                             "Would you like to save it now?"));

    prompts.clear();
    ASSERT_TRUE(DocumentOpen(home.write(QStringLiteral("page.html"), "<html><body>x</body></html>\r\n")));
    QString status;
    WhenModal<TfrmW3CValidator>([&](TfrmW3CValidator &dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            QElapsedTimer clock;
            clock.start();
            while (dialog.btnCancel->text() != QLatin1String("Close") && clock.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            status = dialog.lblStatus->text();
            dialog.btnCancel->click();
        });
    });
    window->RunCommand(Cmd::Validate);
    EXPECT_EQ(status, QStringLiteral("Remote host Unreachable"));
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_TRUE(ValidatorReplyFile().endsWith(QStringLiteral("/~validate.html")));
    EXPECT_FALSE(QFileInfo::exists(ValidatorReplyFile()));
}
