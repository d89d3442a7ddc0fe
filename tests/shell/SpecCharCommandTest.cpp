// Search for Undocumented Characters... runs the check over the active document with the rules
// shipped beside the program.
#include "MainWindowFixture.h"

#include "commands/CommandNumbers.h"
#include "documents/DocumentWorkspace.h"
#include "documents/editor/SynMemo.h"
#include "markup/specchar/SpecCharCheckForm.h"
#include "support/DialogRunner.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

TEST_F(MainWindowTest, TheSpecialCharacterCheckWorksOnTheActiveDocument)
{
    const QString file = home.write("site/page.htm", "<p>\xc2\xa9 2026</p>\n");
    openWindow({file});
    QString prompt;
    // The walk asks from its own loop; a poll answers the question and then closes the dialog.
    WhenModal<TfrmSpecCharCheck>([&](TfrmSpecCharCheck &d) {
        auto *poll = new QTimer(&d);
        QObject::connect(poll, &QTimer::timeout, &d, [&prompt, &d] {
            if (d.btnReplace->isEnabled()) {
                prompt = d.lblPrompt->text();
                d.btnReplace->click();
            } else if (d.btnCancel->text() == "Close") {
                d.btnCancel->click();
            }
        });
        poll->start(1);
    });
    window->RunCommand(Cmd::SpecCharCheck);
    EXPECT_EQ(prompt, QString::fromUtf8("The character \"©\" should be replaced with \"&copy;\""));
    EXPECT_EQ(Workspace()->SynEditor()->RawText(), "<p>&copy; 2026</p>\n");
}
