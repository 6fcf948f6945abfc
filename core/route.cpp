/*
 * Replays Next over a snapshot to collect its refusals. Each round walks from the first step to
 * the first refusal, fills that answer in a private copy and starts again.
 */
#include "core/route.h"

#include "core/navigation.h"
#include "platform/convert.h"
#include "core/checks.h"

#include <algorithm>

namespace {

// The first check on the way that refuses, as Next would meet it.
std::optional<Refusal> firstRefusal(const WizardChoices &choices)
{
    int step = StepSystem;
    // The count bounds the walk even if the steps never reached Finish.
    for (int visited = 0; step != StepFinish && visited < StepFinish; ++visited) {
        try {
            const std::optional<WizardPage> checked = checkBeforeLeaving(step, choices);
            if (const Alert alert = checked ? stepAlert(*checked, choices) : Alert{})
                return Refusal{QString::fromLatin1(alert.text), alert.field};
        } catch (const EConvertError &error) {
            // With no field to fill in, routeRefusals stops after this one.
            return Refusal{error.message(), std::nullopt};
        }
        step = stepAfter(step, choices);
    }
    return std::nullopt;
}

} // namespace

std::vector<Refusal> routeRefusals(const WizardChoices &given)
{
    std::vector<Refusal> refusals;
    // Copied only once a placeholder goes in: most choices are refused nothing.
    std::optional<WizardChoices> filled;
    while (const std::optional<Refusal> refusal = firstRefusal(filled ? *filled : given)) {
        // A repeated message means the placeholder did not satisfy the check; going on would loop
        // forever.
        const bool again = std::any_of(refusals.cbegin(), refusals.cend(), [&](const Refusal &r) {
            return r.message == refusal->message;
        });
        if (again)
            break;
        refusals.push_back(*refusal);
        if (!refusal->field || kFields[*refusal->field].decides)
            break;
        if (!filled)
            filled = given;
        fillPlaceholder(*refusal->field, *filled);
    }
    return refusals;
}
