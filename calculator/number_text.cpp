#include "calculator/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace tarvole {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the leading number of a text lies, found in one pass.
struct Scan {
    bool negative = false;
    std::size_t begin = 0;  // the digits, after the sign
    std::size_t end = 0;    // one past the last character of the number
    bool hasDigits = false; // at least one digit before the exponent
    bool firstNonZeroSeen = false;
    // Decimal position of the first significant digit: positive when it lies
    // left of the point (its count of integer places), else minus the number
    // of zeros between the point and it. Only its sign is needed, so it saturates.
    std::int64_t leadPlaces = 0;
    std::int64_t exponent = 0; // saturated at +-1e12, far beyond any double
};

Scan scan(std::string_view t)
{
    Scan s;
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        s.negative = t[i] == '-';
        ++i;
    }
    s.begin = i;

    bool seenPoint = false;
    std::int64_t integerPlaces = 0; // significant places before the point
    std::int64_t zerosAfterPoint = 0;
    constexpr std::int64_t kCap = 1'000'000'000'000;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (isDigit(c)) {
            s.hasDigits = true;
            if (!s.firstNonZeroSeen && c != '0') {
                s.firstNonZeroSeen = true;
            }
            if (!seenPoint) {
                if (s.firstNonZeroSeen && integerPlaces < kCap)
                    ++integerPlaces;
            } else if (!s.firstNonZeroSeen && zerosAfterPoint < kCap) {
                ++zerosAfterPoint;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    s.end = i;
    s.leadPlaces = integerPlaces > 0 ? integerPlaces : -zerosAfterPoint;
    if (!s.hasDigits)
        return s;

    // An exponent counts only when at least one digit follows the letter.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            expNegative = t[j] == '-';
            ++j;
        }
        if (j < t.size() && isDigit(t[j])) {
            std::int64_t e = 0;
            for (; j < t.size() && isDigit(t[j]); ++j) {
                if (e < kCap)
                    e = e * 10 + (t[j] - '0');
            }
            s.exponent = expNegative ? -e : e;
            s.end = j;
        }
    }
    return s;
}

} // namespace

std::optional<double> read_number(std::string_view text)
{
    const Scan s = scan(text);
    const double zero = s.negative ? -0.0 : 0.0;
    if (!s.hasDigits)
        return 0.0;

    const char* first = text.data() + s.begin;
    const char* last = text.data() + s.end;
    double magnitude = 0;
    const auto [ptr, ec] = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports both ends of the range alike. The two lie hundreds
        // of decimal places apart, so the order of magnitude tells them apart:
        // a tiny value reads as zero, a huge one is an overflow.
        const std::int64_t order = s.leadPlaces + s.exponent;
        if (s.firstNonZeroSeen && order > 0)
            return std::nullopt;
        return zero;
    }
    if (ec != std::errc() || ptr != last)
        return 0.0; // cannot happen for a span the scan accepted
    return s.negative ? -magnitude : magnitude;
}

std::string write_number(double value, std::string_view decimalSeparator)
{
    if (value == 0)
        return "0"; // both zeros

    char buffer[64];
    const auto [end, ec] =
        std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::general, 15);
    if (ec != std::errc())
        return {}; // cannot happen: 64 characters hold any double at 15 digits

    std::string out;
    out.reserve(static_cast<std::size_t>(end - buffer) + decimalSeparator.size());
    for (const char* p = buffer; p != end; ++p) {
        if (*p == '.')
            out += decimalSeparator;
        else if (*p == 'e')
            out += 'E';
        else
            out += *p;
    }
    return out;
}

} // namespace tarvole
