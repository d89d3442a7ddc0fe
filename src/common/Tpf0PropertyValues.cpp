/*
 * Converts between stream Values and plain C++ property types. Each To... leaves result as it was
 * when it returns false. Each From... picks its tag through Value's constructors or the colour
 * table, so that ToColor(FromColor(c)) gives c back.
 */
#include "common/Tpf0PropertyValues.h"

#include "common/Tpf0Colors.h"

#include <limits>

namespace Tpf0 {

bool ToInt32(const Value &value, qint32 &result)
{
    // The range check matters for Int64 values: 3000000000 is rejected rather than truncated.
    // Currency is not one of the integer tags here.
    if (!value.isInteger() || value.integer < std::numeric_limits<qint32>::min()
        || value.integer > std::numeric_limits<qint32>::max())
        return false;
    result = qint32(value.integer);
    return true;
}

bool ToBool(const Value &value, bool &result)
{
    if (value.tag == ValueTag::True || value.tag == ValueTag::False) {
        result = value.tag == ValueTag::True;
        return true;
    }
    int ordinal = 0;
    // In the identifier form the name is matched without regard to case, so True and TRUE both
    // give true.
    if (!ToEnum(value, EnumNames{"False", "True"}, ordinal))
        return false;
    result = ordinal == 1;
    return true;
}

bool ToBytes(const Value &value, QByteArray &result)
{
    if (!value.isString())
        return false;
    result = value.stringBytes();
    return true;
}

bool ToText(const Value &value, QString &result)
{
    QByteArray bytes;
    if (!ToBytes(value, bytes))
        return false;
    // Invalid UTF-8 sequences become replacement characters instead of making the conversion fail.
    result = QString::fromUtf8(bytes);
    return true;
}

bool ToFloat(const Value &value, double &result)
{
    // Currency is scaled back from its stored form: a stored integer of 12345 gives 1.2345.
    if (value.isFloat())
        result = value.number;
    else if (value.isInteger())
        result = double(value.integer);
    else if (value.tag == ValueTag::Currency)
        result = double(value.integer) / 10000.0;
    else
        return false;
    return true;
}

bool ToEnum(const Value &value, const EnumNames &names, int &result)
{
    // Only identifiers count; an integer or a string that spells a name returns false.
    if (value.tag != ValueTag::Ident)
        return false;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(value.bytes, Qt::CaseInsensitive) == 0) {
            result = i;
            return true;
        }
    }
    return false;
}

bool ToColor(const Value &value, qint32 &result)
{
    // An unknown identifier fails instead of falling back to the integer reading.
    if (value.tag == ValueTag::Ident) {
        const std::optional<qint32> color = ColorFromIdent(value.bytes);
        if (!color)
            return false;
        result = *color;
        return true;
    }
    return ToInt32(value, result);
}

bool ToStringList(const Value &value, QList<QByteArray> &result)
{
    if (value.tag != ValueTag::List)
        return false;
    // The items are collected in a local list so that result keeps its old contents when a later
    // item is not a string.
    QList<QByteArray> lines;
    lines.reserve(qsizetype(value.items.size()));
    for (const Value &item : value.items) {
        if (!item.isString())
            return false;
        lines.append(item.stringBytes());
    }
    result = lines;
    return true;
}

bool ToTextList(const Value &value, QStringList &result)
{
    QList<QByteArray> lines;
    if (!ToStringList(value, lines))
        return false;
    // This is reached only after the whole list converted, so a failure keeps the old contents.
    result.clear();
    for (const QByteArray &line : lines)
        result.append(QString::fromUtf8(line));
    return true;
}

Value FromText(const QString &text)
{
    return Value::FromBytes(text.toUtf8());
}

Value FromTextList(const QStringList &texts)
{
    QList<QByteArray> lines;
    lines.reserve(texts.size());
    for (const QString &text : texts)
        lines.append(text.toUtf8());
    return Value::FromStringList(lines);
}

Value FromEnum(int ordinal, const EnumNames &names)
{
    // An out-of-range ordinal keeps its number: ordinal 5 with two names gives an Int8 of 5, since
    // FromInteger picks the smallest integer tag.
    if (ordinal < 0 || ordinal >= names.size())
        return Value::FromInteger(ordinal);
    return Value::FromIdent(names[ordinal]);
}

Value FromColor(qint32 color)
{
    // The name is the first table name that shares the value, so reading it back through
    // ColorFromIdent gives the same colour.
    const QByteArray ident = ColorIdent(color);
    return ident.isEmpty() ? Value::FromInteger(color) : Value::FromIdent(ident);
}

} // namespace Tpf0
