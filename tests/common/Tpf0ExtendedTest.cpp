/*
 * Tests the two conversions between double and the 10-byte extended-precision format. The
 * conversions are checked against hand-made bytes in both directions and by round trips. The tests
 * also check that values outside the double range saturate to zero or infinity, and that the
 * results match the compiler's own long double where it uses that format.
 */
#include "common/Tpf0Extended.h"
#include "support/Tpf0Bytes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Tpf0Bytes;

namespace {

struct ExtendedCase {
    double value;
    QByteArray bytes;
};

// The table includes signed zero and both infinities. These are the edge cases of sign and
// exponent.
const ExtendedCase HandMade[] = {
    {1.5, Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
    {-2.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0})},
    {0.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
    {1e10, Bytes({0, 0, 0, 0, 0, 0xF9, 0x02, 0x95, 0x20, 0x40})},
    {-0.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})},
    {std::numeric_limits<double>::infinity(), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})},
    {-std::numeric_limits<double>::infinity(), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF})},
};

} // namespace

TEST(Tpf0Extended, HandMadeBytesBothWays)
{
    for (const ExtendedCase &c : HandMade) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Tpf0::DoubleToExtended(c.value), c.bytes);
        const double back = Tpf0::ExtendedToDouble(c.bytes.constData());
        EXPECT_EQ(back, c.value);
        // -0.0 equals 0.0 under ==, so only the sign bit tells a lost sign apart.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value));
    }
}

TEST(Tpf0Extended, EveryKindOfDoubleSurvivesTheRoundTrip)
{
    // The double range fits inside the extended range, so every value must come back exactly. This
    // includes both subnormal doubles at the end.
    const double values[] = {0.5,
                             1.0 / 3,
                             -123456.789,
                             1e-300,
                             1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             -4.9e-320};
    for (double value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Tpf0::ExtendedToDouble(Tpf0::DoubleToExtended(value).constData()), value);
    }
    // A quiet NaN is written in one fixed byte form. Reading it back must give a NaN, which
    // EXPECT_EQ cannot check because NaN never equals itself.
    const QByteArray nan = Tpf0::DoubleToExtended(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(nan, Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}));
    EXPECT_TRUE(std::isnan(Tpf0::ExtendedToDouble(nan.constData())));
}

TEST(Tpf0Extended, ValuesBeyondTheDoubleRangeSaturate)
{
    // The smallest 80-bit denormal, the largest finite 80-bit number, and an all-ones exponent with a
    // fraction (NaN).
    EXPECT_EQ(Tpf0::ExtendedToDouble(Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}).constData()), 0.0);
    // A negative value too small for a double becomes -0.0 and keeps its sign.
    const double negativeTiny = Tpf0::ExtendedToDouble(Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}).constData());
    EXPECT_EQ(negativeTiny, 0.0);
    EXPECT_TRUE(std::signbit(negativeTiny));
    EXPECT_EQ(Tpf0::ExtendedToDouble(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}).constData()),
              std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(Tpf0::ExtendedToDouble(Bytes({1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}).constData())));
}

// Where the compiler's long double is the same 80-bit format, both conversions must agree with it.
TEST(Tpf0Extended, AgreesWithTheHardwareFormat)
{
    // The test is skipped unless long double has a 64-bit mantissa and the 16-bit exponent range.
    if (LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384)
        GTEST_SKIP() << "long double is not the 80-bit format here";
    const double values[] = {1.5, -2.0, 1e10, 0.1, 6.02214076e23, -1e-310, 255.0 / 7};
    for (double value : values) {
        SCOPED_TRACE(value);
        long double wide = value;
        // Only the first ExtendedSize bytes of the long double are compared, so any padding after
        // them is left out.
        QByteArray hardware(reinterpret_cast<const char *>(&wide), Tpf0::ExtendedSize);
        EXPECT_EQ(Tpf0::DoubleToExtended(value), hardware);
    }
    // A 64-bit mantissa rounds to the nearest double.
    const long double precise = 1.0L / 3.0L;
    QByteArray bytes(reinterpret_cast<const char *>(&precise), Tpf0::ExtendedSize);
    // The cast to double rounds to nearest, and ExtendedToDouble must give the same double.
    EXPECT_EQ(Tpf0::ExtendedToDouble(bytes.constData()), double(precise));
}
