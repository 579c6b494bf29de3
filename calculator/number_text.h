#pragma once
// The two conversions between the texts of the calculator's boxes and doubles.
//
// Reading takes the leading number of a text: blanks and tabs before it are
// skipped, then an optional sign, digits with at most one full stop, and an
// optional exponent ("1.5E+20"). The full stop is the decimal point in every
// locale; a comma, a blank, or anything else that cannot continue the number,
// ends it. A text without a leading number reads as 0.
//
// Writing gives the general number form: at most 15 significant digits, plain
// decimal from 1e-4 up to below 1e15 and exponent notation beyond ("1.5E+20",
// "1E-05"), no trailing zeros, no thousands separators, no plus sign.

#include <optional>
#include <string>
#include <string_view>

namespace tarvole {

// The leading number of `text`, correctly rounded to the nearest double; 0 when
// the text has none. Nothing when the magnitude is beyond the largest double.
// A value too small for a double reads as a subnormal or as zero.
std::optional<double> read_number(std::string_view text);

// `value` in general number form, with `decimalSeparator` in place of the
// decimal point. Negative zero is written as 0. `value` must be finite.
std::string write_number(double value, std::string_view decimalSeparator = ".");

} // namespace tarvole
