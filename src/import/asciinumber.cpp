#include "asciinumber.h"

#include <charconv>
#include <cmath>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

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

double AsciiNumber::toReal(const char *begin, const char *end)
{
    trim(begin, end);
    double value = 0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return 0;
    return value;
}

bool AsciiNumber::isNumber(const char *begin, const char *end)
{
    trim(begin, end);
    double value = 0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    return begin != end && result.ec != std::errc::invalid_argument && result.ptr == end;
}

bool AsciiNumber::toInteger(const char *begin, const char *end, qint64 *value)
{
    trim(begin, end);
    long long parsed = 0;
    const std::from_chars_result result = std::from_chars(begin, end, parsed);
    if (begin == end || result.ec != std::errc() || result.ptr != end)
        return false;
    *value = parsed;
    return true;
}
