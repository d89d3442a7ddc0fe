#include "platform/RegistryStore.h"

#include "common/IniFiles.h"
#include "platform/AppPaths.h"
#include "platform/PromptService.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QLatin1Char kSeparator('\\');

// --- Names and values on a line -------------------------------------------------------------

// Percent-encodes the bytes that would change the meaning of a line: "%", control bytes, blanks
// and quotes at either end, and in names also "=", "[", "]" and ";".
QByteArray encode(const QByteArray &raw, bool isName)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        const bool atEdge = i == 0 || i == raw.size() - 1;
        const bool escape = c == '%' || c < 0x20 || c == 0x7F
                            || (isName && (c == '=' || c == '[' || c == ']' || c == ';'))
                            || (atEdge && (c == ' ' || c == '"' || c == '\''));
        if (escape) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else {
            out += char(c);
        }
    }
    return out;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Undoes encode; a "%" that is not followed by two hexadecimal digits stands for itself.
QByteArray decode(const QByteArray &stored)
{
    QByteArray out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] == '%' && i + 2 < stored.size()) {
            const int high = hexValue(stored[i + 1]);
            const int low = hexValue(stored[i + 2]);
            if (high >= 0 && low >= 0) {
                out += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += stored[i];
    }
    return out;
}

QByteArray encodeName(const QString &name)
{
    return encode(name.toUtf8(), true);
}

// Name bytes as text. Names the program wrote are UTF-8; a hand-edited name in another character
// set reads as Latin-1, so that no two stored names turn into the same replacement characters.
QString nameText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : name;
}

// A name as the program shows and compares it.
QString decodeName(const QByteArray &stored)
{
    return nameText(decode(stored));
}

// A key name is one step of a path: an encoded backslash (written by hand; the program never
// encodes one) would make it two, so such a name is shown as it stands.
QString decodeKeyName(const QByteArray &stored)
{
    const QString name = decodeName(stored);
    return name.contains(kSeparator) ? nameText(stored) : name;
}

QStringList splitPath(const QString &path)
{
    return path.split(kSeparator, Qt::SkipEmptyParts);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// --- The keys of a store file ---------------------------------------------------------------

// A name in a form in which two names are equal exactly when sameName matches them.
QString matchingName(const QString &name)
{
    QList<uint> points = name.toUcs4();
    for (uint &c : points)
        c = QChar::toCaseFolded(char32_t(c));
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size());
}

// The keys that the sections of a file name, as a tree; a key exists when a section names it or
// a key below it. A key's subkeys are found by name in a table: a key of N subkeys (the project
// list) is made and searched in time linear in N.
struct KeyNode {
    QString name;                      // stored spelling
    std::optional<QByteArray> section; // its own section's stored name, when it has one
    std::vector<KeyNode> children;
    QHash<QString, size_t> byName;     // the index of each child, by its matching name

    const KeyNode *child(const QString &childName) const
    {
        const auto found = byName.constFind(matchingName(childName));
        return found == byName.cend() ? nullptr : &children[*found];
    }
    KeyNode *child(const QString &childName) { return const_cast<KeyNode *>(std::as_const(*this).child(childName)); }
    KeyNode *addChild(const QString &childName)
    {
        byName.insert(matchingName(childName), children.size());
        children.push_back(KeyNode{childName, std::nullopt, {}, {}});
        return &children.back();
    }

    void collectSections(QList<QByteArray> &out) const
    {
        if (section)
            out.append(*section);
        for (const KeyNode &node : children)
            node.collectSections(out);
    }
};

KeyNode buildTree(const IniDocument &document)
{
    KeyNode root;
    for (const QByteArray &section : document.sectionNames()) {
        KeyNode *node = &root;
        for (const QByteArray &part : section.split('\\')) {
            if (part.isEmpty())
                continue;
            const QString name = decodeKeyName(part);
            KeyNode *next = node->child(name);
            node = next ? next : node->addChild(name);
        }
        if (!node->section)
            node->section = section;
    }
    return root;
}

const KeyNode *findNode(const KeyNode &root, const QStringList &path)
{
    const KeyNode *node = &root;
    for (const QString &name : path) {
        node = node->child(name);
        if (!node)
            return nullptr;
    }
    return node;
}

// The path in the spelling of the keys that exist, the caller's spelling for the rest.
QStringList storedSpelling(const KeyNode &root, const QStringList &path)
{
    QStringList spelled;
    const KeyNode *node = &root;
    for (const QString &name : path) {
        node = node ? node->child(name) : nullptr;
        spelled.append(node ? node->name : name);
    }
    return spelled;
}

QByteArray sectionFor(const KeyNode &root, const QStringList &path)
{
    if (const KeyNode *node = findNode(root, path); node && node->section)
        return *node->section;
    QList<QByteArray> parts;
    for (const QString &name : storedSpelling(root, path))
        parts.append(encodeName(name));
    return parts.join('\\');
}

// --- Reading and writing a store file -------------------------------------------------------

struct Store {
    QString path;
    IniDocument document;
    bool usable = false; // readable and in the store's format: it may be written
};

// A store file as last read: its document, its tree of keys, and the stored names of a key's
// values by the names they read as (each key's made when first asked for). It stays while the
// file holds the bytes it was made of, so that reading many values one by one (a profile's folders,
// the profiles of My Sites) reads and parses the store once, not once per value.
struct ReadStore {
    QByteArray bytes; // held, so that the same bytes read again are known by where they lie
    Store store;
    KeyNode tree;
    mutable QHash<QByteArray, QHash<QString, QByteArray>> valueNames; // by section
};

QSet<QString> &reportedStores()
{
    static QSet<QString> reported;
    return reported;
}

void reportDamagedStore(const QString &path)
{
    if (reportedStores().contains(path))
        return;
    reportedStores().insert(path);
    // A file that could not be read at all says why (its size, its kind, the system's reason).
    const QString reason = IniFiles::ReadFailureReason(path);
    ShowPrompt({.text = QStringLiteral("The settings store \"%1\" is damaged or cannot be read.\n\n%2"
                                       "No change to it is saved until the file is repaired or removed.")
                            .arg(path, reason.isEmpty() ? QString() : reason + QStringLiteral("\n\n")),
                .caption = QStringLiteral("Error"),
                .icon = PromptIcon::Error});
}

std::shared_ptr<const ReadStore> readStore(RegistryRoot root)
{
    static QHash<QString, std::shared_ptr<const ReadStore>> kept;
    auto read = std::make_shared<ReadStore>();
    Store &store = read->store;
    store.path = RegistryStorePath(root);
    if (store.path.isEmpty())
        return read;
    const std::optional<QByteArray> bytes = IniFiles::ReadBytes(store.path);
    // The settings files keep the bytes they last read or wrote while the file is unchanged, and
    // hand out those very bytes.
    if (const auto found = kept.constFind(store.path); bytes && found != kept.cend()) {
        const QByteArray &before = (*found)->bytes;
        if (before.size() == bytes->size() && (before.isEmpty() || before.constData() == bytes->constData()))
            return *found;
    }
    if (bytes) {
        read->bytes = *bytes;
        store.document = IniDocument::fromBytes(*bytes);
    }
    store.usable = bytes && !bytes->contains('\0') && store.document.isWellFormed();
    if (store.usable)
        reportedStores().remove(store.path);
    else
        reportDamagedStore(store.path);
    read->tree = buildTree(store.document);
    if (bytes)
        kept.insert(store.path, read);
    else
        kept.remove(store.path);
    return read;
}

// Loads the store, lets change edit it and writes it back when it changed.
// Returns an empty string on success, else the reason.
QString changeStore(RegistryRoot root, const std::function<QString(IniDocument &, const KeyNode &)> &change)
{
    const std::shared_ptr<const ReadStore> read = readStore(root);
    Store store = read->store;
    if (store.path.isEmpty())
        return QStringLiteral("No user folder is set.");
    if (!store.usable)
        return QStringLiteral("The settings store \"%1\" is damaged or cannot be read.").arg(store.path);
    const quint64 before = store.document.revision();
    const QString refused = change(store.document, read->tree);
    if (!refused.isEmpty())
        return refused;
    if (store.document.revision() == before)
        return {};
    const QByteArray after = store.document.toBytes();
    if (after == read->bytes)
        return {};
    if (!IniFiles::SaveBytes(store.path, after, kOwnerOnly))
        return QStringLiteral("The settings store \"%1\" could not be written. %2")
            .arg(store.path, IniFiles::WriteFailureReason(store.path));
    return {};
}

// --- The values of a key ----------------------------------------------------------------------

// The stored names of a section's values, each listed once by the name it reads as: a hand-edited
// file may spell one name twice ("a" and "%61", "k\"" and "k%22"); the first line wins, as it
// does for reads.
QList<QByteArray> storedValueNames(const IniDocument &document, const QByteArray &section)
{
    QList<QByteArray> stored;
    // By the names they read as, in a table: a key of N values is listed in time linear in N.
    QSet<QString> seen;
    for (const QByteArray &key : document.keyNames(section)) {
        const qsizetype before = seen.size();
        seen.insert(matchingName(decodeName(key)));
        if (seen.size() != before)
            stored.append(key);
    }
    return stored;
}

// The stored spelling of a value: the name as it stands in the file when a line reads as that
// name, whatever bytes were left unencoded by hand (a quote at an end, a "%" without digits, a
// control byte); the program's own encoding for a new value.
QByteArray storedValueName(const IniDocument &document, const QByteArray &section, const QString &name)
{
    for (const QByteArray &key : storedValueNames(document, section))
        if (sameName(decodeName(key), name))
            return key;
    return encodeName(name);
}

// The value Name of the key Node of the store, decoded; the stored names of the key's values are
// made into a table once for the store as read.
std::optional<QByteArray> valueOfKey(const ReadStore &read, const KeyNode *node, const QString &name)
{
    if (!node || !node->section || name.isEmpty())
        return std::nullopt;
    const QByteArray &section = *node->section;
    auto names = read.valueNames.find(section);
    if (names == read.valueNames.end()) {
        // Each stored name under the name it reads as, the first line of a name kept (as
        // storedValueNames lists them).
        names = read.valueNames.insert(section, {});
        for (const QByteArray &key : read.store.document.keyNames(section))
            if (const QString readAs = matchingName(decodeName(key)); !names->contains(readAs))
                names->insert(readAs, key);
    }
    const QByteArray stored = names->value(matchingName(name), encodeName(name));
    const std::optional<QByteArray> value = read.store.document.value(section, stored);
    if (!value)
        return std::nullopt;
    return decode(*value);
}

std::optional<QByteArray> readValue(RegistryRoot rootKey, const QString &currentPath, const QString &name)
{
    const std::shared_ptr<const ReadStore> read = readStore(rootKey);
    return valueOfKey(*read, findNode(read->tree, splitPath(currentPath)), name);
}

bool byNameIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

QString RegistryStorePath(RegistryRoot root)
{
    if (Globals().UserFolder.isEmpty())
        return {};
    return Globals().UserFolder
           + (root == RegistryRoot::HKEY_LOCAL_MACHINE ? QStringLiteral("registry-machine.ini")
                                                       : QStringLiteral("registry-user.ini"));
}

TRegistry::TRegistry(RegistryRoot RootKey) : m_root(RootKey)
{
}

void TRegistry::SetRootKey(RegistryRoot RootKey)
{
    m_root = RootKey;
    CloseKey();
}

void TRegistry::CloseKey()
{
    m_currentPath.clear();
    m_readOnly = false;
}

bool TRegistry::fail(const QString &reason) const
{
    m_lastError = reason;
    return false;
}

QStringList TRegistry::absolutePath(const QString &key) const
{
    if (key.startsWith(kSeparator))
        return splitPath(key);
    return splitPath(m_currentPath) + splitPath(key);
}

bool TRegistry::resolveAndOpen(const QString &key, bool canCreate, bool readOnly)
{
    const QStringList path = absolutePath(key);
    const std::shared_ptr<const ReadStore> read = readStore(m_root);
    const KeyNode &tree = read->tree;
    if (!findNode(tree, path)) {
        if (!canCreate)
            return fail(QStringLiteral("The key \"%1\" does not exist.").arg(path.join(kSeparator)));
        const QString refused = changeStore(m_root, [&path](IniDocument &document, const KeyNode &root) {
            return document.addSection(sectionFor(root, path)) ? QString() : QStringLiteral("Invalid key name.");
        });
        if (!refused.isEmpty())
            return fail(refused);
    }
    m_currentPath = storedSpelling(tree, path).join(kSeparator);
    m_readOnly = readOnly;
    m_lastError.clear();
    return true;
}

bool TRegistry::OpenKey(const QString &Key, bool CanCreate)
{
    return resolveAndOpen(Key, CanCreate, false);
}

bool TRegistry::OpenKeyReadOnly(const QString &Key)
{
    return resolveAndOpen(Key, false, true);
}

bool TRegistry::CreateKey(const QString &Key)
{
    const QStringList path = absolutePath(Key);
    const QString refused = changeStore(m_root, [&path](IniDocument &document, const KeyNode &root) {
        if (findNode(root, path))
            return QString();
        return document.addSection(sectionFor(root, path)) ? QString() : QStringLiteral("Invalid key name.");
    });
    if (!refused.isEmpty())
        return fail(refused);
    m_lastError.clear();
    return true;
}

bool TRegistry::KeyExists(const QString &Key) const
{
    return findNode(readStore(m_root)->tree, absolutePath(Key)) != nullptr;
}

bool TRegistry::DeleteKey(const QString &Key)
{
    return DeleteKeys({Key});
}

bool TRegistry::DeleteKeys(const QStringList &Keys)
{
    QList<QStringList> paths;
    for (const QString &key : Keys) {
        paths.append(absolutePath(key));
        if (paths.back().isEmpty())
            return fail(QStringLiteral("The root cannot be deleted."));
    }
    const QString refused = changeStore(m_root, [&paths](IniDocument &document, const KeyNode &root) {
        QList<QByteArray> sections;
        // The subkeys that go of each key above them, by the key's path.
        QHash<QStringList, QSet<const KeyNode *>> goneBelow;
        for (const QStringList &path : paths) {
            const KeyNode *node = findNode(root, path);
            if (!node)
                return QStringLiteral("The key \"%1\" does not exist.").arg(path.join(kSeparator));
            node->collectSections(sections);
            goneBelow[path.mid(0, path.size() - 1)].insert(node);
        }
        document.removeSections(sections);
        // A key above stays, also when it only existed through those.
        for (auto it = goneBelow.cbegin(); it != goneBelow.cend(); ++it) {
            const KeyNode *parent = findNode(root, it.key());
            if (!it.key().isEmpty() && parent && !parent->section && size_t(it->size()) == parent->children.size())
                document.addSection(sectionFor(root, it.key()));
        }
        return QString();
    });
    if (!refused.isEmpty())
        return fail(refused);
    m_lastError.clear();
    return true;
}

QStringList TRegistry::GetKeyNames() const
{
    QStringList names;
    const std::shared_ptr<const ReadStore> read = readStore(m_root);
    if (const KeyNode *node = findNode(read->tree, splitPath(m_currentPath)))
        for (const KeyNode &child : node->children)
            names.append(child.name);
    std::sort(names.begin(), names.end(), byNameIgnoringCase);
    return names;
}

QList<std::pair<QString, QString>> TRegistry::ReadSubkeyStrings(const QString &Name) const
{
    QList<std::pair<QString, QString>> values;
    const std::shared_ptr<const ReadStore> read = readStore(m_root);
    if (const KeyNode *node = findNode(read->tree, splitPath(m_currentPath)))
        for (const KeyNode &child : node->children)
            values.append({child.name, QString::fromUtf8(valueOfKey(*read, &child, Name).value_or(QByteArray()))});
    std::sort(values.begin(), values.end(), [](const auto &a, const auto &b) { return byNameIgnoringCase(a.first, b.first); });
    return values;
}

QStringList TRegistry::GetValueNames() const
{
    QStringList names;
    const std::shared_ptr<const ReadStore> read = readStore(m_root);
    const KeyNode *node = findNode(read->tree, splitPath(m_currentPath));
    if (node && node->section)
        for (const QByteArray &key : storedValueNames(read->store.document, *node->section))
            names.append(decodeName(key));
    return names;
}

bool TRegistry::ValueExists(const QString &Name) const
{
    return readValue(m_root, m_currentPath, Name).has_value();
}

QString TRegistry::ReadString(const QString &Name) const
{
    return QString::fromUtf8(ReadBytes(Name));
}

QByteArray TRegistry::ReadBytes(const QString &Name) const
{
    return readValue(m_root, m_currentPath, Name).value_or(QByteArray());
}

int TRegistry::ReadInteger(const QString &Name, bool *ok) const
{
    const std::optional<QByteArray> stored = readValue(m_root, m_currentPath, Name);
    const std::optional<int> number = stored ? ParseIniInteger(*stored) : std::nullopt;
    if (ok)
        *ok = number.has_value();
    return number.value_or(0);
}

bool TRegistry::writeValue(const QString &name, const QByteArray &value)
{
    if (m_readOnly)
        return fail(QStringLiteral("The key was opened for reading only."));
    if (name.isEmpty())
        return fail(QStringLiteral("A value needs a name."));
    const QStringList path = splitPath(m_currentPath);
    const QString refused = changeStore(m_root, [&](IniDocument &document, const KeyNode &root) {
        const QByteArray section = sectionFor(root, path);
        return document.setValue(section, storedValueName(document, section, name), encode(value, false))
                   ? QString()
                   : QStringLiteral("Invalid value name.");
    });
    if (!refused.isEmpty())
        return fail(refused);
    m_lastError.clear();
    return true;
}

bool TRegistry::WriteString(const QString &Name, const QString &Value)
{
    return writeValue(Name, Value.toUtf8());
}

bool TRegistry::WriteBytes(const QString &Name, const QByteArray &Value)
{
    return writeValue(Name, Value);
}

bool TRegistry::WriteInteger(const QString &Name, int Value)
{
    return writeValue(Name, QByteArray::number(Value));
}

bool TRegistry::DeleteValue(const QString &Name)
{
    if (m_readOnly)
        return fail(QStringLiteral("The key was opened for reading only."));
    const QStringList path = splitPath(m_currentPath);
    const QString refused = changeStore(m_root, [&](IniDocument &document, const KeyNode &root) {
        const KeyNode *node = findNode(root, path);
        bool removed = false;
        if (node && node->section && !Name.isEmpty()) {
            // Every line that reads as this name, so that no second spelling takes its place.
            for (const QByteArray &key : document.keyNames(*node->section))
                if (sameName(decodeName(key), Name))
                    removed = document.removeKey(*node->section, key) || removed;
            removed = document.removeKey(*node->section, encodeName(Name)) || removed;
        }
        if (!removed)
            return QStringLiteral("The value \"%1\" does not exist.").arg(Name);
        return QString();
    });
    if (!refused.isEmpty())
        return fail(refused);
    m_lastError.clear();
    return true;
}
