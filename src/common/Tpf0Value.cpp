/*
 * Implements the Value constructors that choose a tag, the tag predicates, and structural equality
 * for values, collection items and objects. Also implements the property lookup on Object that
 * ignores letter case.
 */
#include "common/Tpf0Value.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Tpf0 {

namespace {

bool sameNumber(double a, double b)
{
    // Any NaN equals any other NaN, whatever its payload. Other values compare by their bits, so
    // 0.0 and -0.0 differ.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

bool CollectionItem::operator==(const CollectionItem &other) const
{
    // Two absent orders are equal, and properties compare element by element in order.
    return order == other.order && properties == other.properties;
}

Value Value::FromInteger(qint64 v)
{
    Value value;
    value.integer = v;
    // The smallest tag that holds the value is chosen: -128 gives Int8, 200 gives Int16 and
    // 3000000000 gives Int64.
    if (v >= std::numeric_limits<qint8>::min() && v <= std::numeric_limits<qint8>::max())
        value.tag = ValueTag::Int8;
    else if (v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max())
        value.tag = ValueTag::Int16;
    else if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
        value.tag = ValueTag::Int32;
    else
        value.tag = ValueTag::Int64;
    return value;
}

Value Value::FromBool(bool v)
{
    return FromTag(v ? ValueTag::True : ValueTag::False);
}

Value Value::FromBytes(const QByteArray &v)
{
    Value value;
    // 255 is the most that a String's one-byte length can hold, so 256 bytes become an LString.
    value.tag = v.size() <= 255 ? ValueTag::String : ValueTag::LString;
    value.bytes = v;
    return value;
}

Value Value::FromIdent(const QByteArray &v)
{
    Value value;
    value.tag = ValueTag::Ident;
    value.bytes = v;
    return value;
}

Value Value::FromFloat(double v)
{
    Value value;
    // The tag is always Extended, whatever precision the value came from.
    value.tag = ValueTag::Extended;
    value.number = v;
    return value;
}

Value Value::FromStringList(const QList<QByteArray> &lines)
{
    Value value;
    value.tag = ValueTag::List;
    value.items.reserve(lines.size());
    for (const QByteArray &line : lines)
        value.items.push_back(FromBytes(line));
    return value;
}

Value Value::FromTag(ValueTag tag)
{
    Value value;
    value.tag = tag;
    return value;
}

bool Value::isInteger() const
{
    return tag == ValueTag::Int8 || tag == ValueTag::Int16 || tag == ValueTag::Int32 || tag == ValueTag::Int64;
}

bool Value::isString() const
{
    return tag == ValueTag::String || tag == ValueTag::LString || tag == ValueTag::Utf8String
           || tag == ValueTag::WString;
}

bool Value::isFloat() const
{
    return tag == ValueTag::Extended || tag == ValueTag::Double || tag == ValueTag::Single || tag == ValueTag::Date;
}

QByteArray Value::stringBytes() const
{
    // WString is the only tag whose text is kept in wide.
    return tag == ValueTag::WString ? wide.toUtf8() : bytes;
}

bool Value::operator==(const Value &other) const
{
    // Tags must match first, so an Int8 of 5 and an Int16 of 5 are not equal.
    if (tag != other.tag)
        return false;
    switch (tag) {
    case ValueTag::Int8:
    case ValueTag::Int16:
    case ValueTag::Int32:
    case ValueTag::Int64:
    case ValueTag::Currency: return integer == other.integer;
    case ValueTag::Extended:
    case ValueTag::Double:
    case ValueTag::Single:
    case ValueTag::Date: return sameNumber(number, other.number);
    case ValueTag::String:
    case ValueTag::LString:
    case ValueTag::Utf8String:
    case ValueTag::Ident:
    case ValueTag::Binary: return bytes == other.bytes;
    case ValueTag::WString: return wide == other.wide;
    case ValueTag::List: return items == other.items;
    case ValueTag::Set: return idents == other.idents;
    case ValueTag::Collection: return collection == other.collection;
    case ValueTag::Null:
    case ValueTag::False:
    case ValueTag::True:
    case ValueTag::Nil: return true;
    }
    // Tags outside the enum reach this line, so such a value compares unequal even to itself.
    return false;
}

const Property *Object::find(const QByteArray &propertyName) const
{
    for (const Property &property : properties) {
        // The result is a pointer into properties and becomes invalid if that vector reallocates.
        if (property.name.compare(propertyName, Qt::CaseInsensitive) == 0)
            return &property;
    }
    return nullptr;
}

} // namespace Tpf0
