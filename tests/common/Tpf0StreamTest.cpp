// Reading and writing the generic object tree of component streams.
#include "common/Tpf0Reader.h"
#include "common/Tpf0Writer.h"
#include "support/Tpf0Bytes.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Tpf0Bytes;
using Tpf0::Value;
using Tpf0::ValueTag;

namespace {

// These helpers build the expected Value by setting fields directly, so the test does not depend
// on the Value factories it checks further down.
Value tagged(ValueTag tag)
{
    return Value::FromTag(tag);
}

Value withInteger(ValueTag tag, qint64 integer)
{
    Value v = tagged(tag);
    v.integer = integer;
    return v;
}

Value withNumber(ValueTag tag, double number)
{
    Value v = tagged(tag);
    v.number = number;
    return v;
}

Value withBytes(ValueTag tag, const QByteArray &bytes)
{
    Value v = tagged(tag);
    v.bytes = bytes;
    return v;
}

QByteArray doubleBytes(double d)
{
    // memcpy copies the double's bit pattern into the integer without breaking the aliasing rules.
    quint64 raw = 0;
    std::memcpy(&raw, &d, sizeof raw);
    return Le(raw, 8);
}

struct ValueCase {
    const char *label;
    // The expected field is compared with ==, not with EXPECT_EQ.
    QByteArray bytes; // the value as stored, tag first
    Value expected;
};

std::vector<ValueCase> valueCases()
{
    // The list mixes an integer and a string, so reading the items must switch on each item's own
    // tag.
    Value list = tagged(ValueTag::List);
    list.items = {withInteger(ValueTag::Int8, 5), withBytes(ValueTag::String, "a")};
    Value set = tagged(ValueTag::Set);
    set.idents = {"fsBold", "fsItalic"};
    Value collection = tagged(ValueTag::Collection);
    // The second item has only an order of 3 and no properties, which covers the item header
    // without any property data.
    collection.collection.resize(2);
    collection.collection[0].properties = {{"Width", withInteger(ValueTag::Int8, 7)}};
    collection.collection[1].order = 3;
    Value wide = tagged(ValueTag::WString);
    // A character outside Latin-1 makes the wide string need real UTF-16 units.
    wide.wide = QStringLiteral("h\u20AC");
    return {
        {"Null", Bytes({0}), tagged(ValueTag::Null)},
        {"List", Bytes({1, 2, 5, 6, 1, 'a', 0}), list},
        {"Int8", Bytes({2, 0xFF}), withInteger(ValueTag::Int8, -1)},
        {"Int16", Bytes({3, 0x00, 0x80}), withInteger(ValueTag::Int16, -32768)},
        {"Int32", Bytes({4, 0x78, 0x56, 0x34, 0x12}), withInteger(ValueTag::Int32, 0x12345678)},
        {"Extended 1.5", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}), withNumber(ValueTag::Extended, 1.5)},
        {"Extended -2", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}), withNumber(ValueTag::Extended, -2.0)},
        {"Extended 0", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), withNumber(ValueTag::Extended, 0.0)},
        {"Extended 1e10", Bytes({5, 0, 0, 0, 0, 0, 0xF9, 0x02, 0x95, 0x20, 0x40}),
         withNumber(ValueTag::Extended, 1e10)},
        {"String", Bytes({6, 3, 'a', 'b', 'c'}), withBytes(ValueTag::String, "abc")},
        {"Ident", Bytes({7, 7}) + "clWhite", withBytes(ValueTag::Ident, "clWhite")},
        {"False", Bytes({8}), tagged(ValueTag::False)},
        {"True", Bytes({9}), tagged(ValueTag::True)},
        {"Binary", Bytes({10, 3, 0, 0, 0, 1, 0, 0xFF}), withBytes(ValueTag::Binary, Bytes({1, 0, 0xFF}))},
        {"Set", Bytes({11}) + Short("fsBold") + Short("fsItalic") + Bytes({0}), set},
        {"LString", Bytes({12, 2, 0, 0, 0, 'h', 'i'}), withBytes(ValueTag::LString, "hi")},
        {"Nil", Bytes({13}), tagged(ValueTag::Nil)},
        {"Collection", Bytes({14, 1}) + Prop("Width", Bytes({2, 7})) + Bytes({0, 2, 3, 1, 0, 0}), collection},
        {"Single", Bytes({15, 0, 0, 0xC0, 0x3F}), withNumber(ValueTag::Single, 1.5)},
        {"Currency", Bytes({16}) + Le(15000, 8), withInteger(ValueTag::Currency, 15000)},
        {"Date", Bytes({17}) + doubleBytes(45000.25), withNumber(ValueTag::Date, 45000.25)},
        {"WString", Bytes({18, 2, 0, 0, 0, 'h', 0, 0xAC, 0x20}), wide},
        {"Int64", Bytes({19}) + Le(0x0102030405060708ULL, 8), withInteger(ValueTag::Int64, 0x0102030405060708LL)},
        {"Utf8String", Bytes({20, 2, 0, 0, 0, 0xC3, 0xA9}), withBytes(ValueTag::Utf8String, "\xC3\xA9")},
        {"Double", Bytes({21}) + doubleBytes(-0.25), withNumber(ValueTag::Double, -0.25)},
    };
}

} // namespace

// Every value tag read from hand-made bytes, and written back to the same bytes.
TEST(Tpf0Stream, EveryValueTagReadsAndWritesBack)
{
    for (const ValueCase &c : valueCases()) {
        SCOPED_TRACE(c.label);
        // Each value is wrapped as the only property of a root object.
        const QByteArray stream = Root("TThing", Prop("P", c.bytes));
        Tpf0::Object root;
        const Tpf0::Result result = Tpf0::ParseStream(stream, root);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(root.className, "TThing");
        EXPECT_EQ(root.name, "");
        ASSERT_EQ(root.properties.size(), 1u);
        EXPECT_EQ(root.properties[0].name, "P");
        EXPECT_TRUE(root.properties[0].value == c.expected);

        QByteArray written;
        ASSERT_TRUE(Tpf0::WriteStream(root, written).ok);
        // Writing back must give the identical bytes. So the writer keeps each value's tag, such
        // as Date or Extended, and does not pick a form of its own.
        EXPECT_EQ(written, stream);
    }
}

TEST(Tpf0Stream, IntegersTakeTheSmallestTag)
{
    const struct {
        qint64 value;
        ValueTag tag;
    } cases[] = {{0, ValueTag::Int8},
                 {127, ValueTag::Int8},
                 {-128, ValueTag::Int8},
                 {128, ValueTag::Int16},
                 {-129, ValueTag::Int16},
                 {32767, ValueTag::Int16},
                 {32768, ValueTag::Int32},
                 {-32769, ValueTag::Int32},
                 {2147483647LL, ValueTag::Int32},
                 {-2147483648LL, ValueTag::Int32},
                 {2147483648LL, ValueTag::Int64}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // The smallest signed form that holds the value is chosen. For example, 128 is past the
        // Int8 range of -128 to 127, so it takes Int16.
        EXPECT_EQ(Value::FromInteger(c.value).tag, c.tag);
    }
    // A length of up to 255 bytes takes the short String form, and 256 bytes moves to LString.
    EXPECT_EQ(Value::FromBytes(QByteArray(255, 'x')).tag, ValueTag::String);
    EXPECT_EQ(Value::FromBytes(QByteArray(256, 'x')).tag, ValueTag::LString);
}

// Object headers with the flags prefix and a child position, named children and grandchildren.
TEST(Tpf0Stream, ObjectTreesWithFlagsAndChildren)
{
    const QByteArray stream = QByteArray("TPF0") + Short("TForm") + Short("Main") + Prop("Left", Bytes({2, 10}))
                              + Bytes({0}) // end of Main's properties
                              + Bytes({0xF2, 2, 4}) + Short("TPanel") + Short("Panel1")
                              + Bytes({0}) // child at position 4
                              + Short("TButton") + Short("Ok") + Prop("Default", Bytes({9})) + Bytes({0})
                              + Bytes({0})                                                  // grandchild
                              + Bytes({0})                                                  // end of Panel1's children
                              + Bytes({0xF1}) + Short("TLabel") + Short("") + Bytes({0, 0}) // inherited child
                              + Bytes({0});                                                 // end of Main's children
    Tpf0::Object root;
    ASSERT_TRUE(Tpf0::ParseStream(stream, root).ok);
    EXPECT_EQ(root.name, "Main");
    ASSERT_EQ(root.children.size(), 2u);
    const Tpf0::Object &panel = root.children[0];
    // The prefix byte must parse to these flags, with the child position read as a value of its
    // own.
    EXPECT_EQ(panel.flags, Tpf0::FlagChildPos);
    EXPECT_EQ(panel.childPos, 4);
    EXPECT_EQ(panel.className, "TPanel");
    ASSERT_EQ(panel.children.size(), 1u);
    EXPECT_EQ(panel.children[0].name, "Ok");
    // find matches "default" against "Default", so property lookup ignores letter case.
    ASSERT_NE(panel.children[0].find("default"), nullptr);
    EXPECT_EQ(root.children[1].flags, Tpf0::FlagInherited);

    QByteArray written;
    ASSERT_TRUE(Tpf0::WriteStream(root, written).ok);
    EXPECT_EQ(written, stream);
}

TEST(Tpf0Stream, EveryTruncationOfAValidStreamIsAnError)
{
    QByteArray properties;
    for (const ValueCase &c : valueCases())
        properties += Prop(c.label, c.bytes);
    const QByteArray stream = Root("TThing", properties);
    Tpf0::Object whole;
    ASSERT_TRUE(Tpf0::ParseStream(stream, whole).ok);
    // Every prefix from empty up to one byte short must fail. Root must keep its marker class
    // name, so a failed parse leaves no partial tree in its output.
    for (qsizetype length = 0; length < stream.size(); ++length) {
        Tpf0::Object root;
        root.className = "untouched";
        const Tpf0::Result result = Tpf0::ParseStream(stream.left(length), root);
        EXPECT_FALSE(result.ok) << "prefix of " << length << " bytes";
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(root.className, "untouched");
    }
}

TEST(Tpf0Stream, CorruptStreamsAreErrors)
{
    const struct {
        const char *label;
        QByteArray stream;
    } cases[] = {
        {"no signature", QByteArray("TPF1") + Short("T") + Short("") + Bytes({0, 0})},
        {"empty", QByteArray()},
        {"unknown tag", Root("T", Prop("P", Bytes({99})))},
        {"4 GB string in a short file", Root("T", Prop("P", Bytes({12, 0xFF, 0xFF, 0xFF, 0xFF, 'a'})))},
        {"4 GB binary", Root("T", Prop("P", Bytes({10, 0xFF, 0xFF, 0xFF, 0xFF})))},
        {"4 GB UTF-8 string", Root("T", Prop("P", Bytes({20, 0, 0, 0, 0x80})))},
        {"2 G wide characters", Root("T", Prop("P", Bytes({18, 0, 0, 0, 0x80, 'a', 0})))},
        {"short string past the end", QByteArray("TPF0") + Bytes({200}) + "TThing"},
        {"collection item without a list", Root("T", Prop("P", Bytes({14, 2, 1, 6, 0, 0})))},
        {"child position not an integer", QByteArray("TPF0") + Bytes({0xF2, 6, 0}) + Short("T") + Bytes({0, 0, 0})},
        {"list never ended", Root("T", Prop("P", Bytes({1, 9, 9, 9})))},
        {"root without a class name", Root("", {})},
        {"child without a class name", QByteArray("TPF0") + Short("T") + Short("") + Bytes({0, 0xF1, 0, 0, 0, 0, 0})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Tpf0::Object root;
        const Tpf0::Result result = Tpf0::ParseStream(c.stream, root);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.startsWith("Invalid stream format")) << result.error.toStdString();
    }
}

TEST(Tpf0Stream, NestingIsBounded)
{
    const auto nestedLists = [](int depth) {
        // Each List tag opens a level, and the trailing zero bytes close them from the inside out.
        return Root("T", Prop("P", QByteArray(depth, char(ValueTag::List)) + QByteArray(depth, '\0')));
    };
    Tpf0::Object root;
    // One level below MaxNesting is accepted, while depth 100000 must fail and not overrun the
    // stack.
    EXPECT_TRUE(Tpf0::ParseStream(nestedLists(Tpf0::MaxNesting - 1), root).ok);
    EXPECT_FALSE(Tpf0::ParseStream(nestedLists(100000), root).ok);

    QByteArray nestedObjects = "TPF0";
    // Each object has an empty property list and is never closed, so the next object becomes its
    // child and the depth grows without limit.
    for (int i = 0; i < 100000; ++i)
        nestedObjects += Short("T") + Short("") + Bytes({0});
    EXPECT_FALSE(Tpf0::ParseStream(nestedObjects, root).ok);
}

TEST(Tpf0Stream, WriterRefusesWhatCannotBeRead)
{
    Tpf0::Object root;
    root.className = "T";
    // A name of 256 bytes cannot fit a one-byte length.
    root.properties.push_back({QByteArray(256, 'n'), Value::FromBool(true)});
    QByteArray out = "kept";
    EXPECT_FALSE(Tpf0::WriteStream(root, out).ok);
    // The failed write leaves the output buffer as it was.
    EXPECT_EQ(out, "kept");

    // The Int8 tag cannot hold 300, so the writer refuses it rather than truncate it.
    root.properties = {{"P", withInteger(ValueTag::Int8, 300)}};
    EXPECT_FALSE(Tpf0::WriteStream(root, out).ok);

    root.properties.clear();
    root.children.push_back(Tpf0::Object{}); // a child without a class name
    EXPECT_FALSE(Tpf0::WriteStream(root, out).ok);
}

// A first byte of $F0 or more is the flags prefix, so a class name of that length gets an empty prefix.
TEST(Tpf0Stream, LongClassNamesStayReadable)
{
    Tpf0::Object root;
    // 250 is at least 0xF0, so without an empty prefix the name's length byte would read back as
    // flags.
    root.className = QByteArray(250, 'C');
    QByteArray out;
    ASSERT_TRUE(Tpf0::WriteStream(root, out).ok);
    Tpf0::Object back;
    ASSERT_TRUE(Tpf0::ParseStream(out, back).ok);
    EXPECT_EQ(back.className, root.className);
}
