/*
 * A line edit for the status-bar message that keeps apostrophes and double quotes out by two
 * routes. keyPressEvent drops a typed quote, and removeQuotes, run on every textChanged, strips
 * quotes that arrive by paste or setText. CreateStatusMessageControls builds the check box, label
 * and field and ties the label's and field's enabled state and the field's background to the box.
 */
#include "markup/link/StatusMessageEdit.h"

#include "markup/link/LinkMarkup.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>

StatusMessageEdit::StatusMessageEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &StatusMessageEdit::removeQuotes);
}

void StatusMessageEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Only a key that types exactly one quote character is swallowed; accepting it without passing
    // it on means no text changes.
    if (typed.size() == 1 && LinkMarkup::IsMessageQuote(typed.front())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void StatusMessageEdit::removeQuotes()
{
    // The caret is read before setText, which moves it to the end.
    const LinkMarkup::GuardedText guarded = LinkMarkup::StripMessageQuotes(text(), cursorPosition());
    if (guarded.text == text())
        return;
    // Blocking signals keeps setText from emitting textChanged and re-entering this slot; other
    // listeners also do not see this second change.
    const QSignalBlocker quiet(this);
    setText(guarded.text);
    setCursorPosition(guarded.caret);
}

StatusMessageControls CreateStatusMessageControls(QWidget *parent)
{
    auto *check = new QCheckBox(QStringLiteral("Show Status Window Message On MouseOver"), parent);
    auto *label = new QLabel(QStringLiteral("Web Browser Window Message"), parent);
    auto *edit = new StatusMessageEdit(parent);
    label->setBuddy(edit);
    // The lambda runs with edit as its context object, so the connection ends when the field is
    // destroyed.
    const auto apply = [label, edit](bool on) {
        label->setEnabled(on);
        edit->setEnabled(on);
        // The field's own background when on, the button face when off.
        const QPalette standard = QApplication::palette(edit);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, standard.color(on ? QPalette::Base : QPalette::Button));
        edit->setPalette(palette);
    };
    QObject::connect(check, &QCheckBox::toggled, edit, apply);
    // Applied once up front so the initial look matches the unchecked box.
    apply(false);
    return {check, label, edit};
}

void StatusMessageControls::addTo(QBoxLayout *layout) const
{
    layout->addWidget(check);
    layout->addWidget(label);
    layout->addWidget(edit);
}
