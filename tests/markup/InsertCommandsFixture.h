#pragma once
// The insert, form and format commands registered as the program registers them, over a workspace
// of real documents; a command runs the way a menu click runs it.
#include "documents/DocumentFixture.h"
#include "support/StubCommandServices.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandRegistry.h"
#include "markup/format/FormatCommands.h"
#include "markup/forms/FormCommands.h"
#include "markup/insert/InsertCommands.h"

class RecordingHost : public CommandHost
{
public:
    void FocusEditor() override { ++focused; }
    void UpdateFileStates() override {}
    void UpdateEditStates() override {}
    void UpdateDocumentStatus() override {}
    int focused = 0;
};

class InsertCommands : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        RegisterInsertCommands(registry, services);
        RegisterFormCommands(registry, services);
        RegisterFormatCommands(registry, services);
    }
    // Opens the page with the bytes from Anchor to Caret selected.
    void openPage(const QByteArray &text, qsizetype anchor, qsizetype caretPos)
    {
        openFile(QStringLiteral("work/page.html"), text);
        editor().Editor()->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor),
                                         long(caretPos));
    }
    // The page "<body>word</body>" with "word" selected.
    void openWordPage(const QByteArray &lineEnd = "\r\n")
    {
        openPage("<html>" + lineEnd + "<body>word</body>" + lineEnd + "</html>" + lineEnd, 6 + lineEnd.size() + 6,
                 6 + lineEnd.size() + 10);
    }
    QByteArray body()
    {
        const QByteArray text = activeBytes();
        const qsizetype start = text.indexOf("<body>") + 6;
        return text.mid(start, text.indexOf("</body>") - start);
    }
    QByteArray selected() { return editor().SelText(); }
    void run(int number, const QString &description = QString())
    {
        const RegisteredCommand *command = registry.Find(number);
        ASSERT_TRUE(command) << number;
        command->run({number, QString(), description});
    }

    RecordingHost host;
    StubCommandServices services{host};
    CommandRegistry registry;
};
