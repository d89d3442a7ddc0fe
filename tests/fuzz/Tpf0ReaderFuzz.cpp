// Fuzz target of the component-stream reader: no crash, no leak, no overflow, and the properties of
// support/Tpf0StreamChecks.h hold for every input.
#include "support/Tpf0StreamChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString violation = Tpf0StreamChecks::Violation(bytes);
    if (!violation.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(violation));
        std::abort();
    }
    return 0;
}
