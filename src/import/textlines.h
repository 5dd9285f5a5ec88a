#ifndef TEXTLINES_H
#define TEXTLINES_H

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

// Lines and fields are cut on the raw bytes: CP932 trail bytes are never ',' or a
// line end.
struct TextField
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
};

// Lines as a text stream gives them: without the line break and a CR before it.
class TextLines
{
public:
    explicit TextLines(const QByteArray &text)
        : TextLines(text.constData(), text.constData() + text.size())
    {
    }
    TextLines(const char *begin, const char *end)
        : m_begin(begin), m_next(begin), m_end(end)
    {
    }

    bool next(TextField *line)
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

#endif // TEXTLINES_H
