/*
 * Walks the active editor's text one character at a time and asks about each character that has a
 * rule in the rules file. For each match it selects the character, shows a prompt, and waits in a
 * nested QEventLoop until Replace, Ignore or Cancel calls Answer. The walk starts from a zero
 * timer after the first show. It lets events run every 20 ms and checks a QPointer after each
 * chance the dialog had to be destroyed. Walk, AskAbout and the button handlers share the F*
 * flags. Positions are Scintilla byte offsets, re-read after each step because replacements change
 * the text.
 */
#include "markup/specchar/SpecCharCheckForm.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/ScintillaBytes.h"
#include "documents/editor/SynMemo.h"
#include "platform/StartupGlobals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <Qsci/qsciscintilla.h>

namespace {

// The editor's bytes of the character at a byte offset, and where the next character begins: a
// character is read where it lies, never by reading the whole text again.
struct EditorCharacter {
    QString text;
    long next = 0;
};

// SCI_POSITIONAFTER gives the start of the next character, and the bytes up to it are fetched one
// at a time. For example, a two-byte UTF-8 character at 5 gives next 7. The bytes are decoded as
// UTF-8 when the document holds UTF-8, and with the editor's charset otherwise.
EditorCharacter CharacterAt(const TSynMemo &editor, long position)
{
    QsciScintilla &scintilla = *editor.Editor();
    EditorCharacter character;
    character.next = long(
        scintilla.SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, static_cast<unsigned long>(position)));
    QByteArray bytes;
    for (long at = position; at < character.next; ++at)
        bytes.append(char(scintilla.SendScintilla(QsciScintillaBase::SCI_GETCHARAT, static_cast<unsigned long>(at))));
    character.text = ScintillaBytes::HoldsUtf8(scintilla) ? QString::fromUtf8(bytes) : editor.Charset().decode(bytes);
    return character;
}

// The byte length, asked afresh on each call because replacements grow the text.
long TextLength(const TSynMemo &editor)
{
    return long(editor.Editor()->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

} // namespace

TfrmSpecCharCheck::TfrmSpecCharCheck(TSynMemo &editor, const QString &rulesFile, QWidget *parent)
    : QDialog(parent), m_editor(editor), m_rulesFile(rulesFile)
{
    setWindowTitle(QStringLiteral("Checking for Special Characters"));
    // The dialog stays above the editor while that editor's text is selected and changed.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    lblPrompt = new QLabel(QStringLiteral("Checking..."));
    lblPrompt->setTextFormat(Qt::PlainText);
    lblPrompt->setWordWrap(true);
    // Two lines of height are reserved so that longer prompts do not grow the fixed-size dialog.
    lblPrompt->setMinimumHeight(lblPrompt->fontMetrics().lineSpacing() * 2);
    StatusBar = new QProgressBar;
    StatusBar->setTextVisible(false);
    StatusBar->setValue(0);
    btnReplace = new QPushButton(QStringLiteral("&Replace"));
    btnIgnore = new QPushButton(QStringLiteral("&Ignore"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnReplace->setEnabled(false);
    btnIgnore->setEnabled(false);
    // Neither Replace nor Ignore becomes the button that Enter presses.
    btnReplace->setAutoDefault(false);
    btnIgnore->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnReplace);
    buttons->addWidget(btnIgnore);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(StatusBar);
    layout->addLayout(buttons);
    setFixedSize(420, sizeHint().height());

    connect(btnReplace, &QPushButton::clicked, this, [this] { Answer(true, false); });
    connect(btnIgnore, &QPushButton::clicked, this, [this] { Answer(false, false); });
    // While the walk runs, Cancel stops it through Answer. Once the walk has ended, the same
    // button, now "Close", closes the dialog.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (FRunning)
            Answer(false, true);
        else
            QDialog::reject();
    });
}

void TfrmSpecCharCheck::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FStarted keeps the walk to the first show only.
    if (FStarted)
        return;
    FStarted = true;
    // The walk begins once the dialog is up and its event loop runs.
    QTimer::singleShot(0, this, [this] { Walk(); });
}

void TfrmSpecCharCheck::reject()
{
    // Esc or closing the window: during the walk it is Cancel, afterwards it closes.
    btnCancel->click();
}

// Cancel always sets FCancelled and leaves any wait. Replace and Ignore count only while a
// question is waiting, and are dropped otherwise.
void TfrmSpecCharCheck::Answer(bool replace, bool cancel)
{
    if (cancel) {
        FCancelled = true;
    } else if (FWaiting) {
        lblPrompt->setText(QStringLiteral("Checking..."));
        (replace ? FReplace : FIgnore) = true;
    } else {
        return;
    }
    FWaiting = false;
    if (m_wait)
        m_wait->quit();
}

bool TfrmSpecCharCheck::AskAbout(qsizetype position, const QString &character, const SpecCharRule &rule)
{
    // Blocks in its own event loop until Answer quits it. It returns false once the user has
    // cancelled.
    QsciScintilla &scintilla = *m_editor.Editor();
    // The character now at the position (after an earlier replacement, the first of the entity).
    const long end = CharacterAt(m_editor, long(position)).next;
    scintilla.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(position), end);
    lblPrompt->setText(SpecCharPrompt(character, rule.replacement));
    // Clears the previous answer so that only a click on this question counts.
    FReplace = FIgnore = false;
    FWaiting = true;
    btnReplace->setEnabled(true);
    btnIgnore->setEnabled(true);
    QEventLoop wait;
    // Answer quits the loop through m_wait. It is cleared afterwards so that later answers never
    // reach a finished loop.
    m_wait = &wait;
    wait.exec();
    m_wait = nullptr;
    if (FReplace)
        m_editor.SetSelText(rule.replacement.toUtf8());
    btnReplace->setEnabled(false);
    btnIgnore->setEnabled(false);
    return !FCancelled;
}

void TfrmSpecCharCheck::Walk()
{
    FRunning = true;
    QFile file(m_rulesFile);
    // If the file cannot be opened, the dialog only shows the path, offers Close, and checks
    // nothing.
    if (!file.open(QIODevice::ReadOnly)) {
        // The rule file is shipped with the program; without it there is nothing to look for.
        FRunning = false;
        lblPrompt->setText(QStringLiteral("The special-character rules could not be read from ") + m_rulesFile);
        btnCancel->setText(QStringLiteral("Close"));
        return;
    }
    const QList<SpecCharRule> rules = ParseSpecCharRules(file.readAll());
    // alive turns null if the dialog is destroyed during processEvents or AskAbout's loop. Walk
    // then returns without touching members.
    const QPointer<TfrmSpecCharCheck> alive(this);
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // The range is in bytes, and its maximum is refreshed as replacements change the length.
    StatusBar->setRange(0, int(TextLength(m_editor)));
    for (long position = 0; position < TextLength(m_editor) && !FCancelled;) {
        // The window answers a few dozen times a second; the walk itself runs on between.
        if (sinceEvents.elapsed() >= 20) {
            StatusBar->setMaximum(int(TextLength(m_editor)));
            StatusBar->setValue(int(position));
            QCoreApplication::processEvents();
            sinceEvents.restart();
            if (!alive)
                return;
        }
        const EditorCharacter character = CharacterAt(m_editor, position);
        // Rules are tried in file order. Each rule whose character matches is asked about in turn,
        // and Cancel stops the remaining rules for this character.
        for (const SpecCharRule &rule : rules) {
            if (rule.character != character.text)
                continue;
            if (!AskAbout(position, character.text, rule) || !alive)
                break;
        }
        if (!alive)
            return;
        // On after the character now at the position (inside an entity put there).
        position = CharacterAt(m_editor, position).next;
    }
    StatusBar->setValue(StatusBar->maximum());
    FRunning = false;
    // FCancelled decides which message is shown, and the button then closes the dialog.
    lblPrompt->setText(FCancelled ? QStringLiteral("Check Aborted!") : QStringLiteral("Finished!"));
    btnCancel->setText(QStringLiteral("Close"));
}

bool ExecuteSpecCharCheck()
{
    // With no open document or no editor, nothing is shown.
    if (!HasOpenDocuments() || !Workspace()->SynEditor())
        return false;
    // The rules are read from "specchar.dat" in the program folder, and the dialog is parented to
    // the active window.
    TfrmSpecCharCheck form(*Workspace()->SynEditor(), Globals().ProgramFolder + QStringLiteral("specchar.dat"),
                           QApplication::activeWindow());
    form.exec();
    // The result is false in every case, including after a finished walk.
    return false;
}
