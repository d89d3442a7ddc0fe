// The source editor's caret as the user sees it: the pixels the window shows (the screen's copy of
// the window, not a fresh painting), read while the caret is shown and while it is hidden.
#include "documents/editor/SynMemo.h"

#include <Qsci/qsciscintilla.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int flashMs = 240; // shown 120 ms, hidden 120 ms
constexpr int waitMs = 10000;

// A blink's phases, read off the screen.
struct Phases {
    QImage shown;  // the caret shown
    QImage hidden; // the caret hidden
};

class ShownEditor
{
public:
    explicit ShownEditor(const QByteArray &text)
    {
        QGuiApplication::styleHints()->setCursorFlashTime(flashMs);
        auto *layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_memo = new TSynMemo(&m_window);
        layout->addWidget(m_memo);
        m_memo->LoadRawText(text);
        m_window.resize(360, 200);
        m_window.show();
        m_window.activateWindow();
        m_memo->setFocus();
    }
    ~ShownEditor() { QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime); }

    bool ready() { return QTest::qWaitForWindowActive(&m_window, waitMs) && QTest::qWaitFor([this] { return editor()->hasFocus(); }, waitMs); }
    QsciScintilla *editor() const { return m_memo->Editor(); }
    QWidget *viewport() const { return editor()->viewport(); }
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const
    {
        return editor()->SendScintilla(message, wParam, lParam);
    }

    // The viewport's pixels as the window shows them.
    QImage screen() const
    {
        const QPoint at = viewport()->mapTo(&m_window, QPoint(0, 0));
        return m_window.screen()
            ->grabWindow(m_window.winId(), at.x(), at.y(), viewport()->width(), viewport()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The viewport painted afresh, as it would show after a repaint of everything.
    QImage fresh() const { return viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The screen in each phase of the blink, each the same as a fresh painting of the viewport in
    // that phase (so no pixel is left over from an earlier caret or an earlier text). A reading a
    // blink fell in the middle of is taken again. The two phases are those the screen went from
    // and back to: a change the step painted late (a mark put under the text after a pause) is
    // not taken for a blink.
    Phases phases() const
    {
        Phases phases;
        QList<QImage> seen; // the readings that differed from the one before them, the last three
        QElapsedTimer timer;
        timer.start();
        while (phases.shown.isNull() && timer.elapsed() < waitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const QImage before = fresh();
            const QImage onScreen = screen();
            if (fresh() != before || onScreen != before)
                continue;
            if (!seen.isEmpty() && seen.last() == onScreen)
                continue;
            seen.append(onScreen);
            if (seen.size() > 3)
                seen.removeFirst();
            if (seen.size() == 3 && seen[0] == seen[2]) {
                phases.hidden = seen[0];
                phases.shown = seen[1];
            }
        }
        // Which of the two is the caret shown: the one with the caret's colour where it belongs.
        if (!phases.shown.isNull() && caretPixels(phases.hidden) > caretPixels(phases.shown))
            std::swap(phases.shown, phases.hidden);
        return phases;
    }

    // Where the component puts the caret: at the point of the current position, one pixel into
    // the character before it, a line high.
    QRect expectedCaret() const
    {
        const long position = send(QsciScintillaBase::SCI_GETCURRENTPOS);
        const int x = int(send(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, position));
        const int y = int(send(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, position));
        const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
        return QRect(x - 1, y, 2, int(send(QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(line))));
    }
    int caretPixels(const QImage &image) const
    {
        const QRgb caret = qRgb(0, 0, 0);
        int count = 0;
        const QRect area = expectedCaret() & image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixel(x, y) == caret;
        return count;
    }

private:
    QWidget m_window;
    TSynMemo *m_memo = nullptr;
    int m_flashTime = QGuiApplication::styleHints()->cursorFlashTime();
};

// Where two pictures differ.
QRect difference(const QImage &a, const QImage &b)
{
    QRect found;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                found |= QRect(x, y, 1, 1);
    return found;
}

QByteArray longText()
{
    QByteArray text;
    for (int line = 1; line <= 60; ++line)
        text += "<p>line " + QByteArray::number(line) + " of the page</p>\n";
    return text;
}

} // namespace

// After each step the caret blinks where the component puts it, a line high, and nothing else on
// the screen differs from a fresh painting: no caret is left behind where it was, and the text
// moved or typed under it shows whole.
TEST(EditorCaret, BlinksWhereTheCaretIsAfterEachStep)
{
    ShownEditor shown(longText());
    ASSERT_TRUE(shown.ready());
    QWidget *viewport = shown.viewport();
    const struct {
        const char *step;
        std::function<void()> act;
    } steps[] = {
        {"at the start", [] {}},
        {"End", [&] { QTest::keyClick(shown.editor(), Qt::Key_End); }},
        {"typed", [&] { QTest::keyClicks(shown.editor(), "abc"); }},
        {"Backspace", [&] { QTest::keyClick(shown.editor(), Qt::Key_Backspace); }},
        {"Down twice", [&] { QTest::keyClick(shown.editor(), Qt::Key_Down); QTest::keyClick(shown.editor(), Qt::Key_Down); }},
        {"Enter", [&] { QTest::keyClick(shown.editor(), Qt::Key_Return); }},
        {"Ctrl+End, scrolled down", [&] { QTest::keyClick(shown.editor(), Qt::Key_End, Qt::ControlModifier); }},
        {"clicked into the text", [&] { QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(80, 40)); }},
        {"Page Up", [&] { QTest::keyClick(shown.editor(), Qt::Key_PageUp); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        const Phases phases = shown.phases();
        ASSERT_FALSE(phases.shown.isNull()) << "the caret blinks";
        ASSERT_FALSE(phases.hidden.isNull());
        const QRect caret = shown.expectedCaret();
        const QRect blinking = difference(phases.shown, phases.hidden);
        EXPECT_TRUE(caret.contains(blinking)) << "blinks at " << blinking.x() << "," << blinking.y() << " "
                                              << blinking.width() << "x" << blinking.height() << ", belongs at "
                                              << caret.x() << "," << caret.y() << " " << caret.height() << " high";
        EXPECT_EQ(blinking.height(), caret.height()) << "a line high";
        EXPECT_GT(shown.caretPixels(phases.shown), 0) << "in the caret's colour";
    }
}

// With the caret scrolled out of sight, or the keyboard elsewhere, no caret shows and nothing
// blinks.
TEST(EditorCaret, NoneShowsOutOfSightOrWithoutTheKeyboard)
{
    ShownEditor shown(longText());
    ASSERT_TRUE(shown.ready());
    const struct {
        const char *case_;
        std::function<void()> act;
    } cases[] = {
        {"scrolled out of sight", [&] { shown.editor()->SendScintilla(QsciScintillaBase::SCI_LINESCROLL, 0, 40); }},
        {"keyboard elsewhere", [&] { shown.editor()->clearFocus(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.case_);
        shown.editor()->setFocus();
        shown.send(QsciScintillaBase::SCI_GOTOPOS, 0);
        ASSERT_FALSE(shown.phases().shown.isNull()) << "blinks before";
        c.act();
        QCoreApplication::processEvents();
        // Two whole blinks show nothing but what a fresh painting shows.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 2 * flashMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const QImage before = shown.fresh();
            const QImage onScreen = shown.screen();
            if (before == shown.fresh())
                ASSERT_EQ(onScreen, before);
        }
    }
}

// A blink repaints the caret's own pixels only: the component paints nothing while the editor
// sits idle with its caret blinking.
TEST(EditorCaret, IdleBlinkingPaintsNoText)
{
    ShownEditor shown(longText());
    ASSERT_TRUE(shown.ready());
    ASSERT_FALSE(shown.phases().shown.isNull());
    int componentPaints = 0;
    QObject::connect(shown.editor(), &QsciScintillaBase::SCN_PAINTED, [&] { ++componentPaints; });
    int blinks = 0;
    QImage last = shown.screen();
    QElapsedTimer timer;
    timer.start();
    while (blinks < 4 && timer.elapsed() < waitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const QImage now = shown.screen();
        blinks += now != last;
        last = now;
    }
    EXPECT_GE(blinks, 4);
    EXPECT_EQ(componentPaints, 0);
}

// Where the component shows more than a plain caret it paints and blinks its own, as before:
// the overwrite caret and one caret on each line of a rectangular selection. Back to a plain
// caret, the editor paints it again.
TEST(EditorCaret, TheComponentPaintsItsOwnSpecialCarets)
{
    ShownEditor shown(longText());
    ASSERT_TRUE(shown.ready());
    const struct {
        const char *case_;
        std::function<void()> enter;
        std::function<void()> leave;
    } cases[] = {
        {"overwrite", [&] { QTest::keyClick(shown.editor(), Qt::Key_Insert); },
         [&] { QTest::keyClick(shown.editor(), Qt::Key_Insert); }},
        {"rectangular selection",
         [&] {
             shown.send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, 2);
             shown.send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET,
                        static_cast<unsigned long>(shown.send(QsciScintillaBase::SCI_POSITIONFROMLINE, 3) + 5));
         },
         [&] { shown.send(QsciScintillaBase::SCI_GOTOPOS, 0); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.case_);
        c.enter();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.send(QsciScintillaBase::SCI_GETCARETSTYLE) == QsciScintillaBase::CARETSTYLE_LINE; }, waitMs));
        EXPECT_EQ(shown.send(QsciScintillaBase::SCI_GETCARETPERIOD), flashMs / 2);
        const Phases special = shown.phases();
        EXPECT_FALSE(special.shown.isNull()) << "blinks";
        c.leave();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.send(QsciScintillaBase::SCI_GETCARETSTYLE) == QsciScintillaBase::CARETSTYLE_INVISIBLE; }, waitMs));
        EXPECT_EQ(shown.send(QsciScintillaBase::SCI_GETCARETPERIOD), 0);
        const Phases plain = shown.phases();
        ASSERT_FALSE(plain.shown.isNull());
        EXPECT_TRUE(shown.expectedCaret().contains(difference(plain.shown, plain.hidden)));
    }
}
