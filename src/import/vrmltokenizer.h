#ifndef VRMLTOKENIZER_H
#define VRMLTOKENIZER_H

#include <string_view>
#include <vector>

// Splits VRML text into tokens at runs of commas and white space. A part that
// starts with '#' ends its line; brackets at either end of a part are tokens of
// their own; a double-quoted string is one token even with blanks inside.
// Tokens point into the text, which must outlive them.
class VrmlTokenizer
{
public:
    VrmlTokenizer() = default;
    VrmlTokenizer(const char *data, size_t size);

    // The first line without its line break (and without a leading byte-order
    // mark); tokens are read from the line after it.
    std::string_view readFirstLine();
    // Empty at the end of the input.
    std::string_view next();
    size_t position() const { return size_t(m_pos - m_begin); }
    size_t size() const { return size_t(m_end - m_begin); }
    // The number of lines of the text.
    size_t lineCount() const;

private:
    const char *partEnd(const char *p) const;
    void peel(const char *begin, const char *end);

    const char *m_begin = nullptr;
    const char *m_end = nullptr;
    const char *m_pos = nullptr;
    // The tokens of the current part not returned yet.
    std::vector<std::string_view> m_pending;
    size_t m_pendingHead = 0;
};

#endif // VRMLTOKENIZER_H
