#pragma once
// The stored form of one class: its class name and its published properties, each with a name, a kind
// and a getter and setter (member functions or lambdas). The table drives both directions:
// - read: the stream's class name must match; each known property goes through its setter into a copy of
//   the caller's object, unknown properties (of any value kind) are passed over, and the copy replaces the
//   object only when everything was read, so a failed read changes nothing and properties missing from the
//   stream keep whatever the object held (its defaults or presets).
// - write: every property, in table order, whatever its value. Omitting values equal to a default would
//   make the stored file depend on the defaults of the reading program: a profile reader that presets
//   values before reading (an address of "http://", say) would turn an omitted empty value into the
//   preset. Writing them all gives back exactly what was saved, and readers take any property present.
#include "common/Tpf0File.h"
#include "common/Tpf0PropertyValues.h"
#include "common/Tpf0Reader.h"
#include "common/Tpf0Writer.h"

#include <functional>
#include <type_traits>

namespace Tpf0 {

template <class T>
class ClassTable
{
public:
    explicit ClassTable(QByteArray className) : m_className(std::move(className)) {}

    const QByteArray &className() const { return m_className; }

    template <class Get, class Set>
    ClassTable &boolean(const QByteArray &name, Get get, Set set)
    {
        return add(
            name, [get](const T &o) { return Value::FromBool(std::invoke(get, o)); }, setter<bool>(set, ToBool));
    }

    template <class Get, class Set>
    ClassTable &integer(const QByteArray &name, Get get, Set set)
    {
        return add(
            name, [get](const T &o) { return Value::FromInteger(qint32(std::invoke(get, o))); },
            setter<qint32>(set, ToInt32));
    }

    // A byte string, stored as it is.
    template <class Get, class Set>
    ClassTable &bytes(const QByteArray &name, Get get, Set set)
    {
        return add(
            name, [get](const T &o) { return Value::FromBytes(std::invoke(get, o)); },
            setter<QByteArray>(set, ToBytes));
    }

    // A text (paths, addresses, masks), stored as UTF-8.
    template <class Get, class Set>
    ClassTable &text(const QByteArray &name, Get get, Set set)
    {
        return add(
            name, [get](const T &o) { return FromText(std::invoke(get, o)); }, setter<QString>(set, ToText));
    }

    template <class Get, class Set>
    ClassTable &color(const QByteArray &name, Get get, Set set)
    {
        return add(
            name, [get](const T &o) { return FromColor(std::invoke(get, o)); }, setter<qint32>(set, ToColor));
    }

    // A floating-point number, stored as an 80-bit float.
    template <class Get, class Set>
    ClassTable &floating(const QByteArray &name, Get get, Set set)
    {
        return add(
            name, [get](const T &o) { return Value::FromFloat(std::invoke(get, o)); }, setter<double>(set, ToFloat));
    }

    // An enumeration (the getter returns it, the setter takes it), stored as the identifier of its ordinal.
    template <class Get, class Set>
    ClassTable &enumeration(const QByteArray &name, const EnumNames &names, Get get, Set set)
    {
        using Enum = std::decay_t<std::invoke_result_t<Get, const T &>>;
        return add(
            name, [get, names](const T &o) { return FromEnum(int(std::invoke(get, o)), names); },
            [set, names](T &o, const Value &v) {
                int ordinal = 0;
                if (!ToEnum(v, names, ordinal))
                    return false;
                std::invoke(set, o, Enum(ordinal));
                return true;
            });
    }

    // A list of texts owned by the object. The platform names such a property after the list and its
    // stored part: "Items.Strings".
    template <class Get, class Set>
    ClassTable &textList(const QByteArray &name, Get get, Set set)
    {
        return add(
            name, [get](const T &o) { return FromTextList(std::invoke(get, o)); },
            setter<QStringList>(set, ToTextList));
    }

    // The same kinds for a plain data member, read and assigned directly.
    template <class M>
    ClassTable &boolean(const QByteArray &name, M T::*m)
    {
        return boolean(name, m, assign(m));
    }
    template <class M>
    ClassTable &integer(const QByteArray &name, M T::*m)
    {
        return integer(name, m, assign(m));
    }
    template <class M>
    ClassTable &bytes(const QByteArray &name, M T::*m)
    {
        return bytes(name, m, assign(m));
    }
    template <class M>
    ClassTable &text(const QByteArray &name, M T::*m)
    {
        return text(name, m, assign(m));
    }
    template <class M>
    ClassTable &color(const QByteArray &name, M T::*m)
    {
        return color(name, m, assign(m));
    }
    template <class M>
    ClassTable &floating(const QByteArray &name, M T::*m)
    {
        return floating(name, m, assign(m));
    }
    template <class M>
    ClassTable &textList(const QByteArray &name, M T::*m)
    {
        return textList(name, m, assign(m));
    }
    template <class M>
    ClassTable &enumeration(const QByteArray &name, const EnumNames &names, M T::*m)
    {
        return enumeration(name, names, m, assign(m));
    }

    Result read(const Object &root, T &target) const
    {
        if (root.className.compare(m_className, Qt::CaseInsensitive) != 0)
            return Result::Failure(QStringLiteral("The stream holds a %1, not a %2")
                                       .arg(QString::fromUtf8(root.className), QString::fromUtf8(m_className)));
        T copy = target;
        for (const Tpf0::Property &stored : root.properties) {
            const Entry *entry = find(stored.name);
            if (!entry)
                continue;
            if (!entry->fromValue(copy, stored.value))
                return Result::Failure(QStringLiteral("Error reading %1.%2: Invalid property value")
                                           .arg(QString::fromUtf8(m_className), QString::fromUtf8(entry->name)));
        }
        target = std::move(copy);
        return Result::Success();
    }

    // The object as a root without a name.
    Object write(const T &source) const
    {
        Object root;
        root.className = m_className;
        for (const Entry &entry : m_entries)
            root.properties.push_back({entry.name, entry.toValue(source)});
        return root;
    }

    Result readBytes(const QByteArray &bytes, T &target) const
    {
        Object root;
        const Result parsed = ParseStream(bytes, root);
        return parsed ? read(root, target) : parsed;
    }

    Result writeBytes(const T &source, QByteArray &bytes) const { return WriteStream(write(source), bytes); }

    Result readFile(const QString &path, T &target) const
    {
        QByteArray bytes;
        const Result loaded = ReadStreamFile(path, bytes);
        if (!loaded)
            return loaded;
        const Result result = readBytes(bytes, target);
        return result ? result : Result::Failure(QStringLiteral("\"%1\": %2").arg(path, result.error));
    }

    Result writeFile(const QString &path, const T &source) const
    {
        QByteArray bytes;
        const Result written = writeBytes(source, bytes);
        return written ? WriteStreamFile(path, bytes) : written;
    }

private:
    struct Entry {
        QByteArray name;
        std::function<Value(const T &)> toValue;
        std::function<bool(T &, const Value &)> fromValue;
    };

    ClassTable &add(const QByteArray &name, std::function<Value(const T &)> toValue,
                    std::function<bool(T &, const Value &)> fromValue)
    {
        m_entries.push_back({name, std::move(toValue), std::move(fromValue)});
        return *this;
    }

    template <class M>
    static auto assign(M T::*member)
    {
        return [member](T &o, const M &value) { o.*member = value; };
    }

    // A setter entry: converts the stored value to Raw and hands it to set; false when it does not convert.
    template <class Raw, class Set>
    static std::function<bool(T &, const Value &)> setter(Set set, bool (*convert)(const Value &, Raw &))
    {
        return [set, convert](T &o, const Value &v) {
            Raw raw{};
            if (!convert(v, raw))
                return false;
            std::invoke(set, o, raw);
            return true;
        };
    }

    const Entry *find(const QByteArray &name) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
                return &entry;
        }
        return nullptr;
    }

    QByteArray m_className;
    std::vector<Entry> m_entries;
};

} // namespace Tpf0
