/*
 * Gives each test a shown 800×600 TVisualEditor, created in SetUp and destroyed in TearDown.
 * Helpers load pages, select words or elements, run script and poll the event loop. Every
 * selection helper calls RefreshSnapshot, so the editor's view of the selection matches the page
 * before a test reads it.
 */
#include "VisualEditorFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void VisualEditorFixture::SetUp()
{
    editor = std::make_unique<TVisualEditor>();
    editor->resize(800, 600);
    editor->show();
}

void VisualEditorFixture::TearDown()
{
    editor.reset();
}

void VisualEditorFixture::load(const QByteArray &page)
{
    // When loading fails, the recorded prompt texts, joined by "|", show why.
    ASSERT_TRUE(editor->LoadSource(page)) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

void VisualEditorFixture::selectWord(const QString &word)
{
    for (const TVisualEditor::Word &candidate : editor->Words())
        if (candidate.text == word) {
            ASSERT_TRUE(editor->SelectText(candidate.node, candidate.offset, int(word.size())));
            ASSERT_TRUE(editor->RefreshSnapshot());
            return;
        }
    FAIL() << "no word " << word.toStdString();
}

VisualElement VisualEditorFixture::selectBySelector(const QString &selector)
{
    evaluate(QStringLiteral("(() => { const r = document.createRange(); r.selectNode(document.querySelector(%1)); "
                            "const s = getSelection(); s.removeAllRanges(); s.addRange(r); return true; })()")
                 .arg(TVisualEditor::ScriptString(selector)));
    EXPECT_TRUE(editor->RefreshSnapshot());
    return editor->SelectedElement();
}

bool VisualEditorFixture::waitUntil(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // Polls in 20 ms event slices with 5 ms sleeps, then tests the condition once more, so a
    // result that arrives at the deadline still counts.
    while (!condition() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

QVariant VisualEditorFixture::evaluate(const QString &expression)
{
    const std::optional<QVariant> value = editor->Evaluate(expression);
    // A script that yields no value is a non-fatal failure and returns an invalid QVariant.
    EXPECT_TRUE(value.has_value()) << expression.toStdString();
    return value.value_or(QVariant());
}
