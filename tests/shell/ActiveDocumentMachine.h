#pragma once
// Drives the real main window through a seeded random walk over two to four documents, as the user
// does it: File > Open, File > New Blank Page, File > Close and File > Save from the File menu,
// clicks on the document tabs and on the Visual Editor and Code Editor tabs, and typing into the
// view on show. After every step the window is compared with a small model of what the user did:
// the active tab and the view on show are the ones the user left, the page on show is the active
// document's own, every document holds exactly its bytes with only the typed text added (line
// ends and encoding untouched), and every file on disk holds exactly what was last saved to it.
// (A file saved from a new page is named .xhtml: the credit footer goes only into .html and .htm
// files saved for the first time, and is not the walk's business.)
//
// The files differ in their line ends (LF, CR LF, CR LF with lone LFs inside the paragraph that
// is typed into) and encodings (UTF-8 with and without a declaration, windows-1252). Text is
// always typed at the same place of a file's first paragraph (TypingPlace). Prompts are answered
// by the caller with No (a document closed with changes is closed without saving them).
#include "documents/DocumentFileDialogs.h"
#include "documents/DocumentRec.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/WorkspaceHost.h"
#include "documents/editor/ScintillaBytes.h"
#include "documents/editor/SynMemo.h"
#include "platform/StartupGlobals.h"
#include "platform/pages/PageView.h"
#include "shell/MainWindow.h"
#include "shell/bars/CommandBars.h"
#include "visual/VisualEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMenu>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <random>
#include <vector>

class ActiveDocumentMachine
{
public:
    // The files of the walk, as they are first written.
    struct PoolFile {
        const char *name;
        QByteArray bytes;
        const char *word; // a word only this file's page shows
    };
    static std::vector<PoolFile> Pool()
    {
        return {
            {"lfA.html",
             "<!DOCTYPE html>\n<html>\n<head>\n<title>lf page</title>\n</head>\n<body>\n<h1>wordlf</h1>\n"
             "<p>alpha\nbeta</p>\n<pre>a\nb</pre>\n</body>\n</html>\n",
             "wordlf"},
            {"crB.html",
             "<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>cr page</title>\r\n</head>\r\n<body>\r\n"
             "<h1>wordcr</h1>\r\n<p>alpha\r\nbeta gr\xc3\xbc\xc3\x9f</p>\r\n<pre>c\r\nd</pre>\r\n</body>\r\n</html>\r\n",
             "wordcr"},
            {"mixed.html",
             "<html>\r\n<head>\r\n<title>mixed page</title>\r\n</head>\r\n<body>\r\n<h1>wordmix</h1>\r\n"
             "<p>alpha\nbeta\r\ngamma\ndelta</p>\r\n<p>kept\nline</p>\r\n</body>\r\n</html>\r\n",
             "wordmix"},
            {"west.html",
             "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
             "<title>western page</title>\r\n</head>\r\n<body>\r\n<h1>wordwest</h1>\r\n"
             "<p>alpha caf\xe9\r\nna\xefve</p>\r\n</body>\r\n</html>\r\n",
             "wordwest"},
        };
    }

    // Folder: where the files are written and saved (it must exist).
    ActiveDocumentMachine(TfrmVHEditor &window, const QString &folder) : m_window(window), m_folder(folder)
    {
        for (const PoolFile &file : Pool()) {
            Known known{QDir(folder).filePath(QLatin1String(file.name)), file.bytes, QLatin1String(file.word)};
            writeFile(known.path, known.saved);
            m_files.push_back(known);
        }
        SetFileDialogHandler([this](const FileDialogRequest &request) {
            if (request.kind == FileDialogRequest::Open)
                return m_nextOpen.isEmpty() ? QStringList() : QStringList{m_nextOpen};
            return QStringList{QDir(m_folder).filePath(QStringLiteral("saved%1.xhtml").arg(++m_savedCount))};
        });
    }
    ~ActiveDocumentMachine() { SetFileDialogHandler({}); }
    ActiveDocumentMachine(const ActiveDocumentMachine &) = delete;
    ActiveDocumentMachine &operator=(const ActiveDocumentMachine &) = delete;

    // Runs Steps steps chosen by Seed, checking after each; empty when all held, else what did
    // not hold, with the steps that led there.
    QString Run(quint32 seed, int steps)
    {
        m_random.seed(seed);
        for (int step = 0; step < steps; ++step) {
            const QString name = takeStep(step);
            m_log << name;
            const QString fault = check();
            if (!fault.isEmpty())
                return QStringLiteral("seed %1, step %2: %3\nsteps: %4")
                    .arg(seed)
                    .arg(step)
                    .arg(fault, m_log.join(QStringLiteral(", ")));
        }
        return {};
    }

private:
    struct Known { // a file on disk and what it holds
        QString path;
        QByteArray saved;
        QString word;
    };
    struct Doc { // an open document as the user expects it
        int file = -1;      // index into m_files, -1 while untitled
        QString caption;    // its tab's caption
        QByteArray bytes;   // what it holds now
        bool typable = false;
        int view = WorkspaceHost::CodePage;
    };

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    DocumentWorkspace &ws() const { return *m_window.Documents(); }
    int below(int n) { return int(m_random() % quint32(n)); }
    int newView() const { return Globals().StartInDesignMode ? WorkspaceHost::VisualPage : WorkspaceHost::CodePage; }

    // The File menu's item, where the user finds it, enabled.
    bool clickFileItem(const char *name)
    {
        QAction *action = m_window.Bars()->Action(QLatin1String(name));
        QMenu *menu = m_window.Bars()->Menu(QStringLiteral("mnuFile"));
        if (!action || !menu || !menu->actions().contains(action))
            return false;
        m_window.UpdateCommandStates();
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
    static void clickTab(QTabBar *tabs, int index)
    {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    QString takeStep(int step)
    {
        for (;;) {
            const int count = int(m_docs.size());
            switch (below(7)) {
            case 0: {
                std::vector<int> closed;
                for (int f = 0; f < int(m_files.size()); ++f)
                    if (openIndexOf(f) < 0)
                        closed.push_back(f);
                if (count >= 4 || closed.empty())
                    continue;
                const int file = closed[size_t(below(int(closed.size())))];
                m_nextOpen = m_files[size_t(file)].path;
                clickFileItem("miOpen");
                m_nextOpen.clear();
                const QByteArray &bytes = m_files[size_t(file)].saved;
                m_docs.push_back({file, QFileInfo(m_files[size_t(file)].path).fileName(), bytes,
                                  bytes.contains("<p>al"), newView()});
                m_active = count;
                return QStringLiteral("open ") + m_docs.back().caption;
            }
            case 1: {
                if (count >= 4)
                    continue;
                clickFileItem("miNewBlank");
                // What a blank page holds is the page's own business; that it is this document's
                // and stays as it is, is the model's.
                const QByteArray blank = ws().Count() > count ? ws().StoredText(*ws().Record(ws().Count() - 1)) : "";
                m_docs.push_back({-1, ws().TabCaption(count), blank, false, newView()});
                m_active = count;
                return QStringLiteral("new");
            }
            case 2: {
                if (count == 0)
                    continue;
                clickFileItem("miClose");
                m_docs.erase(m_docs.begin() + m_active);
                if (m_active >= int(m_docs.size()))
                    m_active = int(m_docs.size()) - 1;
                return QStringLiteral("close");
            }
            case 3: {
                if (count < 2)
                    continue;
                int tab = below(count - 1);
                if (tab >= m_active)
                    ++tab;
                clickTab(ws().TabBar(), tab);
                m_active = tab;
                return QStringLiteral("tab %1").arg(tab);
            }
            case 4: {
                if (count == 0)
                    continue;
                const int page = m_docs[size_t(m_active)].view == WorkspaceHost::CodePage ? WorkspaceHost::VisualPage
                                                                                          : WorkspaceHost::CodePage;
                clickTab(m_window.pcEditor->tabBar(), page);
                if (page == WorkspaceHost::VisualPage)
                    QTest::qWaitFor([this] { return !m_window.VisualEditor->Busy(); }, 10000);
                m_docs[size_t(m_active)].view = page;
                return page == WorkspaceHost::VisualPage ? QStringLiteral("visual") : QStringLiteral("code");
            }
            case 5: {
                if (count == 0 || !m_docs[size_t(m_active)].typable)
                    continue;
                const QByteArray token = "Zk" + QByteArray::number(step);
                Doc &doc = m_docs[size_t(m_active)];
                if (doc.view == WorkspaceHost::VisualPage)
                    TypeInVisual(m_window, token);
                else
                    TypeInCode(m_window, token);
                doc.bytes.insert(TypingPlace(doc.bytes), token);
                return QStringLiteral("type ") + QString::fromLatin1(token);
            }
            default: {
                if (count == 0)
                    continue;
                Doc &doc = m_docs[size_t(m_active)];
                clickFileItem("miSave");
                if (doc.file < 0) {
                    const QString path = QDir(m_folder).filePath(QStringLiteral("saved%1.xhtml").arg(m_savedCount));
                    m_files.push_back({path, {}, QString()});
                    doc.file = int(m_files.size()) - 1;
                    doc.caption = QFileInfo(path).fileName();
                }
                m_files[size_t(doc.file)].saved = doc.bytes;
                return QStringLiteral("save");
            }
            }
        }
    }

    int openIndexOf(int file) const
    {
        for (size_t i = 0; i < m_docs.size(); ++i)
            if (m_docs[i].file == file)
                return int(i);
        return -1;
    }

public:
    // Where text is typed: right after the "al" of the word "alpha" that starts the first
    // paragraph (not at the word's end, where the browser would make the line break after it a
    // space), and where that is in a document's bytes.
    static qsizetype TypingPlace(const QByteArray &bytes) { return bytes.indexOf("<p>al") + 5; }

    // Typed with the real keys into the page on show, at the typing place; until the page shows it.
    // Keys reach the page once its frame has the focus; the caret is put after that.
    static void TypeInVisual(TfrmVHEditor &window, const QByteArray &token)
    {
        TVisualEditor *visual = window.VisualEditor;
        const auto evaluate = [visual](const QString &expression) {
            return visual->Evaluate(expression).value_or(QVariant()).toString();
        };
        window.activateWindow();
        visual->View()->setFocus();
        QTest::qWaitFor([&] { return evaluate(QStringLiteral("document.hasFocus()")) == QLatin1String("true"); },
                        10000);
        evaluate(QStringLiteral(
            "(() => { const w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT); "
            "for (let t = w.nextNode(); t; t = w.nextNode()) { if (t.parentNode.localName !== 'p' || "
            "!t.data.startsWith('al')) continue; const r = document.createRange(); r.setStart(t, 2); r.collapse(true); "
            "getSelection().removeAllRanges(); getSelection().addRange(r); return 'yes'; } return 'no'; })()"));
        QTest::keyClicks(visual->View()->InputWidget(), QString::fromLatin1(token));
        QTest::qWaitFor(
            [&] { return evaluate(QStringLiteral("document.body.textContent")).contains(QLatin1String("al" + token)); },
            10000);
    }

    // The same in the code view.
    static void TypeInCode(TfrmVHEditor &window, const QByteArray &token)
    {
        TSynMemo &editor = *window.SynEditor;
        const qsizetype at = TypingPlace(editor.RawText());
        ScintillaBytes::Select(*editor.Editor(), at, at);
        QTest::keyClicks(editor.Editor(), QString::fromLatin1(token));
    }

private:

    QString evaluate(const QString &expression)
    {
        return m_window.VisualEditor->Evaluate(expression).value_or(QVariant()).toString();
    }

public:
    // Bytes as a readable line: line ends and bytes outside ASCII as %XX.
    static QString shown(const QByteArray &bytes)
    {
        return QString::fromLatin1(bytes.toPercentEncoding(" <>/=\"!-.;:,?"));
    }

private:
    QString check()
    {
        DocumentWorkspace &w = ws();
        if (w.Count() != int(m_docs.size()))
            return QStringLiteral("%1 tabs, expected %2").arg(w.Count()).arg(m_docs.size());
        for (const Known &file : m_files)
            if (!file.path.isEmpty() && readFile(file.path) != file.saved)
                return QStringLiteral("%1 holds %2, expected %3")
                    .arg(file.path, shown(readFile(file.path)), shown(file.saved));
        if (m_docs.empty())
            return {};
        if (w.ActiveIndex() != m_active)
            return QStringLiteral("tab %1 is active, expected %2").arg(w.ActiveIndex()).arg(m_active);
        for (int i = 0; i < w.Count(); ++i)
            if (w.TabCaption(i) != m_docs[size_t(i)].caption)
                return QStringLiteral("tab %1 is %2, expected %3").arg(i).arg(w.TabCaption(i), m_docs[size_t(i)].caption);
        const Doc &doc = m_docs[size_t(m_active)];
        const int page = m_window.pcEditor->currentIndex();
        if (page != doc.view)
            return QStringLiteral("page %1 shows, expected %2").arg(page).arg(doc.view);
        if (doc.view == WorkspaceHost::VisualPage) {
            const QString text = evaluate(QStringLiteral("document.body.textContent"));
            for (const Known &file : m_files)
                if (!file.word.isEmpty() && text.contains(file.word) != (doc.file >= 0 && file.word == m_files[size_t(doc.file)].word))
                    return QStringLiteral("the visual page shows %1").arg(text);
            const QByteArray now = GetDocumentTextByIndex(m_active);
            if (now != doc.bytes)
                return QStringLiteral("the visual page gives %1, expected %2").arg(shown(now), shown(doc.bytes));
        } else if (m_window.SynEditor->RawText() != doc.bytes) {
            return QStringLiteral("the code view holds %1, expected %2")
                .arg(shown(m_window.SynEditor->RawText()), shown(doc.bytes));
        }
        for (int i = 0; i < w.Count(); ++i)
            if (i != m_active && w.StoredText(*w.Record(i)) != m_docs[size_t(i)].bytes)
                return QStringLiteral("tab %1 holds %2, expected %3")
                    .arg(i)
                    .arg(shown(w.StoredText(*w.Record(i))), shown(m_docs[size_t(i)].bytes));
        return {};
    }

    TfrmVHEditor &m_window;
    QString m_folder;
    std::mt19937 m_random;
    std::vector<Known> m_files;
    std::vector<Doc> m_docs;
    int m_active = -1;
    QString m_nextOpen;
    int m_savedCount = 0;
    QStringList m_log;
};
