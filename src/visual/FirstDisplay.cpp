#include "visual/FirstDisplay.h"

#include "platform/ShownBehind.h"
#include "platform/pages/PageView.h"
#include "visual/VisualEditor.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

namespace {

// How long the view shown behind may take for its first frames.
constexpr int shownTimeoutMs = 3000;
// Its paints until the page's first frame is in the window: the view's own first one, then the
// page's.
constexpr int shownPaints = 2;
// How long the steps wait for the page's answers at most (a page process that is stuck).
constexpr int answerWaitMs = 60000;

} // namespace

std::vector<std::function<bool()>> FirstDisplay::Steps(TVisualEditor &visual, QWidget *tabPage,
                                                       std::function<bool()> wanted)
{
    const QPointer<TVisualEditor> editor(&visual);
    const QPointer<QWidget> page(tabPage);
    auto waited = std::make_shared<QElapsedTimer>();
    // True while the page is busy with what the step waits for, within the time allowed.
    const auto stillBusy = [waited](bool busy) {
        if (!waited->isValid())
            waited->start();
        return busy && waited->elapsed() < answerWaitMs;
    };
    return {
        [editor, wanted, stillBusy] {
            if (!editor)
                return true;
            if (stillBusy(editor->PreparingHost()))
                return false;
            if (wanted())
                editor->Rehearse();
            return true;
        },
        [editor, page, wanted, stillBusy] {
            if (!editor)
                return true;
            if (stillBusy(editor->RehearsalUnderWay()))
                return false;
            if (!editor->Rehearsed())
                return true;
            if (!wanted() || !page || page->isVisible() || !editor->View()) {
                editor->EndRehearsal();
                return true;
            }
            ShowOnceBehind(page, editor->View()->InputWidget(), shownPaints, shownTimeoutMs, [editor] {
                if (editor)
                    editor->EndRehearsal();
            });
            return true;
        },
    };
}
