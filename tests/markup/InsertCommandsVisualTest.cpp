// The format and title commands while the document shows in the visual editor: they act on the
// visual editor's page through the bridge, with the real editor.
#include "InsertCommandsFixture.h"

#include "commands/CommandNumbers.h"
#include "support/DialogRunner.h"
#include "visual/VisualBridge.h"
#include "visual/VisualEditor.h"

#include <QInputDialog>

namespace {

class InsertCommandsVisual : public InsertCommands
{
protected:
    void SetUp() override
    {
        InsertCommands::SetUp();
        visualEditor = std::make_unique<TVisualEditor>();
        visualEditor->resize(800, 600);
        visualEditor->show();
        bridge = std::make_unique<VisualBridge>(*visualEditor);
        workspace.SetVisualEditor(bridge.get());
    }
    void TearDown() override
    {
        workspace.FEditorView = EditorView::None;
        workspace.SetVisualEditor(nullptr);
        bridge.reset();
        visualEditor.reset();
        InsertCommands::TearDown();
    }
    // A document open and shown in the visual editor, with "word" selected there.
    void showInVisualEditor(const QByteArray &page)
    {
        openPage(page, 0, 0);
        workspace.FEditorView = EditorView::Visual;
        workspace.Host().SetEditorPage(WorkspaceHost::VisualPage);
        // The page is the active document's, as every way into the visual view loads it.
        ASSERT_TRUE(visualEditor->LoadSource(page, workspace.ShownActiveRecord()));
        for (const TVisualEditor::Word &candidate : visualEditor->Words())
            if (candidate.text == QLatin1String("word")) {
                ASSERT_TRUE(visualEditor->SelectText(candidate.node, candidate.offset, 4));
                ASSERT_TRUE(visualEditor->RefreshSnapshot());
                return;
            }
        FAIL() << "no word in the page";
    }
    QString shownBody()
    {
        return visualEditor->Evaluate(QStringLiteral("document.body.innerHTML")).value_or(QVariant()).toString();
    }

    std::unique_ptr<TVisualEditor> visualEditor;
    std::unique_ptr<VisualBridge> bridge;
};

} // namespace

TEST_F(InsertCommandsVisual, FormatCommandsUseTheEditorOrPasteTheirTags)
{
    struct Case {
        int number;
        const char *shown;
    };
    const Case cases[] = {
        {Cmd::Bold, "<b>word</b>"},
        {Cmd::FontSize4, "<font size=\"4\">word</font>"},
        {Cmd::Center, "center"},
        {Cmd::Strong, "<strong>word</strong>"},
        {Cmd::FontSizeMinus, "<font size=\"-1\">word</font>"},
        {Cmd::Break, "<br>word"},
    };
    for (const Case &c : cases) {
        showInVisualEditor("<html><body><div>a word here</div></body></html>");
        run(c.number);
        const QString body = shownBody();
        EXPECT_TRUE(body.contains(QLatin1String(c.shown))) << c.number << ": " << body.toStdString();
        // The code view's text is left alone; the page comes back from the visual editor.
        EXPECT_EQ(activeBytes(), "<html><body><div>a word here</div></body></html>") << c.number;
        DocumentCloseAll();
    }
}

TEST_F(InsertCommandsVisual, TitleAsksForThePageTitle)
{
    showInVisualEditor("<html><head><title>Old</title></head><body><p>a word</p></body></html>");
    QString shown;
    WhenModal<QInputDialog>([&](QInputDialog &d) {
        shown = d.windowTitle() + QLatin1Char('|') + d.labelText() + QLatin1Char('|') + d.textValue();
        d.reject();
    });
    run(Cmd::Title);
    EXPECT_EQ(shown, QStringLiteral("Page Title|Page Title|Old"));
    EXPECT_EQ(bridge->PageTitle(), QStringLiteral("Old"));
    EXPECT_FALSE(bridge->IsModified());

    WhenModal<QInputDialog>([](QInputDialog &d) {
        d.setTextValue(QStringLiteral("New"));
        d.accept();
    });
    run(Cmd::Title);
    EXPECT_TRUE(bridge->DocumentHtml().contains("<title>New</title>"));
    EXPECT_TRUE(bridge->IsModified());
}
