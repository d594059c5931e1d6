#include "engine/numbers/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr double kUntouched = -12345.678;

struct ReadCase {
    const char* text;
    bool isNumber;
    double value;  // when isNumber
};

// What a user may type into a field and what the dialog makes of it.
const ReadCase kReadCases[] = {
    // plain decimal numbers
    {"3.9", true, 3.9},
    {"10000", true, 10000.0},
    {"+2.5", true, 2.5},
    {"-1.5", true, -1.5},
    {"1.", true, 1.0},
    {".5", true, 0.5},
    {"1e3", true, 1000.0},
    {"1E+3", true, 1000.0},
    {"2.5e-3", true, 0.0025},
    {"1e+20", true, 1e20},
    // blanks and tabs around the number
    {"  3.9", true, 3.9},
    {"\t3.9\t ", true, 3.9},
    {" -0.25  ", true, -0.25},
    // zero counts only when written from a leading digit 0
    {"0", true, 0.0},
    {"0.0", true, 0.0},
    {"00", true, 0.0},
    {"0e5", true, 0.0},
    {"  0.000", true, 0.0},
    {"", false, 0},
    {"   ", false, 0},
    {"+0", false, 0},
    {"-0", false, 0},
    {"-0.0", false, 0},
    {".0", false, 0},
    {" .0e3", false, 0},
    // the extremes a double still holds
    {"1.7976931348623157e308", true, std::numeric_limits<double>::max()},
    {"4.9e-324", true, std::numeric_limits<double>::denorm_min()},
    // beyond them: not a number rather than infinity or a silent zero
    {"1e400", false, 0},
    {"-1e400", false, 0},
    {"1.7976931348623159e308", false, 0},
    {"1e-400", false, 0},
    {"2e-324", false, 0},
    // only decimal numbers
    {"inf", false, 0},
    {"-infinity", false, 0},
    {"nan", false, 0},
    {"0x1p3", false, 0},
    {"0x10", false, 0},
    // a decimal comma, stray or missing characters
    {"1,5", false, 0},
    {"1.5x", false, 0},
    {"3.9 4", false, 0},
    {"1 .5", false, 0},
    {"1.5\n", false, 0},
    {"+-1", false, 0},
    {"+", false, 0},
    {".", false, 0},
    {"e5", false, 0},
    {"1e", false, 0},
    {"1e+", false, 0},
    {"1.2.3", false, 0},
    {"\xE3\x80\x80"
     "1",
     false, 0},  // ideographic space is not a blank
};

TEST(ParseDialogNumber, ReadsTextsByTheDialogRule)
{
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        double value = kUntouched;
        const bool isNumber = parseDialogNumber(c.text, &value);
        EXPECT_EQ(isNumber, c.isNumber);
        if (c.isNumber) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.value));
        } else {
            EXPECT_EQ(value, kUntouched) << "a refused text must leave the value alone";
        }
    }
}

TEST(ParseDialogNumber, StopsAtTheGivenLength)
{
    // The field's text is the view, not the characters behind it.
    const char buffer[] = "12345";
    double value = kUntouched;
    ASSERT_TRUE(parseDialogNumber(std::string_view(buffer, 2), &value));
    EXPECT_EQ(value, 12.0);
}

TEST(ParseDialogInteger, ReadsWholeNumbersByTheDialogRule)
{
    constexpr long long kUntouchedInt = -42;
    constexpr long long kLargest = std::numeric_limits<long long>::max();
    const struct {
        const char* text;
        bool isNumber;
        long long value;
    } cases[] = {
        {"500", true, 500},
        {" \t 1000000000\t ", true, 1000000000},
        {"0", true, 0},
        {"000", true, 0},
        {"+7", true, 7},
        {"-3", true, -3},  // a whole number; the range check refuses it
        {"99999999999999999999999", true, kLargest},
        {"-99999999999999999999999", true, -kLargest},
        {"", false, 0},
        {"   ", false, 0},
        {"-0", false, 0},
        {"+0", false, 0},
        {"1e3", false, 0},
        {"5.0", false, 0},
        {"5.", false, 0},
        {"1 000", false, 0},
        {"12a", false, 0},
        {"+", false, 0},
        {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        long long value = kUntouchedInt;
        EXPECT_EQ(parseDialogInteger(c.text, &value), c.isNumber);
        EXPECT_EQ(value, c.isNumber ? c.value : kUntouchedInt);
    }
}

struct ShowCase {
    double value;
    const char* text;
};

TEST(ShowDialogNumber, WritesShortestOfFifteenToSeventeenDigitsThatReadsBack)
{
    const ShowCase cases[] = {
        // the defaults, as the dialog has always shown them
        {3.9, "3.9"},
        {10000.0, "10000"},
        {0.5, "0.5"},
        {1.0, "1"},
        {0.0, "0"},
        {3.5, "3.5"},
        {3.94, "3.94"},
        {0.001, "0.001"},
        {1000.0, "1000"},
        // 15 digits are enough
        {1e20, "1e+20"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
        // 16 digits needed
        {2.0 / 3.0, "0.6666666666666666"},
        {1.000000000000001, "1.000000000000001"},
        // 17 digits needed
        {0.1 + 0.2, "0.30000000000000004"},
        {3.5671234000000002, "3.5671234000000003"},
        {123456789012345678.0, "1.2345678901234568e+17"},
        // negative zero shows as a zero the dialog accepts back
        {-0.0, "0"},
        {-2.5, "-2.5"},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string shown = showDialogNumber(c.value);
        EXPECT_EQ(shown, c.text);

        double readBack = kUntouched;
        ASSERT_TRUE(parseDialogNumber(shown, &readBack)) << "the dialog must accept its own text";
        EXPECT_EQ(readBack, c.value) << "OK on an untouched field must keep the value";
    }
}

TEST(FormatRangeMessage, FillsBothBoundsWithFifteenDigits)
{
    const struct {
        double lo, hi;
        const char* message;
    } cases[] = {
        {0.0, 4.0, "0 から 4 までの数値を入力してください。"},
        {0.0, 100000.0, "0 から 100000 までの数値を入力してください。"},
        {0.0, 1.0, "0 から 1 までの数値を入力してください。"},
        {-0.5, 2.25, "-0.5 から 2.25 までの数値を入力してください。"},
        // 15 digits, unlike a field's text
        {0.0, 0.1 + 0.2, "0 から 0.3 までの数値を入力してください。"},
        {1e-7, 1e20, "1e-07 から 1e+20 までの数値を入力してください。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatRangeMessage("%1 から %2 までの数値を入力してください。", c.lo, c.hi), c.message);
    }
}

}  // namespace
