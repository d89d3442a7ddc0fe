#include "documents/editor/EditorScreenReader.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessibleWidget>
#include <QSet>

namespace {

bool readerListening = false;

// The editors described plainly while no reader listens.
QSet<const QObject *> &plainEditors()
{
    static QSet<const QObject *> editors;
    return editors;
}

// Asked before the widget's own factory (Qt asks the last installed first).
QAccessibleInterface *plainEditorInterface(const QString &, QObject *object)
{
    if (readerListening || !plainEditors().contains(object))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

} // namespace

EditorScreenReader::EditorScreenReader(QsciScintilla *editor, QObject *parent) : QObject(parent), m_editor(editor)
{
    static const bool installed = [] {
        readerListening = QAccessible::isActive();
        QAccessible::installFactory(plainEditorInterface);
        return true;
    }();
    Q_UNUSED(installed);
    plainEditors().insert(m_editor);
    QAccessible::installActivationObserver(this);
}

EditorScreenReader::~EditorScreenReader()
{
    QAccessible::removeActivationObserver(this);
    plainEditors().remove(m_editor);
}

bool EditorScreenReader::Listening()
{
    return readerListening;
}

void EditorScreenReader::accessibilityActiveChanged(bool active)
{
    readerListening = active;
    // A description of the other kind, made before, gives way; the next one asked for is of the
    // right kind. (The plain one offers no text.)
    if (QAccessibleInterface *description = QAccessible::queryAccessibleInterface(m_editor)) {
        const bool plain = description->textInterface() == nullptr;
        if (plain == active)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(description));
    }
    emit listeningChanged(active);
}
