/*
 * Reads the count of skipped iterates by the dialog's integer rule, and turns a switch's
 * camel-case name into its command-line option.
 */
#include "engine/model/display_settings.h"

#include "engine/numbers/number_text.h"

SkipCheck readSkip(std::string_view text, std::uint64_t* skip)
{
    long long value = 0;
    if (!parseDialogInteger(text, &value))
        return SkipCheck::NotAWholeNumber;
    // value < 0 is tested first, so the unsigned cast only ever sees a non-negative number.
    if (value < 0 || static_cast<unsigned long long>(value) > kMaxSkippedIterates)
        return SkipCheck::OutOfRange;
    *skip = static_cast<std::uint64_t>(value);
    return SkipCheck::Ok;
}

std::string switchOption(std::string_view name)
{
    std::string option = "--";
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') {
            option += '-';
            c = static_cast<char>(c - 'A' + 'a');
        }
        option += c;
    }
    return option;
}
