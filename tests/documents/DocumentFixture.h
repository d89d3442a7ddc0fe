#pragma once
// A workspace of real documents for one test: real files in a private folder, prompts answered
// and recorded, file dialogs answered from a queue, and the program-wide values the document
// routines read set to known values (the whole set restored afterwards).
#include "documents/DocumentFileDialogs.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/ScintillaBytes.h"
#include "documents/editor/SynMemo.h"
#include "platform/AppPaths.h"
#include "platform/StartupGlobals.h"
#include "support/PromptRecorder.h"
#include "support/ScopedGlobals.h"
#include "support/TempTree.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <deque>

// The 256 byte values in order, for pages that must keep every byte.
inline QByteArray EveryByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

class DocumentFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Globals().UserFolder = tree.makeDir(QStringLiteral("user")) + QLatin1Char('/');
        Globals().WorkingFolder = tree.makeDir(QStringLiteral("work")) + QLatin1Char('/');
        Globals().IniPath = tree.path(QStringLiteral("brisk.ini"));
        Globals().UnixLineEndExts = QStringLiteral("*.pl;*.cgi;");
        Globals().HTMLFileExts = QStringLiteral("*.html;*.htm;*.shtml");
        Globals().ServerFileExts = QStringLiteral("*.php;*.asp");
        Globals().TextFileExts = QStringLiteral("*.txt;*.css;*.js");
        Globals().ImageFileExts = QStringLiteral("*.gif;*.jpg;*.png");
        Globals().SoundFileExts = QStringLiteral("*.wav;*.mid");
        Globals().StartInDesignMode = false;
        Globals().OnDemandPreview = false;
        Globals().DefaultWordWrap = false;
        SetWorkspace(&workspace);
        SetFileDialogHandler([this](const FileDialogRequest &request) {
            dialogRequests.push_back(request);
            if (dialogAnswers.empty())
                return QStringList();
            const QStringList answer = dialogAnswers.front();
            dialogAnswers.pop_front();
            return answer;
        });
    }

    void TearDown() override
    {
        // Unsaved documents go without a question.
        prompts.clear();
        for (int i = workspace.Count() - 1; i >= 0; --i) {
            workspace.Record(i)->Modified = false;
            workspace.Record(i)->ChangedOutside = false;
            workspace.Record(i)->SavedText = workspace.StoredText(*workspace.Record(i));
        }
        DocumentCloseAll();
        SetFileDialogHandler({});
        SetWorkspace(nullptr);
    }

    TSynMemo &editor() { return *workspace.SynEditor(); }
    // Typing-like edit: the text replaces the selection at the caret.
    void type(const QByteArray &text)
    {
        editor().Editor()->SendScintilla(QsciScintillaBase::SCI_REPLACESEL, static_cast<unsigned long>(0),
                                         text.constData());
    }
    // Places the caret at a byte offset of the active document.
    void caretAt(qsizetype raw) { ScintillaBytes::Select(*editor().Editor(), raw, raw); }
    // Key presses as the keyboard gives them, one character each.
    void typeKeys(const QString &text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor().Editor(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor().Editor(), &release);
        }
    }
    qsizetype caret()
    {
        return ScintillaBytes::FileOffset(*editor().Editor(),
                                          editor().Editor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    }
    QByteArray activeBytes() { return workspace.StoredText(*workspace.Record(-1)); }
    // Opens a file written into the tree; the path of the file.
    QString openFile(const QString &relative, const QByteArray &bytes)
    {
        const QString path = tree.write(relative, bytes);
        EXPECT_TRUE(DocumentOpen(path));
        return path;
    }
    QStringList openNames() const
    {
        const QString names = GetOpenFileNames();
        return names.isEmpty() ? QStringList() : names.split(QStringLiteral("\r\n"));
    }

    // The program-wide values come back as they were when the test ends.
    ScopedGlobals globals;
    TempTree tree;
    PromptRecorder prompts{PromptButton::Ok};
    DocumentWorkspace workspace;
    std::deque<QStringList> dialogAnswers;
    std::vector<FileDialogRequest> dialogRequests;
};
