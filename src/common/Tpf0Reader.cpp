/*
 * Parses a TPF0 stream by recursive descent. StreamParser moves m_pos forward over the bytes, and
 * each read helper first checks the remaining length through need. The first failure is kept by
 * FirstError and makes every caller return false. Objects, lists and collections share one depth
 * counter through enter and leave. ParseStream fills a local Object and moves it into root only
 * when the whole parse succeeds.
 */
#include "common/Tpf0Reader.h"

#include "common/Tpf0Extended.h"

#include <cstring>

namespace Tpf0 {

namespace {

class StreamParser : public FirstError
{
public:
    explicit StreamParser(const QByteArray &bytes) : m_data(bytes) {}

    bool parse(Object &root)
    {
        if (!m_data.startsWith(Signature))
            return fail(QStringLiteral("Invalid stream format: the signature \"TPF0\" is missing"));
        // The root object begins right after the four signature bytes.
        m_pos = Signature.size();
        return readObject(root);
    }

private:
    bool need(qint64 count)
    {
        // The check is written as a subtraction so that a large count cannot overflow m_pos +
        // count; a negative count is refused as well.
        if (count < 0 || count > m_data.size() - m_pos)
            return fail(QStringLiteral("Invalid stream format: %1 bytes needed at offset %2, %3 left")
                            .arg(count)
                            .arg(m_pos)
                            .arg(m_data.size() - m_pos));
        return true;
    }

    bool peekByte(quint8 &byte)
    {
        if (!need(1))
            return false;
        byte = quint8(m_data[m_pos]);
        return true;
    }

    bool readByte(quint8 &byte)
    {
        if (!peekByte(byte))
            return false;
        ++m_pos;
        return true;
    }

    // Little-endian unsigned integer of size bytes (at most 8).
    bool readUnsigned(int size, quint64 &value)
    {
        if (!need(size))
            return false;
        value = 0;
        // The highest byte goes into the accumulator first, so the byte at m_pos ends up least
        // significant.
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | quint8(m_data[m_pos + i]);
        m_pos += size;
        return true;
    }

    bool readSigned(int size, qint64 &value)
    {
        quint64 raw = 0;
        if (!readUnsigned(size, raw))
            return false;
        const int unusedBits = 64 - 8 * size;
        // The value is shifted to the top bits and back arithmetically: for size 2, raw 0xFFFE
        // gives -2.
        value = qint64(raw << unusedBits) >> unusedBits; // sign-extend
        return true;
    }

    bool readBytes(qint64 count, QByteArray &bytes)
    {
        if (!need(count))
            return false;
        bytes = m_data.mid(m_pos, count);
        m_pos += count;
        return true;
    }

    bool readShortString(QByteArray &bytes)
    {
        quint8 length = 0;
        // The length byte is read first; a length of 0 reads no bytes and yields an empty array.
        return readByte(length) && readBytes(length, bytes);
    }

    bool readLongLength(qint64 &length)
    {
        quint64 raw = 0;
        if (!readUnsigned(4, raw))
            return false;
        // The length is always between 0 and 4294967295, so the later need check catches any
        // length that runs past the end.
        length = qint64(raw);
        return true;
    }

    bool readDouble(int size, double &number)
    {
        quint64 raw = 0;
        if (!readUnsigned(size, raw))
            return false;
        // The little-endian bits are copied into a float or a double; a Single is then widened to
        // double.
        if (size == 4) {
            const auto bits = quint32(raw);
            float single = 0;
            std::memcpy(&single, &bits, sizeof single);
            number = single;
        } else {
            std::memcpy(&number, &raw, sizeof number);
        }
        return true;
    }

    bool enter()
    {
        // The counter is raised before the check, so the 65th level fails. It is not lowered on
        // failure, because parsing stops there.
        if (++m_depth > MaxNesting)
            return fail(QStringLiteral("Invalid stream format: nesting deeper than %1 at offset %2")
                            .arg(MaxNesting)
                            .arg(m_pos));
        return true;
    }

    void leave() { --m_depth; }

    // Reads items with readOne up to the 0 byte that ends their list, and that byte.
    template <class Item, class ReadOne>
    bool readUntilEndMarker(std::vector<Item> &items, ReadOne readOne)
    {
        // The end byte is only peeked at first, so that a non-zero byte is left for readOne to
        // consume.
        for (;;) {
            quint8 next = 0;
            if (!peekByte(next))
                return false;
            if (next == 0) {
                ++m_pos;
                return true;
            }
            Item item;
            if (!readOne(item))
                return false;
            items.push_back(std::move(item));
        }
    }

    // A property list ends where a name's length byte is 0, and readUntilEndMarker consumes that
    // byte.
    bool readProperty(Property &property) { return readShortString(property.name) && readValue(property.value); }

    bool readProperties(std::vector<Property> &properties)
    {
        return readUntilEndMarker(properties, [this](Property &p) { return readProperty(p); });
    }

    bool readObject(Object &object)
    {
        if (!enter())
            return false;
        quint8 first = 0;
        if (!peekByte(first))
            return false;
        // A high nibble of F marks the optional flags prefix; its low nibble holds the ObjectFlag
        // bits.
        if ((first & 0xF0) == 0xF0) {
            ++m_pos;
            object.flags = first & 0x0F;
            if (object.flags & FlagChildPos) {
                Value position;
                // The child position is read as a whole value but must carry one of the integer
                // tags.
                if (!readValue(position))
                    return false;
                if (!position.isInteger())
                    return fail(QStringLiteral("Invalid stream format: child position is not an integer "
                                               "(offset %1)")
                                    .arg(m_pos));
                object.childPos = position.integer;
            }
        }
        if (!readShortString(object.className))
            return false;
        // m_pos - 1 is the offset of the zero length byte, because reading no bytes did not
        // advance.
        if (object.className.isEmpty())
            return fail(
                QStringLiteral("Invalid stream format: object without a class name at offset %1").arg(m_pos - 1));
        // Properties come before children, and each list ends with its own 0 byte.
        if (!readShortString(object.name) || !readProperties(object.properties)
            || !readUntilEndMarker(object.children, [this](Object &child) { return readObject(child); }))
            return false;
        // Only the successful path lowers the depth; an error abandons the whole parse.
        leave();
        return true;
    }

    // An item of a collection: an optional order index, then its properties as a list.
    bool readCollectionItem(CollectionItem &item)
    {
        quint8 next = 0;
        if (!peekByte(next))
            return false;
        // An integer tag here is the optional order. Any other byte must be the List tag that
        // starts the properties.
        if (next == quint8(ValueTag::Int8) || next == quint8(ValueTag::Int16) || next == quint8(ValueTag::Int32)) {
            Value order;
            if (!readValue(order))
                return false;
            item.order = order.integer;
        }
        quint8 listTag = 0;
        if (!readByte(listTag))
            return false;
        if (listTag != quint8(ValueTag::List))
            return fail(
                QStringLiteral("Invalid stream format: collection item without a list (offset %1)").arg(m_pos - 1));
        return readProperties(item.properties);
    }

    bool readValue(Value &value)
    {
        quint8 tag = 0;
        if (!readByte(tag))
            return false;
        // Unknown bytes are cast too; they fall through the switch to the error below.
        value.tag = ValueTag(tag);
        qint64 length = 0;
        switch (value.tag) {
        case ValueTag::Null:
        case ValueTag::False:
        case ValueTag::True:
        case ValueTag::Nil: return true;
        case ValueTag::Int8: return readSigned(1, value.integer);
        case ValueTag::Int16: return readSigned(2, value.integer);
        case ValueTag::Int32: return readSigned(4, value.integer);
        case ValueTag::Int64:
        case ValueTag::Currency: return readSigned(8, value.integer);
        case ValueTag::Extended:
            // The length is checked here because ExtendedToDouble reads its 10 bytes without any
            // bounds check.
            if (!need(ExtendedSize))
                return false;
            value.number = ExtendedToDouble(m_data.constData() + m_pos);
            m_pos += ExtendedSize;
            return true;
        case ValueTag::Single: return readDouble(4, value.number);
        case ValueTag::Double:
        case ValueTag::Date: return readDouble(8, value.number);
        case ValueTag::String:
        case ValueTag::Ident: return readShortString(value.bytes);
        case ValueTag::LString:
        case ValueTag::Utf8String:
        case ValueTag::Binary: return readLongLength(length) && readBytes(length, value.bytes);
        case ValueTag::WString: {
            QByteArray units;
            // length * 2 cannot overflow because length is at most 32 bits. need has checked the
            // bytes before resize allocates anything.
            if (!readLongLength(length) || !readBytes(length * 2, units))
                return false;
            value.wide.resize(length);
            for (qint64 i = 0; i < length; ++i)
                value.wide[i] = QChar(quint16(quint8(units[2 * i]) | (quint8(units[2 * i + 1]) << 8)));
            return true;
        }
        case ValueTag::Set:
            // Identifiers follow one after another up to a zero-length one; no depth is counted
            // here.
            for (;;) {
                QByteArray ident;
                if (!readShortString(ident))
                    return false;
                if (ident.isEmpty())
                    return true;
                value.idents.append(ident);
            }
        case ValueTag::List:
            // Lists and collections count toward MaxNesting like objects, so deeply nested values
            // are bounded too.
            if (!enter() || !readUntilEndMarker(value.items, [this](Value &item) { return readValue(item); }))
                return false;
            leave();
            return true;
        case ValueTag::Collection:
            if (!enter() || !readUntilEndMarker(value.collection, [this](CollectionItem &item) {
                    return readCollectionItem(item);
                }))
                return false;
            leave();
            return true;
        }
        // The offset points back at the tag byte that was already consumed.
        return fail(QStringLiteral("Invalid stream format: unknown value tag %1 at offset %2").arg(tag).arg(m_pos - 1));
    }

    // This is a reference, so the bytes must outlive the parser.
    const QByteArray &m_data;
    // The offset of the next unread byte; it only ever advances.
    qint64 m_pos = 0;
    int m_depth = 0;
};

} // namespace

Result ParseStream(const QByteArray &bytes, Object &root)
{
    StreamParser parser(bytes);
    Object parsed;
    if (!parser.parse(parsed))
        return Result::Failure(parser.error());
    // root is moved into only after a full parse, so a failure leaves the caller's root untouched.
    // Bytes after the root object are never examined.
    root = std::move(parsed);
    return Result::Success();
}

} // namespace Tpf0
