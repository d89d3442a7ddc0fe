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
// Its shows behind the page on show. The view's first show makes its scene and draws the page
// when the page's frame comes; the next is the first to draw the page at once from that scene
// (as every later show does), and that first time cost the first switch about as much again as
// all the rest it still did the first time.
constexpr int behindShows = 2;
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
    std::vector<std::function<bool()>> steps = {
        [editor, wanted, stillBusy] {
            if (!editor)
                return true;
            if (stillBusy(editor->PreparingHost()))
                return false;
            if (wanted())
                editor->Rehearse();
            return true;
        },
    };
    // Whether a show behind is under way, and whether the shows ended early.
    struct Shows {
        bool under = false;
        bool ended = false;
    };
    auto shows = std::make_shared<Shows>();
    const auto endShows = [editor, shows] {
        shows->ended = true;
        if (editor)
            editor->EndRehearsal();
    };
    for (int show = 0; show < behindShows; ++show) {
        const bool last = show == behindShows - 1;
        steps.push_back([editor, page, wanted, stillBusy, shows, endShows, last] {
            if (shows->ended || !editor)
                return true;
            if (shows->under || stillBusy(editor->RehearsalUnderWay()))
                return false;
            if (!editor->Rehearsed())
                return true;
            if (!wanted() || !page || page->isVisible() || !editor->View()) {
                endShows();
                return true;
            }
            shows->under = true;
            ShowOnceBehind(page, editor->View()->InputWidget(), shownPaints, shownTimeoutMs,
                           [page, shows, endShows, last] {
                               shows->under = false;
                               // The user's switch came meanwhile: that page stays.
                               if (last || !page || page->isVisible())
                                   endShows();
                           });
            return true;
        });
    }
    return steps;
}
