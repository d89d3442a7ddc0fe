// Class tables: a plain settings object stored, read back, and kept whole when the stream is bad.
#include "support/TempTree.h"
#include "support/Tpf0Bytes.h"
#include "support/Tpf0Sample.h"

#include <gtest/gtest.h>

using namespace Tpf0Bytes;
using namespace Tpf0Sample;

namespace {

// Every field is set away from the defaults written out in the first test. The values include a
// non-ASCII character, a Size that needs more than 16 bits and an empty list item. The failure
// tests compare against this value to see whether anything changed.
Sample changedSample()
{
    Sample s;
    s.Browser = QStringLiteral("/usr/bin/f\u00FCrefox");
    // The length 8 is passed so the leading NUL and the byte 0xFF stay in the array.
    s.Raw = QByteArray("\x00\xFF bytes", 8);
    s.Colour = 0xFFFFFF;
    s.Warn = false;
    s.Size = 70000;
    s.Ratio = 0.1;
    s.Form = Shape::Star;
    s.Parts = {"a=1", "", "b"};
    return s;
}

} // namespace

// The exact bytes of the defaults: every property in table order, each in the platform's form.
TEST(Tpf0ClassTable, WritesEveryPropertyInThePlatformForm)
{
    QByteArray bytes;
    // The defaults are written to bytes and compared byte for byte.
    ASSERT_TRUE(sampleTable().writeBytes(Sample{}, bytes).ok);
    // A list property is written under its field's name with ".Strings" added. An enum is written
    // as an identifier.
    const QByteArray expected = Root(
        "TSample", Prop("Browser", Bytes({6, 0})) + Prop("Raw", Bytes({6, 3}) + "raw")
                       + Prop("Colour", Bytes({3, 236, 0})) // no colour name: a 16-bit integer
                       + Prop("Warn", Bytes({9})) + Prop("Size", Bytes({2, 0xFF}))
                       + Prop("Ratio", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F}))
                       + Prop("Form", Bytes({7}) + Short("shSquare")) + Prop("Parts.Strings", Bytes({1, 0})));
    EXPECT_EQ(bytes, expected);

    // A colour that has a name is written as an identifier and not as an integer.
    Sample named;
    named.Colour = 0x800000;
    Tpf0::Object root = sampleTable().write(named);
    EXPECT_TRUE(root.find("Colour")->value == Tpf0::Value::FromIdent("clNavy"));
}

TEST(Tpf0ClassTable, RoundTripThroughAFile)
{
    TempTree tree;
    // Both the write and the read go through a real file in a temporary folder.
    const QString path = tree.path("settings.dat");
    const Sample written = changedSample();
    ASSERT_TRUE(sampleTable().writeFile(path, written).ok);
    Sample read;
    const Tpf0::Result result = sampleTable().readFile(path, read);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(read, written);
}

// Missing properties keep what the object held; unknown ones of every kind are passed over.
TEST(Tpf0ClassTable, UnknownPropertiesAreSkippedAndMissingOnesKeepTheirValues)
{
    // One unknown property of many value kinds. They include a nested list, a collection and a
    // dotted name, and the reader must skip past each one without knowing its meaning.
    const QByteArray unknown = Prop("U1", Bytes({10, 4, 0, 0, 0, 1, 2, 3, 4}))                  // binary
                               + Prop("U2", Bytes({11}) + Short("a") + Short("b") + Bytes({0})) // set
                               + Prop("U3", Bytes({1, 1, 6, 1, 'x', 0, 14, 0, 0}))              // nested list
                               + Prop("U4", Bytes({14, 2, 0, 1}) + Prop("Name", Bytes({6, 1, 'n'}))
                                                + Bytes({0, 0})) // collection
                               + Prop("U5", Bytes({18, 1, 0, 0, 0, 'w', 0}))
                               + Prop("U6", Bytes({5}) + QByteArray(10, '\0')) + Prop("U7", Bytes({19}) + Le(1, 8))
                               + Prop("U8", Bytes({13})) + Prop("U9", Bytes({16}) + Le(5, 8))
                               + Prop("Font.Style", Bytes({11, 0}));
    // The unknown block appears twice, around the two known properties. The known names are in a
    // different letter case, so name matching must ignore case.
    const QByteArray stream = Root("TSample",
                                   unknown + Prop("size", Bytes({3, 0x10, 0x27})) + unknown + Prop("WARN", Bytes({8})));
    // Browser is missing from the stream, so its preset value must survive. Only Size and Warn
    // change.
    Sample preset;
    preset.Browser = "preset";
    Sample read = preset;
    const Tpf0::Result result = sampleTable().readBytes(stream, read);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    Sample expected = preset;
    expected.Size = 10000;
    expected.Warn = false;
    EXPECT_EQ(read, expected);
}

// The value forms a reader of this format accepts for each kind.
TEST(Tpf0ClassTable, AcceptedValueForms)
{
    const struct {
        const char *label;
        QByteArray property;
        Sample expected;
    } cases[] = {
        {"named colour", Prop("Colour", Bytes({7}) + Short("CLRED")),
         [] {
             Sample s;
             s.Colour = 0xFF;
             return s;
         }()},
        {"system colour", Prop("Colour", Bytes({7}) + Short("clBtnFace")),
         [] {
             Sample s;
             // A system colour name reads as a value with the high byte set, not as an RGB colour.
             s.Colour = qint32(0xFF00000F);
             return s;
         }()},
        {"integer colour", Prop("Colour", Bytes({4, 0x80, 0, 0xFF, 0})),
         [] {
             Sample s;
             s.Colour = 0xFF0080;
             return s;
         }()},
        {"wide text", Prop("Browser", Bytes({18, 1, 0, 0, 0, 0xE9, 0})),
         [] {
             Sample s;
             s.Browser = QStringLiteral("\u00E9");
             return s;
         }()},
        {"UTF-8 text", Prop("Browser", Bytes({20, 2, 0, 0, 0, 0xC3, 0xA9})),
         [] {
             Sample s;
             s.Browser = QStringLiteral("\u00E9");
             return s;
         }()},
        {"long string", Prop("Raw", Bytes({12, 1, 0, 0, 0, 'L'})),
         [] {
             Sample s;
             s.Raw = "L";
             return s;
         }()},
        {"identifier for a Boolean", Prop("Warn", Bytes({7}) + Short("false")),
         [] {
             Sample s;
             s.Warn = false;
             return s;
         }()},
        {"integer as float", Prop("Ratio", Bytes({2, 3})),
         [] {
             Sample s;
             s.Ratio = 3;
             return s;
         }()},
        {"single float", Prop("Ratio", Bytes({15, 0, 0, 0xC0, 0x3F})),
         [] {
             Sample s;
             s.Ratio = 1.5;
             return s;
         }()},
        {"64-bit integer in range", Prop("Size", Bytes({19}) + Le(5, 8)),
         [] {
             Sample s;
             s.Size = 5;
             return s;
         }()},
        {"enum letter case", Prop("Form", Bytes({7}) + Short("SHROUND")),
         [] {
             Sample s;
             s.Form = Shape::Round;
             return s;
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Sample read;
        // Each property is read alone inside a TSample root.
        const Tpf0::Result result = sampleTable().readBytes(Root("TSample", c.property), read);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(read, c.expected);
    }
}

// A bad value, a wrong class or a damaged stream leaves the object exactly as it was, even the
// properties read before the fault.
TEST(Tpf0ClassTable, FailedReadsChangeNothing)
{
    // This valid Size comes before the faulty property. A reader that stored values as it went
    // would already have changed Size, so the comparison shows that the read is all or nothing.
    const QByteArray goodFirst = Prop("Size", Bytes({2, 9}));
    const struct {
        const char *label;
        QByteArray stream;
    } cases[] = {
        {"string for a Boolean", Root("TSample", goodFirst + Prop("Warn", Bytes({6, 1, '1'})))},
        {"unknown colour name", Root("TSample", goodFirst + Prop("Colour", Bytes({7}) + Short("clPlaid")))},
        {"unknown enum name", Root("TSample", goodFirst + Prop("Form", Bytes({7}) + Short("shOval")))},
        {"integer too big", Root("TSample", goodFirst + Prop("Size", Bytes({19}) + Le(1ULL << 40, 8)))},
        {"list of integers", Root("TSample", goodFirst + Prop("Parts.Strings", Bytes({1, 2, 1, 0})))},
        {"truncated", Root("TSample", goodFirst + Prop("Raw", Bytes({6, 9, 'x'}))).left(40)},
        {"another class", Root("TOther", goodFirst)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The read starts from changedSample, so falling back to the defaults would also show up
        // as a change.
        Sample read = changedSample();
        const Tpf0::Result result = sampleTable().readBytes(c.stream, read);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(read, changedSample());
    }
}

TEST(Tpf0ClassTable, FileErrorsAreMessages)
{
    TempTree tree;
    Sample read;
    // The message for a missing file must contain the file's name.
    const Tpf0::Result missing = sampleTable().readFile(tree.path("none.dat"), read);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains("none.dat"));

    const Tpf0::Result noFolder = sampleTable().writeFile(tree.path("no/such/folder/x.dat"), read);
    EXPECT_FALSE(noFolder.ok);
    // The failed write must not create the missing folders.
    EXPECT_FALSE(tree.exists("no"));

    // A damaged file names itself in the message.
    tree.write("bad.dat", "TPF0\x05TSamp");
    const Tpf0::Result bad = sampleTable().readFile(tree.path("bad.dat"), read);
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.error.contains("bad.dat")) << bad.error.toStdString();
}
