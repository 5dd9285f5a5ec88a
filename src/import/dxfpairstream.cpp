#include "dxfpairstream.h"

#include "asciilines.h"
#include "asciinumber.h"
#include "textcodec.h"

#include <QByteArray>
#include <QTextCodec>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// Narrows [begin, end) to the text between surrounding blanks.
void trimBlanks(const char **begin, const char **end)
{
    while (*begin < *end && isBlank(**begin))
        ++*begin;
    while (*end > *begin && isBlank(*(*end - 1)))
        --*end;
}

// Trims blanks and a leading '+', which from_chars does not take. False when no number
// can follow.
bool stripSign(const char **begin, const char **end)
{
    trimBlanks(begin, end);
    if (*begin < *end && **begin == '+') {
        ++*begin;
        if (*begin < *end && (**begin == '+' || **begin == '-'))
            return false;
    }
    return *begin < *end;
}

// Code lines as nearly every drawing writes them: digits with blanks around. False for every
// other form, which the general parse reads.
bool parsePlainInt(const char *begin, const char *end, int *result)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    int value = 0;
    int digits = 0;
    for (; begin < end && unsigned(*begin - '0') < 10; ++begin) {
        if (++digits > 9)
            return false;
        value = 10 * value + (*begin - '0');
    }
    while (begin < end && isBlank(*begin))
        ++begin;
    if (digits == 0 || begin != end)
        return false;
    *result = value;
    return true;
}

// The start of the line that ends at end.
const char *lineStart(const char *begin, const char *end)
{
    while (end > begin && end[-1] != '\n')
        --end;
    return end;
}

// The line [begin, end) is the keyword in any letter case, with blanks before it and blanks,
// NULs and an end-of-file mark after it.
bool isKeywordLine(const char *begin, const char *end, const char *keyword)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    end = AsciiLines::withoutEndPadding(begin, end);
    const size_t length = std::strlen(keyword);
    return size_t(end - begin) == length && qstrnicmp(begin, keyword, uint(length)) == 0;
}

bool isEndOfFileLine(const char *begin, const char *end)
{
    return isKeywordLine(begin, end, "EOF");
}

} // namespace

DxfPairStream::DxfPairStream(const char *data, qint64 size)
    : m_data(data), m_size(data ? qMax<qint64>(size, 0) : 0)
{
}

// A line longer than 2 GiB is cut there; the rest reads as further lines.
void DxfPairStream::readLine(const char **begin, int *length)
{
    const char *start = m_data + m_position;
    const qint64 remaining = qMin<qint64>(m_size - m_position, std::numeric_limits<int>::max());
    const char *newline = AsciiLines::findNewline(start, start + remaining);
    qint64 consumed;
    qint64 lineLength;
    if (newline) {
        lineLength = newline - start;
        consumed = lineLength + 1;
        if (lineLength > 0 && start[lineLength - 1] == '\r')
            --lineLength;
    } else {
        lineLength = remaining;
        consumed = remaining;
    }
    m_position += consumed;
    *begin = start;
    *length = int(lineLength);
}

bool DxfPairStream::endsAtSectionEnd() const
{
    const char *begin = m_data;
    const char *end = AsciiLines::withoutEndPadding(begin, m_data + m_size);
    const char *value = lineStart(begin, end);
    if (value == begin || (!isKeywordLine(value, end, "ENDSEC") && !isEndOfFileLine(value, end)))
        return false;
    const char *codeEnd = value - 1;
    const char *code = lineStart(begin, codeEnd);
    int number = 0;
    // As the pairs are read: a code line that is no number counts as 0.
    return !parseInt(code, int(codeEnd - code), &number) || number == 0;
}

bool DxfPairStream::isEndOfFile() const
{
    return m_code == 0 && m_value && isEndOfFileLine(m_value, m_value + m_valueLength);
}

qint64 DxfPairStream::lineCount() const
{
    return AsciiLines::lineCount(m_data, m_data + m_size);
}

bool DxfPairStream::readPair()
{
    if (atEnd())
        return false;
    const char *codeLine;
    int codeLength;
    readLine(&codeLine, &codeLength);
    if (atEnd()) {
        m_code = 0;
        m_value = nullptr;
        m_valueLength = 0;
        return false;
    }
    if (!parseInt(codeLine, codeLength, &m_code))
        m_code = 0;
    readLine(&m_value, &m_valueLength);
    return true;
}

int DxfPairStream::valueToInt() const
{
    int result = 0;
    return parseInt(m_value, m_valueLength, &result) ? result : 0;
}

double DxfPairStream::valueToDouble() const
{
    double result = 0.0;
    return parseDouble(m_value, m_valueLength, &result) ? result : 0.0;
}

QString DxfPairStream::valueText() const
{
    if (m_utf8)
        return QString::fromUtf8(m_value, m_valueLength);
    return TextCodec::cp932()->toUnicode(m_value, m_valueLength);
}

bool DxfPairStream::parseInt(const char *text, int length, int *result)
{
    const char *begin = text;
    const char *end = text + length;
    if (parsePlainInt(begin, end, result))
        return true;
    if (!stripSign(&begin, &end))
        return false;
    int value = 0;
    const auto parsed = std::from_chars(begin, end, value, 10);
    if (parsed.ec != std::errc() || parsed.ptr != end)
        return false;
    *result = value;
    return true;
}

bool DxfPairStream::parseDouble(const char *text, int length, double *result)
{
    const char *begin = text;
    const char *end = text + length;
    if (!stripSign(&begin, &end))
        return false;
    if (AsciiNumber::readPlainReal(begin, end, result))
        return true;
    double value = 0.0;
    const auto parsed = std::from_chars(begin, end, value, std::chars_format::general);
    if (parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(value))
        return false;
    *result = value;
    return true;
}

bool DxfPairStream::isBinaryDxf() const
{
    static const char sentinel[] = "AutoCAD Binary DXF\r\n\x1a";
    // The sentinel ends with the NUL that closes the literal.
    return m_size >= qint64(sizeof sentinel) && std::memcmp(m_data, sentinel, sizeof sentinel) == 0;
}

bool DxfPairStream::isBinary() const
{
    constexpr qint64 Examined = 65536;
    const qint64 size = qMin(m_size, Examined);
    for (qint64 i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(m_data[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' && c != 0x1a)
            return true;
    }
    return false;
}
