// Documents in the shared source editor: opening a 20 MB page (beside reading it with cat, and the
// memory it takes), switching between two large documents and between two tiny ones, and typing
// one character in a 5 MB line.
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "platform/PromptService.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A page of about Size bytes of ordinary markup, CR LF line ends.
QString pageFile(const QString &name, qsizetype size)
{
    const QString path = folder().path() + QLatin1Char('/') + name;
    if (QFile::exists(path))
        return path;
    QByteArray html("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
                    "<title>Big</title>\r\n</head>\r\n<body>\r\n");
    int row = 0;
    while (html.size() < size)
        html += "<tr><td class=\"cell\">Row " + QByteArray::number(++row)
                + "</td><td><a href=\"page.html\">a link</a> and some text</td></tr>\r\n";
    html += "</body>\r\n</html>\r\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(html);
    return path;
}

// One line of Size bytes.
QString longLineFile(qsizetype size)
{
    const QString path = folder().path() + QStringLiteral("/line.html");
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("<p>" + QByteArray(size, 'x') + "</p>");
    }
    return path;
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

struct Workspace {
    Workspace()
    {
        SetWorkspace(&workspace);
        SetPromptHandler([](const PromptRequest &) { return PromptButton::No; });
    }
    ~Workspace()
    {
        for (int i = workspace.Count() - 1; i >= 0; --i)
            workspace.Record(i)->Modified = false;
        DocumentCloseAll();
        SetWorkspace(nullptr);
        SetPromptHandler({});
    }
    DocumentWorkspace workspace;
};

void BM_Cat20MB(benchmark::State &state)
{
    const QString path = pageFile(QStringLiteral("big.html"), 20 << 20);
    for (auto _ : state) {
        QProcess cat;
        cat.setStandardOutputFile(QProcess::nullDevice());
        cat.start(QStringLiteral("cat"), {path});
        cat.waitForFinished(-1);
    }
}
BENCHMARK(BM_Cat20MB)->Unit(benchmark::kMillisecond);

void BM_Open20MB(benchmark::State &state)
{
    const QString path = pageFile(QStringLiteral("big.html"), 20 << 20);
    Workspace ws;
    long growth = 0;
    for (auto _ : state) {
        const long before = residentKiB();
        DocumentOpen(path);
        QCoreApplication::processEvents();
        state.PauseTiming();
        growth = std::max(growth, residentKiB() - before);
        DocumentClose(-1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["file_MiB"] = double(QFile(path).size()) / (1 << 20);
    state.counters["resident_growth_MiB"] = double(growth) / 1024;
    state.counters["growth_per_file_size"] = double(growth) * 1024 / double(QFile(path).size());
}
BENCHMARK(BM_Open20MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void switchTabs(benchmark::State &state, qsizetype size)
{
    Workspace ws;
    DocumentOpen(pageFile(QStringLiteral("a%1.html").arg(size), size));
    DocumentOpen(pageFile(QStringLiteral("b%1.html").arg(size), size));
    int next = 0;
    for (auto _ : state) {
        ws.workspace.ActivateTab(next);
        next = 1 - next;
    }
}

void BM_SwitchTabs20MB(benchmark::State &state) { switchTabs(state, 20 << 20); }
void BM_SwitchTabsTiny(benchmark::State &state) { switchTabs(state, 200); }
BENCHMARK(BM_SwitchTabs20MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchTabsTiny)->Unit(benchmark::kMillisecond);

void BM_TypeInA5MBLine(benchmark::State &state)
{
    Workspace ws;
    DocumentOpen(longLineFile(5 << 20));
    QsciScintilla *editor = ws.workspace.SynEditor()->Editor();
    ws.workspace.SynEditor()->resize(800, 600);
    ws.workspace.SynEditor()->show();
    editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(2 << 20));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(editor, &press);
        QCoreApplication::sendEvent(editor, &release);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TypeInA5MBLine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
