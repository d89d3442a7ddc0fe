#pragma once
// The markup of the Insert Form dialog and of the form-list dialog (drop-down list, radio-button
// group, list box). Field and cell texts that become attribute values are escaped as such (the action
// as a URL); the item texts are element content and go in as typed. The form
// uses LF alone between its lines, the lists CR LF; the result is UTF-8 bytes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace FormMarkup {

struct Tags {
    QByteArray openTag;
    QByteArray closeTag;
};

enum class FormMethod { Post, Get };

// The encoding-type choices in list order; the first stands for no encoding type.
const QStringList &EncodingChoices();

struct FormOptions {
    FormMethod method = FormMethod::Post;
    int encodingIndex = -1; // into EncodingChoices; -1 none chosen
    QString action;
};
Tags BuildFormTags(const FormOptions &options);

enum class ListKind { DropDown = 0, RadioGroup = 1, ListBox = 2 };

// The alignment buttons: caption and attribute (empty for "Default"), in grid order.
struct AlignChoice {
    QString caption;
    QByteArray attribute;
};
const QList<AlignChoice> &AlignChoices();
// The index of "Default" in AlignChoices.
int DefaultAlignIndex();

struct ListRow {
    QString item;
    QString value;
};

struct FormListOptions {
    ListKind kind = ListKind::DropDown;
    QString name;
    int alignIndex = DefaultAlignIndex(); // lists only
    bool multiSelect = false;             // list box only
    QList<ListRow> rows;
    int currentRow = 0; // 0-based; the one option or button marked
};
Tags BuildFormList(const FormListOptions &options);

} // namespace FormMarkup
