#pragma once

// How the run-parameter dialog writes a number into a field and reads it
// back, and the text it shows when a number lies outside its range.
//
// Reading follows the rule users of the dialog have always met: blanks and
// tabs around a plain decimal number are allowed and nothing else, and a
// number that comes out as zero must be written starting with the digit 0,
// so an empty field, "+0", "-0" or ".0" is refused rather than quietly
// taken as zero. Two holes of that rule are closed: a number too large
// for a double ("1e400") and a non-zero number too small to be anything but
// zero ("1e-400") are refused instead of turning into infinity or zero.
//
// Both directions ignore the user's locale: the decimal point is always "."
// whatever the system's number conventions say.

#include "engine/numbers/deep_number.h"

#include <QtGlobal>

#include <optional>
#include <string>
#include <string_view>

// The range a field's value must lie in (ends included). A dialog refuses
// a value outside it; the parameters' table (graph_params.h) gives each
// field its bounds.
struct ParamBounds {
    double lo;
    double hi;
};

// Reads a field's text. Returns true and sets *value when the text is a
// number by the rule above; returns false and leaves *value alone otherwise.
//
// A number of up to 17 significant digits (leading zeros and zeros at the
// end of the digits not counted: "3.5000000000000000000" has two) reads as
// its nearest double, exactly as the dialog has always read it. A number
// with more keeps them: the nearest double, and beside it the double nearest
// to what remains (deep_number.h), both rounded from the exact decimal value.
// A text of many digits that is exactly a double reads as that double.
bool parseDialogNumber(std::string_view text, DeepNumber* value);
// The same reading for a field held as a double: the nearest double alone.
bool parseDialogNumber(std::string_view text, double* value);

// Reads a whole-number field by the same rule: blanks and tabs around an
// optional sign and decimal digits only (no point, no exponent), and zero
// written starting with the digit 0. A number too long for a long long
// reads as the largest one of its sign, so that it meets the range check.
bool parseDialogInteger(std::string_view text, long long* value);

// Writes a value into a field: with 15 significant digits like "%.15g", so
// the defaults show as 3.9, 10000 or 0.001; when those 15 digits would read
// back as a different double, with 16 and then 17 digits. Pressing OK on an
// untouched dialog therefore never changes a value, also after a zoom has
// left values like 0.30000000000000004. Negative zero shows as "0", which the
// reading rule accepts; "-0" would be refused.
std::string showDialogNumber(double value);

// Writes a DeepNumber into a field: a double exactly as showDialogNumber
// does; a value with extra digits with the fewest significant digits, 18 or
// more, that read back (parseDialogNumber) as the same two doubles. Values
// from a deep zoom need 18 to 34; one whose extra digits lie far below the
// double's last digit needs more, and gets them, so that OK on an untouched
// dialog keeps every value whole. Formatted like "%g" with that many digits.
std::string showDeepNumber(DeepNumber value);

// How zarn-render writes a run's value (a table's a, the geometry's
// origins): a double with 17 significant digits, like "%.17g", which reads
// back as the very double; a value with extra digits by showDeepNumber.
std::string showRunValue(DeepNumber value);

// value with digits significant digits (1 to 17), the text "%.<digits>g"
// gives in the C locale: "3.9", "1e+20", "0.30000000000000004" with 17.
std::string formatSignificant(double value, int digits);

// The message for a number outside lo .. hi: the caller's pattern (the
// string table's "%1 から %2 までの数値を入力してください。") with %1 and %2
// replaced by the bounds written like "%.15g", e.g.
// "0 から 4 までの数値を入力してください。".
std::string formatRangeMessage(std::string_view pattern, double lo, double hi);

// The dialog's messages for a field it refuses, in the program's source
// language (the dialog shows them through its translation).
inline constexpr char kNotANumberMessage[] = QT_TRANSLATE_NOOP("RunParamDialog", "数値を入力してください。");
inline constexpr char kOutOfRangePattern[] =
    QT_TRANSLATE_NOOP("RunParamDialog", "%1 から %2 までの数値を入力してください。");

// A field's text as the dialog takes it: read by the rule above, then held
// against the field's bounds (none: any number). Empty and *value set when
// the dialog would take it; else the dialog's message for it, such as
// "0 から 4 までの数値を入力してください。", and *value left alone.
// The words of the two refusals; the window passes them translated.
struct DialogNumberMessages {
    std::string_view notANumber = kNotANumberMessage;
    std::string_view outOfRangePattern = kOutOfRangePattern;
};
// The bounds are held against the whole value: "4.00000000000000000001"
// lies outside 0 .. 4 although its nearest double is 4.
std::string checkDialogNumber(std::string_view text, const std::optional<ParamBounds>& bounds, DeepNumber* value,
                              const DialogNumberMessages& messages = {});
std::string checkDialogNumber(std::string_view text, const std::optional<ParamBounds>& bounds, double* value,
                              const DialogNumberMessages& messages = {});
