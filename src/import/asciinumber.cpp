/*
 * Reads numbers straight from byte ranges. trim first brings the text to a form that from_chars
 * accepts. toReal tries the exact fast path first and falls back to from_chars. isNumber and
 * toInteger use from_chars only.
 */
#include "asciinumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// from_chars rejects a leading '+', so it is dropped. It is kept before '-' and when it is the
// only character, so "+-5" and "+" still fail.
void trim(const char *&begin, const char *&end)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    if (end - begin > 1 && *begin == '+' && begin[1] != '-')
        ++begin;
}

} // namespace

bool AsciiNumber::readPlainReal(const char *begin, const char *end, double *value)
{
    // Every power up to 1e22 is an exact double.
    static constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int MaxPower = 22;
    // Every integer up to 2^53 is an exact double.
    constexpr std::uint64_t ExactLimit = std::uint64_t(1) << 53;
    const char *p = begin;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; p < end; ++p) {
        const unsigned digit = unsigned(*p - '0');
        if (digit < 10) {
            // Nineteen digits always fit in 64 bits. Twenty might overflow.
            if (++digits > 19)
                return false;
            mantissa = 10 * mantissa + digit;
            // For example, "12.50" gives mantissa 1250 with 2 decimals.
            decimals += point ? 1 : 0;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    int exponent = 0;
    if (p < end) {
        // Anything after the digits other than e or E, or an 'e' at the very end, leaves the text
        // to the general path.
        if ((*p | 0x20) != 'e' || ++p == end)
            return false;
        const bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        const char *exponentDigits = p;
        // At most four exponent digits are read. A fifth digit stops the loop short of end, so the
        // function returns false.
        for (; p < end && unsigned(*p - '0') < 10 && p - exponentDigits < 4; ++p)
            exponent = 10 * exponent + (*p - '0');
        if (p != end || p == exponentDigits)
            return false;
        exponent = negativeExponent ? -exponent : exponent;
    }
    // For example, "1.25e3" has mantissa 125, decimals 2 and exponent 3, so power 1 gives 1250.
    const int power = exponent - decimals;
    if (mantissa > ExactLimit || power < -MaxPower || power > MaxPower)
        return false;
    const double magnitude = power < 0 ? double(mantissa) / PowersOfTen[-power]
                                       : double(mantissa) * PowersOfTen[power];
    *value = negative ? -magnitude : magnitude;
    return true;
}

double AsciiNumber::toReal(const char *begin, const char *end)
{
    trim(begin, end);
    double value = 0;
    if (readPlainReal(begin, end, &value))
        return value;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    // A parse error, trailing text, or a NaN or infinity all give 0.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return 0;
    return value;
}

bool AsciiNumber::isNumber(const char *begin, const char *end)
{
    trim(begin, end);
    double value = 0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    // Only invalid_argument fails, so an out-of-range number still counts as a number.
    return begin != end && result.ec != std::errc::invalid_argument && result.ptr == end;
}

bool AsciiNumber::toInteger(const char *begin, const char *end, qint64 *value)
{
    trim(begin, end);
    long long parsed = 0;
    const std::from_chars_result result = std::from_chars(begin, end, parsed);
    // A value outside long long sets ec, so the function returns false and leaves *value
    // untouched.
    if (begin == end || result.ec != std::errc() || result.ptr != end)
        return false;
    *value = parsed;
    return true;
}
