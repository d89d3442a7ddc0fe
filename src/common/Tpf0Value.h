#pragma once
// The content of a binary component stream ("TPF0"): an object tree whose properties carry tagged values.
// Reader and writer (Tpf0Reader.h, Tpf0Writer.h) turn bytes into this tree and back; class tables
// (Tpf0ClassTable.h) map a tree onto a C++ object.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace Tpf0 {

// The value tags of the stream; each value starts with one of these bytes.
enum class ValueTag : quint8 {
    Null = 0, // ends a list or a collection
    List = 1, // values up to a Null
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5, // 80-bit float, 10 bytes
    String = 6,   // 1-byte length + bytes
    Ident = 7,    // 1-byte length + bytes
    False = 8,
    True = 9,
    Binary = 10,  // 4-byte length + bytes
    Set = 11,     // short-string idents up to an empty one
    LString = 12, // 4-byte length + bytes
    Nil = 13,
    Collection = 14, // items up to a Null
    Single = 15,     // 4-byte float
    Currency = 16,   // 8-byte integer, the amount times 10000
    Date = 17,       // 8-byte double
    WString = 18,    // 4-byte count + UTF-16LE code units
    Int64 = 19,
    Utf8String = 20, // 4-byte length + UTF-8 bytes
    Double = 21,     // 8-byte double (written by 64-bit builds of the platform for Double properties)
};

// Flags of an object header (the optional prefix byte $F0 + flags).
enum ObjectFlag : quint8 { FlagInherited = 1, FlagChildPos = 2, FlagInline = 4 };

struct Value;
struct Property;

// One item of a collection: an optional order index and its properties.
struct CollectionItem {
    std::optional<qint64> order;
    std::vector<Property> properties;
    bool operator==(const CollectionItem &) const;
};

struct Value {
    ValueTag tag = ValueTag::Null;
    qint64 integer = 0;       // Int8, Int16, Int32, Int64; Currency as stored (amount * 10000)
    double number = 0;        // Extended, Double, Single, Date
    QByteArray bytes;         // String, LString, Utf8String, Ident, Binary
    QString wide;             // WString (UTF-16 code units as stored)
    std::vector<Value> items; // List
    QList<QByteArray> idents; // Set
    std::vector<CollectionItem> collection;

    // Constructors that pick the tag the platform's writer picks.
    static Value FromInteger(qint64 v); // smallest of Int8, Int16, Int32, else Int64
    static Value FromBool(bool v);
    static Value FromBytes(const QByteArray &v); // String up to 255 bytes, else LString
    static Value FromIdent(const QByteArray &v);
    static Value FromFloat(double v);                            // Extended
    static Value FromStringList(const QList<QByteArray> &lines); // List of strings
    static Value FromTag(ValueTag tag);                          // a value without payload (Null, Nil, False, True...)

    bool isInteger() const; // Int8, Int16, Int32 or Int64
    bool isString() const;  // String, LString, Utf8String or WString
    bool isFloat() const;   // Extended, Double, Single or Date
    // The bytes of a string value: WString converted to UTF-8, the others as stored.
    QByteArray stringBytes() const;

    // Structural equality; floats compare bit-wise equal when both are NaN.
    bool operator==(const Value &) const;
};

struct Property {
    QByteArray name;
    Value value;
    bool operator==(const Property &) const = default;
};

struct Object {
    quint8 flags = 0;    // ObjectFlag bits; 0 means no prefix byte
    qint64 childPos = 0; // only with FlagChildPos
    QByteArray className;
    QByteArray name;
    std::vector<Property> properties;
    std::vector<Object> children;

    // First property with this name (compared without regard to case), or nullptr.
    const Property *find(const QByteArray &propertyName) const;
    bool operator==(const Object &) const = default;
};

// Outcome of reading or writing: ok, or a message saying what went wrong.
struct Result {
    bool ok = true;
    QString error;
    static Result Success() { return {}; }
    static Result Failure(const QString &message) { return {false, message}; }
    explicit operator bool() const { return ok; }
};

// Keeps the first error of a read or write; later ones only follow from it.
class FirstError
{
public:
    QString error() const { return m_error; }

protected:
    bool fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = message;
        return false;
    }

private:
    QString m_error;
};

} // namespace Tpf0
