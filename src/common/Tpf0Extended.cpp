#include "common/Tpf0Extended.h"

#include <cmath>
#include <limits>

namespace Tpf0 {

namespace {

constexpr int ExponentBias = 16383;
constexpr quint16 ExponentAllOnes = 0x7FFF;
constexpr quint64 IntegerBit = quint64(1) << 63;

QByteArray pack(bool negative, quint16 exponent, quint64 mantissa)
{
    QByteArray bytes(ExtendedSize, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((mantissa >> (8 * i)) & 0xFF);
    const quint16 signAndExponent = quint16((negative ? 0x8000 : 0) | (exponent & ExponentAllOnes));
    bytes[8] = char(signAndExponent & 0xFF);
    bytes[9] = char(signAndExponent >> 8);
    return bytes;
}

} // namespace

QByteArray DoubleToExtended(double value)
{
    const bool negative = std::signbit(value);
    if (std::isnan(value))
        return pack(negative, ExponentAllOnes, IntegerBit | (quint64(1) << 62));
    if (std::isinf(value))
        return pack(negative, ExponentAllOnes, IntegerBit);
    if (value == 0)
        return pack(negative, 0, 0);
    // frexp normalises double denormals too, so every non-zero double is a normal 80-bit number.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
    const auto mantissa = quint64(std::ldexp(fraction, 64));         // exact: 53 significant bits
    return pack(negative, quint16(exponent - 1 + ExponentBias), mantissa);
}

double ExtendedToDouble(const char *data)
{
    quint64 mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | quint8(data[i]);
    const quint16 signAndExponent = quint16(quint8(data[8]) | (quint8(data[9]) << 8));
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int exponent = signAndExponent & ExponentAllOnes;
    double magnitude = 0;
    if (exponent == ExponentAllOnes) {
        magnitude = (mantissa & ~IntegerBit) == 0 ? std::numeric_limits<double>::infinity()
                                                  : std::numeric_limits<double>::quiet_NaN();
    } else if (mantissa != 0) {
        // value = mantissa * 2^(exponent - bias - 63); a zero exponent field means the denormal scale
        // of exponent 1. ldexp saturates to infinity or zero outside the double range.
        const int scale = (exponent == 0 ? 1 : exponent) - ExponentBias - 63;
        magnitude = std::ldexp(double(mantissa), scale);
    }
    return negative ? -magnitude : magnitude;
}

} // namespace Tpf0
