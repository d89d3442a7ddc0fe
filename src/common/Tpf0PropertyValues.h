#pragma once
// Conversions between stream values and the kinds of property a class table stores. Each To... accepts
// the value forms the platform's reader accepts for that kind and returns false for anything else.
#include "common/Tpf0Value.h"

#include <QList>
#include <QStringList>

namespace Tpf0 {

// Identifiers of an enumeration in the order of their ordinal values.
using EnumNames = QList<QByteArray>;

// Int8, Int16, Int32, or Int64 within 32 bits.
bool ToInt32(const Value &value, qint32 &result);
// True/False, or the identifiers True/False.
bool ToBool(const Value &value, bool &result);
// String, LString, Utf8String (bytes as stored) or WString (as UTF-8).
bool ToBytes(const Value &value, QByteArray &result);
// A string value as text: the bytes read as UTF-8.
bool ToText(const Value &value, QString &result);
// Extended, Double, Single, Date, Currency or an integer.
bool ToFloat(const Value &value, double &result);
// An identifier of names (letter case ignored); result is its ordinal.
bool ToEnum(const Value &value, const EnumNames &names, int &result);
// A named colour's identifier, or an integer.
bool ToColor(const Value &value, qint32 &result);
// A List of string values.
bool ToStringList(const Value &value, QList<QByteArray> &result);
// A List of string values as texts.
bool ToTextList(const Value &value, QStringList &result);

// A text as a string of its UTF-8 bytes.
Value FromText(const QString &text);
// A List of texts as UTF-8 strings.
Value FromTextList(const QStringList &texts);
// The identifier of ordinal in names (an out-of-range ordinal gives its number instead).
Value FromEnum(int ordinal, const EnumNames &names);
// The colour's name when it has one, else the integer.
Value FromColor(qint32 color);

} // namespace Tpf0
