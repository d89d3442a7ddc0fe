#pragma once
// Small builders for hand-made component streams in tests.
#include <QByteArray>

#include <initializer_list>

namespace Tpf0Bytes {

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes += char(v & 0xFF);
    return bytes;
}

// Little-endian unsigned integer of size bytes.
inline QByteArray Le(quint64 value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A length byte and the bytes.
inline QByteArray Short(const QByteArray &text)
{
    return char(text.size()) + text;
}

// A property: its name and the bytes of its value (tag included).
inline QByteArray Prop(const QByteArray &name, const QByteArray &value)
{
    return Short(name) + value;
}

// A whole stream: signature, a root of the class without a name, the properties, no children.
inline QByteArray Root(const QByteArray &className, const QByteArray &properties)
{
    return QByteArray("TPF0") + Short(className) + Short("") + properties + '\0' + '\0';
}

} // namespace Tpf0Bytes
