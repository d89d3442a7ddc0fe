#pragma once
// A workspace of real documents for one test: real files in a private folder, prompts answered
// and recorded, file dialogs answered from a queue, and the program-wide values the document
// routines read set to known values (and restored afterwards).
#include "support/PromptRecorder.h"
#include "support/TempTree.h"
#include "platform/AppPaths.h"
#include "workspace/documents/DocumentFileDialogs.h"
#include "workspace/documents/DocumentWorkspace.h"
#include "workspace/documents/Documents.h"
#include "platform/StartupGlobals.h"
#include "workspace/documents/editor/SynMemo.h"

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <deque>

class DocumentFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = {UserFolder, WorkingFolder, IniPath, UnixLineEndExts, HTMLFileExts, ServerFileExts, TextFileExts,
                   ImageFileExts, SoundFileExts, StartInDesignMode, OnDemandPreview, DefaultWordWrap};
        UserFolder = tree.makeDir(QStringLiteral("user")) + QLatin1Char('/');
        WorkingFolder = tree.makeDir(QStringLiteral("work")) + QLatin1Char('/');
        IniPath = tree.path(QStringLiteral("brisk.ini"));
        UnixLineEndExts = QStringLiteral("*.pl;*.cgi;");
        HTMLFileExts = QStringLiteral("*.html;*.htm;*.shtml");
        ServerFileExts = QStringLiteral("*.php;*.asp");
        TextFileExts = QStringLiteral("*.txt;*.css;*.js");
        ImageFileExts = QStringLiteral("*.gif;*.jpg;*.png");
        SoundFileExts = QStringLiteral("*.wav;*.mid");
        StartInDesignMode = false;
        OnDemandPreview = false;
        DefaultWordWrap = false;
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
        std::tie(UserFolder, WorkingFolder, IniPath, UnixLineEndExts, HTMLFileExts, ServerFileExts, TextFileExts, ImageFileExts,
                 SoundFileExts, StartInDesignMode, OnDemandPreview, DefaultWordWrap) = m_saved;
    }

    TSynMemo &editor() { return *workspace.SynEditor(); }
    // Typing-like edit: the text replaces the selection at the caret.
    void type(const QByteArray &text)
    {
        editor().Editor()->SendScintilla(QsciScintillaBase::SCI_REPLACESEL, static_cast<unsigned long>(0),
                                         text.constData());
    }
    // Places the caret at a byte offset of the active document.
    void caretAt(qsizetype raw)
    {
        editor().Editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(raw));
    }
    qsizetype caret() { return editor().Editor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS); }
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

    TempTree tree;
    PromptRecorder prompts{PromptButton::Ok};
    DocumentWorkspace workspace;
    std::deque<QStringList> dialogAnswers;
    std::vector<FileDialogRequest> dialogRequests;

private:
    std::tuple<QString, QString, QString, QString, QString, QString, QString, QString, QString, bool, bool, bool> m_saved;
};
