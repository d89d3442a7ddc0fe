#pragma once
// The base of every property panel: a strip of labelled fields built from a PanelDescriptor,
// filled from the visual editor's last selection snapshot (never waiting on the page) and writing
// each change to the selected element as one call into the page, in the order they happen.
// While it fills its fields, and while it writes, the panel is Updating: a change then writes
// nothing and a refresh does nothing, so filling never writes back and the field being typed in
// keeps its text and caret. Everything one change of a field writes is one step of the page's undo,
// and so is a value typed into a field key by key while the field keeps the focus.
#include "visual/VisualEditor.h"
#include "visual/VisualUndoStep.h"
#include "visual/panels/PanelFields.h"

#include <QColor>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QButtonGroup;

class TCustomDHTMLProp : public QWidget
{
    Q_OBJECT

public:
    // Before an attribute is set or removed (removal: an empty value); the handler may change the
    // value or set Handled to stop the write.
    using AttribEvent = std::function<void(TCustomDHTMLProp *sender, const QString &tagName, const QString &name,
                                           QString &value, bool &handled)>;
    // Before the panel shows its own file dialog; a handler that sets Handled supplies FileName.
    using BrowseEvent = std::function<void(TCustomDHTMLProp *sender, QString &fileName, QString &initialFolder,
                                           QString &filter, bool &handled)>;
    // Before the image panel makes the selection a link to Href.
    using LinkEvent = std::function<void(TCustomDHTMLProp *sender, QString &href, bool &handled)>;
    // Shows a colour dialog starting at the colour; an invalid colour when cancelled.
    using ColorChooser = std::function<QColor(const QColor &initial)>;

    explicit TCustomDHTMLProp(const PanelDescriptor &descriptor, QWidget *parent = nullptr);

    const QString &ClassName() const { return m_descriptor.className; }
    const QString &TagName() const { return m_descriptor.tagName; }

    TVisualEditor *DHTMLEdit() const { return m_edit; }
    // Stores the editor and fills the fields at once.
    void SetDHTMLEdit(TVisualEditor *edit);
    // Fills every field from the selected element (an absent attribute shows as empty text).
    void RefreshFromSelection();
    bool Updating() const { return m_updating; }

    AttribEvent OnAttribChange;
    BrowseEvent OnBeforeBrowseForFile;
    LinkEvent OnLink;
    ColorChooser ChooseColor; // unset: the platform's colour dialog

    // ---- what the field rules use -------------------------------------------------------------
    // The selected element's attribute from the snapshot; empty (not null) when absent.
    QString Attribute(const QString &name) const;
    bool HasAttribute(const QString &name) const;
    // A property of the element's inline style (from its style attribute).
    QString StyleValue(const QString &property) const;
    // The text of a text area, or of a comment.
    QString ElementText() const;
    VisualElement Element() const;

    void SetAttribute(const QString &name, QString value);
    // On writes the attribute without a value ("noshade"), Off removes it. No event.
    void SetBooleanAttribute(const QString &name, bool on);
    void RemoveAttribute(const QString &name);
    // Writes the inline style's property directly (no event); an empty value removes it.
    void SetStyle(const QString &property, const QString &value);
    // Sets a property of the element (textContent ...) directly, no event.
    void SetElementProperty(const QString &name, const QVariant &value);
    // The colour dialog for the attribute, started at its colour (black when it names none); the
    // chosen colour is written as "#RRGGBB".
    void ChooseAttributeColor(const QString &attribute);
    // The file browse of the picture source: the event first, else the panel's own dialog. The
    // chosen file goes into the field.
    void BrowseForFile(const QString &field, const QString &filter);

    // A field's control by its name, its text (edits, combo boxes, memos) and state.
    QWidget *Field(const QString &name) const { return m_fields.value(name); }
    QString FieldText(const QString &name) const;
    void SetFieldText(const QString &name, const QString &text);
    int ChoiceIndex(const QString &name) const;
    bool FieldChecked(const QString &name) const;
    void SetFieldEnabled(const QString &name, bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every attribute write: Updating for its duration, then cleared whatever the outcome. The
    // write joins the undo step of the change under way, opening it if it is the change's first.
    template <typename Write>
    void writing(Write &&write);
    void build();
    QWidget *createControl(const PanelField &field);
    void connectField(const PanelField &field, QWidget *control);
    void fill(const PanelField &field, QWidget *control);
    // Typed: a change of the text of an edit, a memo or a combo box, as a key makes it.
    enum class Change { Chosen, Typed };
    void changed(const PanelField &field, const QString &value, Change change = Change::Chosen);

    PanelDescriptor m_descriptor;
    TVisualEditor *m_edit = nullptr;
    VisualElement m_element;
    bool m_updating = false;
    // The undo step of the field change under way (see changed), open from its first write on.
    bool m_changing = false;
    std::optional<VisualUndoStep> m_step;
    // The step that the keys typed into a field made so far, which the next key typed into it
    // joins; none once the field lost the focus or another element is shown.
    struct TypingRun {
        QString field;
        int step = 0;
    };
    TypingRun m_typing;
    int m_joining = 0; // the step the change under way joins, 0 for none
    QButtonGroup *m_radios = nullptr;
    QHash<QString, QWidget *> m_fields;
};
