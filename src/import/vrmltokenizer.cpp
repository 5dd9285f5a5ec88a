/*
 * Turns a text buffer into string_view tokens without copying. next() skips separators and comment
 * lines, partEnd finds where a part stops (keeping quoted stretches whole), and peel splits
 * brackets off the part's ends into m_pending. Later calls hand out those queued tokens before the
 * text is scanned again, and the queue is cleared only once all of its tokens have been returned.
 */
#include "vrmltokenizer.h"

#include "asciilines.h"

#include <cstring>

namespace {

bool isSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v'
        || c == '\f';
}

bool isBracket(char c)
{
    return c == '{' || c == '[' || c == '}' || c == ']';
}

const char *lineEnd(const char *p, const char *end)
{
    if (p == end)
        return end;
    const void *found = std::memchr(p, '\n', size_t(end - p));
    return found ? static_cast<const char *>(found) : end;
}

} // namespace

VrmlTokenizer::VrmlTokenizer(const char *data, size_t size)
    : m_begin(data), m_end(data + size), m_pos(data)
{
}

size_t VrmlTokenizer::lineCount() const
{
    return size_t(AsciiLines::lineCount(m_begin, m_end));
}

std::string_view VrmlTokenizer::readFirstLine()
{
    const char *start = m_pos;
    if (m_end - start >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0)
        start += 3;
    const char *end = lineEnd(start, m_end);
    // The position moves past the '\n', so tokens start on the following line; a '\r' is trimmed
    // only from the returned view. With no line break, the whole text is the first line and
    // nothing is left for tokens.
    m_pos = end < m_end ? end + 1 : end;
    if (end > start && end[-1] == '\r')
        --end;
    return std::string_view(start, size_t(end - start));
}

std::string_view VrmlTokenizer::next()
{
    // Tokens left from the last part come first, in order, before any more text is read.
    if (m_pendingHead < m_pending.size())
        return m_pending[m_pendingHead++];
    m_pending.clear();
    m_pendingHead = 0;
    for (;;) {
        while (m_pos < m_end && isSeparator(*m_pos))
            ++m_pos;
        if (m_pos == m_end)
            return std::string_view();
        // '#' starts a comment only at the start of a part; the position stops at the '\n', which
        // the separator loop then skips. "a#b" stays one token.
        if (*m_pos == '#') {
            m_pos = lineEnd(m_pos, m_end);
            continue;
        }
        // At this point m_pending is empty and peel always adds at least one token, so the first
        // one is there to return.
        const char *begin = m_pos;
        m_pos = partEnd(begin);
        peel(begin, m_pos);
        return m_pending[m_pendingHead++];
    }
}

// A quoted stretch runs to its closing quote (a backslash escapes the next
// character) or, when unclosed, to the end of its line.
const char *VrmlTokenizer::partEnd(const char *p) const
{
    while (p < m_end && !isSeparator(*p)) {
        if (*p != '"') {
            ++p;
            continue;
        }
        ++p;
        while (p < m_end && *p != '"' && *p != '\n') {
            // A backslash before a line break escapes nothing, so an unclosed string still stops
            // at its line's end; an escaped quote stays inside the string.
            if (*p == '\\' && p + 1 < m_end && p[1] != '\n')
                ++p;
            ++p;
        }
        // A closing quote lets the part go on, so "ab"cd is one token; an unclosed quote ends the
        // part at the line break.
        if (p < m_end && *p == '"')
            ++p;
        else
            break;
    }
    return p;
}

void VrmlTokenizer::peel(const char *begin, const char *end)
{
    // Brackets come off the front while more than one character remains, then off the back:
    // "{[a]}" gives "{", "[", "a", "]", "}", and "[]" gives "[" and "]". A lone "}" stays a single
    // token.
    while (end - begin > 1 && isBracket(*begin)) {
        m_pending.emplace_back(begin, 1);
        ++begin;
    }
    const char *trailing = end;
    while (trailing - begin > 1 && isBracket(trailing[-1]))
        --trailing;
    m_pending.emplace_back(begin, size_t(trailing - begin));
    for (const char *p = trailing; p < end; ++p)
        m_pending.emplace_back(p, 1);
}
