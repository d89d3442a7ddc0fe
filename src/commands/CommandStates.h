#pragma once
// Which command items are enabled, shown and checked for the current document and page. The
// rules are a pure function of a snapshot of the window's state, so that they can be read and
// checked as a table; the main window takes the snapshot and applies the result to its items.
#include <QHash>
#include <QString>

#include <optional>

class CommandRegistry;

// The pages of the editor page control.
enum class EditorPage { CodeEditor, VisualEditor, Preview, Help };

// What the visual editor says is possible at its current selection.
struct VisualEditorReport {
    bool undo = false;
    bool redo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool indent = false;
    bool outdent = false;
    bool setFont = false;
    bool setFontSize = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool justifyLeft = false;
    bool justifyCenter = false;
    bool justifyRight = false;
    bool justifyFull = false;
    bool paragraph = false;
    bool lineBreak = false;
    bool insertColumn = false;
    bool insertRow = false;
    bool deleteColumn = false;
    bool deleteRow = false;
    bool mergeCells = false;
    bool splitCell = false;
    bool canMoveSelection = false; // the selection may be wrapped in a positioned block
    bool selectionEmpty = true;
    QString selectedTagName; // tag name of the selected element
    bool positioned = false; // the selected element is a positioned layer (absolute or relative)
};

// The window's state that the rules look at.
struct CommandStateSnapshot {
    bool documentOpen = false; // at least one document tab
    EditorPage page = EditorPage::CodeEditor;
    bool hasSelection = false;    // the active editor has selected text
    bool viewModeNotCode = false; // the active document's view mode is not the code view
    bool codeCanUndo = false;
    bool codeCanRedo = false;
    bool modified = false;
    bool untitled = false;
    int fileType = 0;
    bool customizing = false; // the bars are being customised
    bool visualEditorPresent = false;
    VisualEditorReport visual; // all false without a visual editor
};

enum class ItemVisibility { Always, Never, WhileCustomizing };

// The state a rule gives one item; a part left empty keeps what the item has.
struct ItemState {
    std::optional<bool> enabled;
    std::optional<ItemVisibility> visible;
    std::optional<bool> checked;
};

// By item name (see CommandTable); items no rule names are absent.
class CommandStates
{
public:
    void setEnabled(const QString &name, bool enabled) { m_items[name].enabled = enabled; }
    void setVisible(const QString &name, ItemVisibility visible) { m_items[name].visible = visible; }
    void setChecked(const QString &name, bool checked) { m_items[name].checked = checked; }

    const QHash<QString, ItemState> &items() const { return m_items; }
    std::optional<ItemState> item(const QString &name) const;
    // The state of the first fixed item carrying the number.
    std::optional<ItemState> itemOfCommand(int number) const;
    // Later states win, part by part.
    void merge(const CommandStates &other);

private:
    QHash<QString, ItemState> m_items;
};

// The Flash text wizard, a separate program in the program folder; its item shows only while the
// program is there.
QString FlashTextWizardPath();

namespace CommandStateRules {

// The conditions of the rules.
bool D(const CommandStateSnapshot &s); // a document is open
bool E(const CommandStateSnapshot &s); // D and the Code Editor or Visual Editor page
bool C(const CommandStateSnapshot &s); // D and the Code Editor page
bool V(const CommandStateSnapshot &s); // D and the document is not in the code view

void UpdateFileStates(const CommandStateSnapshot &snapshot, CommandStates &states);
void UpdateEditStates(const CommandStateSnapshot &snapshot, CommandStates &states);
void UpdateViewStates(const CommandStateSnapshot &snapshot, CommandStates &states);
void UpdateInsertStates(const CommandStateSnapshot &snapshot, CommandStates &states);
void UpdateFormatStates(const CommandStateSnapshot &snapshot, CommandStates &states);
void UpdateToolsStates(const CommandStateSnapshot &snapshot, CommandStates &states);
void UpdateDocumentStates(const CommandStateSnapshot &snapshot, CommandStates &states);
void UpdateDesignerStates(const CommandStateSnapshot &snapshot, CommandStates &states);
// Disables every item whose number has no registered command (it is not available yet), and
// gives the items of registered commands with an enabled rule the state of that rule.
void ApplyAvailability(const CommandStateSnapshot &snapshot, const CommandRegistry &registry, CommandStates &states);

// All of the above in that order.
CommandStates UpdateCommandStates(const CommandStateSnapshot &snapshot, const CommandRegistry &registry);

} // namespace CommandStateRules
