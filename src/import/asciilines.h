#ifndef ASCIILINES_H
#define ASCIILINES_H

#include <QtAlgorithms>
#include <QtGlobal>

#include <cstdint>
#include <cstring>

// Line ends in the raw bytes of a text file.
namespace AsciiLines {

// The first '\n' in [from, end), or null. The lines of DXF and STL files are a few bytes
// long, so eight bytes are tested at a time in place of a memchr call per line.
inline const char *findNewline(const char *from, const char *end)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    constexpr std::uint64_t Highs = 0x8080808080808080ULL;
    constexpr std::uint64_t Newlines = Ones * '\n';
    while (end - from >= 8) {
        std::uint64_t word;
        std::memcpy(&word, from, sizeof word);
        word ^= Newlines;
        // The lowest byte that was '\n' is the lowest byte whose high bit this sets.
        const std::uint64_t newlineBytes = (word - Ones) & ~word & Highs;
        if (newlineBytes != 0)
            return from + qCountTrailingZeroBits(newlineBytes) / 8;
        from += 8;
    }
#endif
    return static_cast<const char *>(std::memchr(from, '\n', size_t(end - from)));
}

// The number of lines of the text [begin, end): a last line without its '\n' counts too.
inline qint64 lineCount(const char *begin, const char *end)
{
    qint64 lines = 0;
    for (const char *p = begin; p < end;) {
        const char *found = findNewline(p, end);
        if (!found)
            return lines + 1;
        ++lines;
        p = found + 1;
    }
    return lines;
}

// The end of the text [begin, end) without what may follow the last line of a whole
// file: blanks, NUL bytes and an end-of-file mark (0x1A), as editors and transfers pad.
inline const char *withoutEndPadding(const char *begin, const char *end)
{
    while (end > begin
           && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'
               || end[-1] == '\v' || end[-1] == '\f' || end[-1] == '\0' || end[-1] == '\x1a'))
        --end;
    return end;
}

} // namespace AsciiLines

#endif // ASCIILINES_H
