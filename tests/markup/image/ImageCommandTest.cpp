// Insert Image as a menu click runs it: the dialog's element replaces the selection of the open page.
#include "../InsertCommandsFixture.h"
#include "commands/CommandNumbers.h"
#include "markup/image/ImageCommands.h"
#include "markup/image/ImageForm.h"
#include "support/DialogRunner.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>

TEST_F(InsertCommands, ImageInsertsTheElementWithTheAddressRelativeToThePage)
{
    RegisterImageCommands(registry, services);
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // In the working folder, so no copy is offered.
    const QString picture = tree.path(QStringLiteral("work/dot.png"));
    ASSERT_TRUE(image.save(picture));
    Globals().ImageFileExts = QStringLiteral(".png");
    openWordPage();
    WhenModal<TfrmImage>([&](TfrmImage &d) {
        d.pickFile(picture);
        d.okButton()->click();
    });
    run(Cmd::Image);
    EXPECT_EQ(body(), QByteArray(R"(<img src="dot.png" width="20" height="10" alt="" border="0" align="">)"));
}
