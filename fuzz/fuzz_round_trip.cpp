// Compose, read, compose again, on choice sets the window can reach and save
// (tests/reachable_choices.h, its random picks taken from the fuzzer's
// data): the file is read without a refusal into choices that compose the
// same bytes, and its answers and its sheet row give it back.
#include "tests/reachable_choices.h"
#include "tests/round_trip.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const auto pick = [&data](int lo, int hi) { return data.ConsumeIntegralInRange(lo, hi); };
    const std::optional<WizardChoices> choices = reachable::choices(pick);
    if (!choices)
        return 0;
    if (const QString fault = round_trip::composedFault(*choices); !fault.isEmpty()) {
        std::fprintf(stderr, "%s\nfile:\n%s\n", qPrintable(fault),
                     composeConfigFile(*choices).toPercentEncoding(" :./-_").constData());
        std::abort();
    }
    return 0;
}
