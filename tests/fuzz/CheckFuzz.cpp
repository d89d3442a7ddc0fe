// The fuzz target of one check of checks/FuzzChecks.h, chosen by VELVOR_FUZZ_CHECK when built:
// any input that breaks the check stops the run as a crash, leaving the input behind.
#include "checks/FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzChecks::Check *check = FuzzChecks::Find(VELVOR_FUZZ_CHECK);
    if (!check) {
        std::fprintf(stderr, "no check named %s\n", VELVOR_FUZZ_CHECK);
        std::abort();
    }
    const QString violation = check->violation(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!violation.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", check->name, qPrintable(violation));
        std::abort();
    }
    return 0;
}
