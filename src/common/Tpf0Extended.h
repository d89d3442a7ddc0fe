#pragma once
// The stream's 80-bit floats (10 bytes, little-endian: a 64-bit mantissa with an explicit integer bit,
// then 15 exponent bits biased by 16383 and the sign bit), converted by hand so that the result does not
// depend on the compiler's long double.
#include <QByteArray>

namespace Tpf0 {

inline constexpr int ExtendedSize = 10;

// The 10 bytes of a double: exact for every finite double; infinities keep their sign; NaN becomes the
// quiet NaN.
QByteArray DoubleToExtended(double value);
// The double nearest to the 10 bytes at data: values beyond the double range become infinities or
// zeros with their sign (so the denormals of the 80-bit format read as 0); an all-ones exponent gives an
// infinity when the fraction is 0, else NaN.
double ExtendedToDouble(const char *data);

} // namespace Tpf0
