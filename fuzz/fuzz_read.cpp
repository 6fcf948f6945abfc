// Reading a configuration file back, on arbitrary bytes: nothing crashes,
// and every file the reading accepts (warnings at most) comes back byte for
// byte, composed again and through its answers (tests/round_trip.h).
#include "tests/round_trip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(bytes), qsizetype(size));
    if (const QString fault = round_trip::fault(file); !fault.isEmpty()) {
        std::fprintf(stderr, "%s\nfile (%zu bytes):\n%s\n", qPrintable(fault), size,
                     file.toPercentEncoding(" :./-_").constData());
        std::abort();
    }
    return 0;
}
