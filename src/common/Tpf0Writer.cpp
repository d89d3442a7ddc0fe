/*
 * Serializes an Object tree into an in-memory binary component stream. WriteStream creates a
 * StreamWriter, which appends the signature and then recurses through writeObject and writeValue,
 * all appending to the one buffer m_out. On the first unwritable value a message goes to fail,
 * whose result is returned, so the recursion unwinds without writing further. The caller's array
 * receives the bytes only after the whole tree succeeded, so a failure leaves it untouched.
 * Multi-byte numbers are written little-endian.
 */
#include "common/Tpf0Writer.h"

#include "common/Tpf0Extended.h"
#include "common/Tpf0Reader.h"

#include <cstring>
#include <limits>

namespace Tpf0 {

namespace {

class StreamWriter : public FirstError
{
public:
    bool writeRoot(const Object &root)
    {
        m_out += Signature;
        return writeObject(root);
    }

    QByteArray bytes() const { return m_out; }

private:
    void writeByte(quint8 byte) { m_out += char(byte); }

    // Low byte first: size 2 with value 0x1234 gives 0x34 then 0x12. Bytes above size are dropped,
    // so callers check the range first.
    void writeUnsigned(int size, quint64 value)
    {
        for (int i = 0; i < size; ++i)
            m_out += char((value >> (8 * i)) & 0xFF);
    }

    // The length prefix is one byte, hence the 255 limit; the error message quotes only the first
    // 20 bytes.
    bool writeShortString(const QByteArray &bytes)
    {
        if (bytes.size() > 255)
            return fail(
                QStringLiteral("Cannot write \"%1...\": longer than 255 bytes").arg(QString::fromUtf8(bytes.left(20))));
        writeByte(quint8(bytes.size()));
        m_out += bytes;
        return true;
    }

    // A four-byte little-endian length precedes the raw bytes.
    bool writeLongBytes(const QByteArray &bytes)
    {
        if (bytes.size() > std::numeric_limits<quint32>::max())
            return fail(QStringLiteral("Cannot write a value of %1 bytes").arg(bytes.size()));
        writeUnsigned(4, quint64(bytes.size()));
        m_out += bytes;
        return true;
    }

    // The signed range of the target width is checked; negative numbers are then written as two's
    // complement, e.g. -2 in 1 byte gives 0xFE.
    bool writeInteger(const Value &value, qint64 min, qint64 max, int size)
    {
        if (value.integer < min || value.integer > max)
            return fail(QStringLiteral("Cannot write %1 in %2 bytes").arg(value.integer).arg(size));
        writeUnsigned(size, quint64(value.integer));
        return true;
    }

    // memcpy copies the double's bit pattern into an integer without breaking aliasing rules; the
    // 8 bytes are then written little-endian.
    void writeDouble(double number)
    {
        quint64 raw = 0;
        std::memcpy(&raw, &number, sizeof raw);
        writeUnsigned(8, raw);
    }

    // Each property is its name as a short string followed by its tagged value. An empty name is
    // refused because its length byte 0 would read as the 0 that ends the list.
    bool writeProperties(const std::vector<Property> &properties)
    {
        for (const Property &property : properties) {
            if (property.name.isEmpty())
                return fail(QStringLiteral("Cannot write a property without a name"));
            if (!writeShortString(property.name) || !writeValue(property.value))
                return false;
        }
        writeByte(0);
        return true;
    }

    bool writeObject(const Object &object)
    {
        // Readers need the class; and a 0 byte where a child would start ends the list of children.
        if (object.className.isEmpty())
            return fail(QStringLiteral("Cannot write an object without a class name"));
        // A first byte of $F0 or more is read as the flags prefix, so a class name of 240 bytes or more
        // needs the prefix even without flags.
        if (object.flags != 0 || object.className.size() >= 0xF0) {
            // The high nibble F marks the prefix and the low nibble carries the flags; flag bits
            // above 0x0F are dropped.
            writeByte(0xF0 | (object.flags & 0x0F));
            // With FlagChildPos the child position follows the prefix as a tagged integer, using
            // the smallest tag that holds it.
            if ((object.flags & FlagChildPos) && !writeValue(Value::FromInteger(object.childPos)))
                return false;
        }
        // The object name may be empty: it is written as a single 0 length byte.
        if (!writeShortString(object.className) || !writeShortString(object.name)
            || !writeProperties(object.properties))
            return false;
        for (const Object &child : object.children) {
            if (!writeObject(child))
                return false;
        }
        // This 0 closes the children, which is why an empty class name, also starting with 0, is
        // refused.
        writeByte(0);
        return true;
    }

    bool writeValue(const Value &value)
    {
        // The tag byte always comes first; Null, False, True and Nil carry nothing after it.
        writeByte(quint8(value.tag));
        switch (value.tag) {
        case ValueTag::Null:
        case ValueTag::False:
        case ValueTag::True:
        case ValueTag::Nil: return true;
        case ValueTag::Int8:
            return writeInteger(value, std::numeric_limits<qint8>::min(), std::numeric_limits<qint8>::max(), 1);
        case ValueTag::Int16:
            return writeInteger(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), 2);
        case ValueTag::Int32:
            return writeInteger(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 4);
        case ValueTag::Int64:
        // These fill all 8 bytes, so no range check is needed.
        case ValueTag::Currency: writeUnsigned(8, quint64(value.integer)); return true;
        case ValueTag::Extended: m_out += DoubleToExtended(value.number); return true;
        // Narrowing the double to float may lose precision.
        case ValueTag::Single: {
            const auto single = float(value.number);
            quint32 raw = 0;
            std::memcpy(&raw, &single, sizeof raw);
            writeUnsigned(4, raw);
            return true;
        }
        case ValueTag::Double:
        case ValueTag::Date: writeDouble(value.number); return true;
        case ValueTag::String:
        case ValueTag::Ident: return writeShortString(value.bytes);
        case ValueTag::LString:
        case ValueTag::Utf8String:
        case ValueTag::Binary: return writeLongBytes(value.bytes);
        // The length counts UTF-16 units, not bytes, and each unit is written low byte first: "é"
        // (0x00E9) gives E9 00.
        case ValueTag::WString: {
            QByteArray units;
            units.reserve(value.wide.size() * 2);
            for (QChar c : value.wide) {
                units += char(c.unicode() & 0xFF);
                units += char(c.unicode() >> 8);
            }
            writeUnsigned(4, quint64(value.wide.size()));
            m_out += units;
            return true;
        }
        // An empty element is refused, since its 0 length byte would end the set early.
        case ValueTag::Set:
            for (const QByteArray &ident : value.idents) {
                if (ident.isEmpty())
                    return fail(QStringLiteral("Cannot write an empty set element"));
                if (!writeShortString(ident))
                    return false;
            }
            writeByte(0);
            return true;
        // Each item carries its own tag, and a 0 byte ends the list.
        case ValueTag::List:
            for (const Value &item : value.items) {
                if (item.tag == ValueTag::Null)
                    return fail(QStringLiteral("Cannot write Null inside a list"));
                if (!writeValue(item))
                    return false;
            }
            writeByte(0);
            return true;
        // Each item is an optional order as a tagged integer, then the List tag and its
        // properties. An order needing Int64 is refused.
        case ValueTag::Collection:
            for (const CollectionItem &item : value.collection) {
                if (item.order) {
                    const Value order = Value::FromInteger(*item.order);
                    if (order.tag == ValueTag::Int64)
                        return fail(QStringLiteral("Cannot write collection order %1").arg(*item.order));
                    writeValue(order);
                }
                writeByte(quint8(ValueTag::List));
                if (!writeProperties(item.properties))
                    return false;
            }
            writeByte(0);
            return true;
        }
        // Reached for tags outside the cases above. The tag byte already sits in m_out, but
        // WriteStream then copies nothing out.
        return fail(QStringLiteral("Cannot write value tag %1").arg(quint8(value.tag)));
    }

    QByteArray m_out;
};

} // namespace

Result WriteStream(const Object &root, QByteArray &out)
{
    StreamWriter writer;
    if (!writer.writeRoot(root))
        return Result::Failure(writer.error());
    // Appends rather than replaces, so out may already hold data.
    out += writer.bytes();
    return Result::Success();
}

} // namespace Tpf0
