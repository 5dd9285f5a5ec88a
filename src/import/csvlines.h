#ifndef CSVLINES_H
#define CSVLINES_H

#include "asciinumber.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

// Lines and fields of a CSV table cut on the raw bytes: CP932 trail bytes are
// never ',' or a line end.
struct CsvField
{
    const char *begin;
    const char *end;

    bool isEmpty() const { return begin == end; }
    bool startsWith(const char *text) const
    {
        const size_t length = std::strlen(text);
        return size_t(end - begin) >= length && std::memcmp(begin, text, length) == 0;
    }
    bool operator==(const char *text) const
    {
        return size_t(end - begin) == std::strlen(text) && startsWith(text);
    }
    // No number, NaN or infinity reads as 0.
    double toReal() const { return AsciiNumber::toReal(begin, end); }
    bool toInteger(qint64 *value) const { return AsciiNumber::toInteger(begin, end, value); }

    // The first fields of this line into out (up to wanted); returns how many fields it has.
    int split(CsvField *out, int wanted) const
    {
        int count = 0;
        const char *from = begin;
        for (;;) {
            const void *found = std::memchr(from, ',', size_t(end - from));
            const char *stop = found ? static_cast<const char *>(found) : end;
            if (count < wanted)
                out[count] = {from, stop};
            ++count;
            if (!found)
                return count;
            from = stop + 1;
        }
    }
};

// Lines as a text stream gives them: without the line break and a CR before it.
class CsvLines
{
public:
    explicit CsvLines(const QByteArray &text)
        : CsvLines(text.constData(), text.constData() + text.size())
    {
    }
    CsvLines(const char *begin, const char *end) : m_begin(begin), m_next(begin), m_end(end) {}

    bool next(CsvField *line)
    {
        if (m_next >= m_end)
            return false;
        const char *start = m_next;
        const void *found = std::memchr(start, '\n', size_t(m_end - start));
        const char *stop = found ? static_cast<const char *>(found) : m_end;
        m_next = found ? stop + 1 : m_end;
        if (stop > start && stop[-1] == '\r')
            --stop;
        *line = {start, stop};
        return true;
    }

    qint64 position() const { return m_next - m_begin; }

    qint64 linesLeft() const
    {
        const qint64 breaks = std::count(m_next, m_end, '\n');
        return breaks + (m_end > m_next && m_end[-1] != '\n' ? 1 : 0);
    }

private:
    const char *m_begin;
    const char *m_next;
    const char *m_end;
};

#endif // CSVLINES_H
