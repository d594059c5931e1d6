// Reading and writing numbers with digits beyond a double: texts of the
// parameter dialog and zarn-render. The expected values come from MPFR,
// which rounds the typed decimal once from its exact value, or are worked
// by hand; never from the reading or writing under test.

#include "engine/numbers/number_text.h"
#include "mpfr_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <mpfr.h>
#include <random>
#include <string>

namespace {

// Wide enough that a text of a few hundred digits, and the exact sum of two
// doubles, are held without a rounding that could matter.
constexpr mpfr_prec_t kWide = 4000;

using Mpfr = MpfrNumber<kWide>;

// The nearest double to text's value and the nearest double to the rest,
// by MPFR. text: a plain decimal number without blanks or a plus sign.
DeepNumber mpfrDeep(const std::string& text)
{
    Mpfr exact;
    EXPECT_EQ(mpfr_set_str(exact.get(), text.c_str(), 10, MPFR_RNDN), 0) << text;
    const double hi = mpfr_get_d(exact.get(), MPFR_RNDN);
    Mpfr rest;
    mpfr_sub_d(rest.get(), exact.get(), hi, MPFR_RNDN);
    return DeepNumber(hi, mpfr_get_d(rest.get(), MPFR_RNDN));
}

// The exact value hi + lo rounded once to digits significant digits by
// MPFR, written "-d.ddde-X".
std::string mpfrText(DeepNumber value, int digits)
{
    Mpfr exact;
    mpfr_set_d(exact.get(), value.hi, MPFR_RNDN);
    mpfr_add_d(exact.get(), exact.get(), value.lo, MPFR_RNDN);
    mpfr_exp_t exponent = 0;
    char* text = mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(digits), exact.get(), MPFR_RNDN);
    const std::string digitsText = text[0] == '-' ? text + 1 : text;
    mpfr_free_str(text);
    return std::string(value.hi < 0 ? "-" : "") + digitsText.substr(0, 1) + "." + digitsText.substr(1) + "e" +
           std::to_string(exponent - 1);
}

// The significant digits of a text the dialog shows: its digits from the
// first non-zero one, without the exponent, point or trailing zeros.
std::string significantDigits(const std::string& text)
{
    std::string digits;
    for (char c : text.substr(0, text.find('e'))) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

std::uint64_t bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

void expectSameParts(DeepNumber actual, DeepNumber expected)
{
    EXPECT_EQ(bits(actual.hi), bits(expected.hi)) << "hi " << actual.hi << " against " << expected.hi;
    EXPECT_EQ(bits(actual.lo), bits(expected.lo)) << "lo " << actual.lo << " against " << expected.lo;
}

TEST(ReadDeepNumber, MoreThanSeventeenDigitsKeepTheRestAsMpfrRoundsIt)
{
    const char* const texts[] = {
        "1.00000000000000001",  // 18 digits, the fewest that are kept
        "3.50000000000000000000000000001",
        "0.10000000000000000000000000000001",
        "3.141592653589793238462643383279502884197",
        "-2.718281828459045235360287471352662",
        "3.99999999999999999999999999",  // nearest double 4, the rest below it
        "123456789012345678901234567890",
        "0.000000000000000000123456789012345678901",
        "1.234567890123456789012e-45",
        "7.77777777777777777777e+100",
        "1.2345678901234567890123456789E-5",
        "3.569945671870944901842005151386498",
        // far more digits than a double-double holds
        "2.71828182845904523536028747135266249775724709369995957496696762772407663035354759457138",
        // the rest of a large whole number beside its double
        "90071992547409930000000000000001",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        DeepNumber read;
        ASSERT_TRUE(parseDialogNumber(text, &read));
        expectSameParts(read, mpfrDeep(text));
    }
}

TEST(ReadDeepNumber, SeventeenSignificantDigitsOrFewerReadAsTheDouble)
{
    // The expected doubles are the compiler's reading of the same digits.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"3.5000000000000000000", 3.5},  // 20 digits written, 2 significant
        {"0.10000000000000000000000000000000", 0.1},
        {"12345678901234567000000", 12345678901234567000000.0},
        {"0.000000000000000000000012345678901234567", 0.000000000000000000000012345678901234567},
        {"3.5671234000000002", 3.5671234000000002},
        {"9007199254740993", 9007199254740993.0},  // halfway: the even double, nothing beside it
        {"00000000000000000000003.9", 3.9},
        {"  +1.2345678901234567e-300\t", 1.2345678901234567e-300},
        {"0.00000000000000000000000000", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DeepNumber read(-1.0, -1.0);
        ASSERT_TRUE(parseDialogNumber(c.text, &read));
        expectSameParts(read, DeepNumber(c.value, 0.0));
    }
}

TEST(ReadDeepNumber, ManyDigitsOfAnExactDoubleReadAsThatDouble)
{
    // The decimal expansions of 1 + 2^-52, of the double nearest to 0.1 and
    // of 2^-1074, worked out by hand.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.0000000000000002220446049250313080847263336181640625", 1.0 + 0x1p-52},
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
        {"-0.1000000000000000055511151231257827021181583404541015625", -0.1},
        {"4.940656458412465441765687928682213723650598026143247644255856825006755072702087518652998363616359923797"
         "965646954457177309266567103559397963987747960107818781263007131903114045278458171678489821036887186360"
         "569987307230500063874091535649843873124733972731696151400317153853980741262385655911710266585566867681"
         "870395603106249319452715914924553293054565444011274801297099995419319894090804165633245247571478690147"
         "267801593552386115501348035264934720193790268107107491703332226844753335720832431936092382893458368060"
         "106011506169809753078342277318329247904982524730776375927247874656084778203734469699533647017972677717"
         "585125660551199131504891101451037862738167250955837389733598993664809941164205702637090279242767544565"
         "229087538682506419718265533447265625e-324",
         0x1p-1074},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DeepNumber read(-1.0, -1.0);
        ASSERT_TRUE(parseDialogNumber(c.text, &read));
        expectSameParts(read, DeepNumber(c.value, 0.0));
    }
}

TEST(ReadDeepNumber, BoundsHoldAgainstTheWholeValueAndRefusalsStay)
{
    const ParamBounds unit{0.0, 1.0};
    const ParamBounds a{0.0, 4.0};
    const DeepNumber untouched(-7.0, 0.0);
    const struct {
        const char* text;
        ParamBounds bounds;
        const char* message;  // empty: taken
    } cases[] = {
        {"4.0000000000000000000001", a, "0 から 4 までの数値を入力してください。"},
        {"1.000000000000000000000000000000001", unit, "0 から 1 までの数値を入力してください。"},
        {"-0.0000000000000000000000000000001", unit, "0 から 1 までの数値を入力してください。"},
        {"3.99999999999999999999999999", a, ""},
        {"0.99999999999999999999999999999999", unit, ""},
        // not numbers, however many digits
        {"+0.000000000000000000000000", unit, "数値を入力してください。"},
        {"-0.000000000000000000000000", unit, "数値を入力してください。"},
        {".00000000000000000000000000", unit, "数値を入力してください。"},
        {"3.14159265358979323846264338327950,2", a, "数値を入力してください。"},
        {"3.14159265358979323846 26433832795", a, "数値を入力してください。"},
        {"1.00000000000000000000000000001e400", a, "数値を入力してください。"},
        {"1.00000000000000000000000000001e-400", a, "数値を入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DeepNumber value = untouched;
        const std::string message = checkDialogNumber(c.text, c.bounds, &value);
        EXPECT_EQ(message, c.message);
        if (message.empty())
            expectSameParts(value, mpfrDeep(c.text));
        else
            expectSameParts(value, untouched);
    }
}

TEST(ShowDeepNumber, WritesWorkedValuesWithTheDigitsTheyNeed)
{
    // 2^-1074 beside 1: 1 + 5e-324 is the shortest text whose rest rounds
    // to it, 325 significant digits.
    const std::string smallestRest = "1." + std::string(323, '0') + "5";
    const struct {
        DeepNumber value;
        const char* text;
    } cases[] = {
        // a double is written as the dialog has always written it
        {DeepNumber(3.9), "3.9"},
        {DeepNumber(0.1 + 0.2), "0.30000000000000004"},
        {DeepNumber(-0.0), "0"},
        // 1 + 10^-29: the 30th digit is the first that tells it from 1
        {DeepNumber(1.0, 1e-29), "1.00000000000000000000000000001"},
        {DeepNumber(-4.0, 1e-25), "-3.9999999999999999999999999"},
        {DeepNumber(0x1p70, 1.0), "1180591620717411303425"},
        {DeepNumber(1.0, 0x1p-1074), smallestRest.c_str()},
    };
    for (const auto& c : cases) {
        const std::string shown = showDeepNumber(c.value);
        EXPECT_EQ(shown, c.text);
        DeepNumber back;
        ASSERT_TRUE(parseDialogNumber(shown, &back)) << shown;
        EXPECT_TRUE(sameDeepValue(back, c.value)) << shown;  // -0 reads back as 0, as ever
    }
}

// A random value with digits beyond its double: hi anywhere from 10^-30 to
// 10^30 (or a parameter's 0 .. 4), lo within half a unit in hi's last
// place, in the normal form a double-double sum leaves (hi the nearest
// double to hi + lo).
DeepNumber randomDeep(std::mt19937_64& random, int shape)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double hi = 4.0 * unit(random);
    if (shape % 2 == 1)
        hi = (unit(random) < 0.5 ? -1 : 1) * (1.0 + 9.0 * unit(random)) * std::pow(10.0, (int)(random() % 61) - 30);
    const double ulp = std::nextafter(std::fabs(hi), INFINITY) - std::fabs(hi);
    double lo = (unit(random) - 0.5) * ulp;
    const double sum = hi + lo;
    lo = lo - (sum - hi);
    return DeepNumber(sum, lo);
}

TEST(ShowDeepNumber, RandomValuesReadBackWholeWithTheFewestDigits)
{
    std::mt19937_64 random(20261216);
    int beyond34 = 0;
    for (int i = 0; i < 3000; ++i) {
        const DeepNumber value = randomDeep(random, i);
        if (value.lo == 0.0)
            continue;
        const std::string shown = showDeepNumber(value);
        SCOPED_TRACE(shown);
        DeepNumber back;
        ASSERT_TRUE(parseDialogNumber(shown, &back));
        expectSameParts(back, value);

        // The digits are the exact value's, rounded once to their number.
        const std::string digits = significantDigits(shown);
        const int count = static_cast<int>(digits.size());
        ASSERT_GE(count, 18);
        EXPECT_EQ(digits, significantDigits(mpfrText(value, count)));
        // One digit fewer does not read back whole.
        if (count > 18) {
            const std::string shorter = mpfrText(value, count - 1);
            DeepNumber shorterBack;
            ASSERT_TRUE(parseDialogNumber(shorter, &shorterBack)) << shorter;
            EXPECT_FALSE(sameDeepValue(shorterBack, value)) << shorter;
        }
        // A rest of a quarter of hi's last place or more needs at most 34.
        const double ulp = std::nextafter(std::fabs(value.hi), INFINITY) - std::fabs(value.hi);
        if (std::fabs(value.lo) >= ulp / 4) {
            EXPECT_LE(count, 34);
        }
        beyond34 += count > 34;
    }
    // Rests far below hi's last place are the few that need more than 34.
    EXPECT_LT(beyond34, 300);
}

TEST(ShowRunValue, SeventeenDigitsForADoubleAndEveryNeededDigitBeyond)
{
    EXPECT_EQ(showRunValue(3.9), "3.8999999999999999");
    EXPECT_EQ(showRunValue(3.5), "3.5");
    EXPECT_EQ(showRunValue(0.001), "0.001");
    EXPECT_EQ(showRunValue(DeepNumber(3.5, 1e-29)), "3.50000000000000000000000000001");
    const DeepNumber pi = mpfrDeep("3.14159265358979323846264338327950288");
    EXPECT_EQ(showRunValue(pi), "3.1415926535897932384626433832795");
}

}  // namespace
