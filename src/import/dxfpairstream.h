#ifndef DXFPAIRSTREAM_H
#define DXFPAIRSTREAM_H

#include <QString>
#include <QtGlobal>

#include <cstring>

// Group-code / value pairs of an ASCII DXF text held in memory. Lines end at LF or CR LF.
// Values stay bytes until a reader asks for them, so keywords and numbers cost no decoding.
class DxfPairStream
{
public:
    // The text is not copied: it must outlive the stream.
    DxfPairStream(const char *data, qint64 size);

    bool atEnd() const { return m_position >= m_size; }
    // Bytes consumed so far.
    qint64 position() const { return m_position; }
    qint64 size() const { return m_size; }

    // True when the text is a binary DXF: it opens with the binary sentinel line.
    bool isBinaryDxf() const;
    // True when the data's start holds control bytes that no text file has (NUL and
    // the like; tabs, line and page breaks and an end-of-file mark pass).
    bool isBinary() const;

    // True when the pair read is code 0 with EOF, the end of the drawing: in any letter case,
    // with blanks around it, and NULs or an end-of-file mark after it.
    bool isEndOfFile() const;
    // True when the last pair of the text is code 0 with ENDSEC or EOF, each taken as
    // isEndOfFile takes EOF; blank lines, NUL padding and an end-of-file mark after it are
    // passed over. A text cut short ends elsewhere.
    bool endsAtSectionEnd() const;
    // The number of lines of the text.
    qint64 lineCount() const;

    // Reads a code line and its value line. False at the end of the text, also when a code
    // line is the last line and its value is missing.
    bool readPair();

    // A code line that is not a number reads as 0.
    int code() const { return m_code; }

    // Exact, case-sensitive comparison of the value line with an ASCII keyword.
    template <size_t N>
    bool valueIs(const char (&keyword)[N]) const
    {
        return m_valueLength == N - 1 && std::memcmp(m_value, keyword, N - 1) == 0;
    }
    bool valueEquals(const char *bytes, int length) const
    {
        return m_valueLength == length && std::memcmp(m_value, bytes, size_t(length)) == 0;
    }
    const char *valueBytes() const { return m_value; }
    int valueLength() const { return m_valueLength; }

    // 0 when the value is not a decimal integer in range.
    int valueToInt() const;
    // 0 when the value is not a finite number.
    double valueToDouble() const;
    // The value decoded as CP932, or as UTF-8 once the header says the drawing is R2007 or later.
    QString valueText() const;
    void setUtf8(bool utf8) { m_utf8 = utf8; }
    bool isUtf8() const { return m_utf8; }

    // Blanks around the number allowed.
    static bool parseInt(const char *text, int length, int *result);
    static bool parseDouble(const char *text, int length, double *result);

private:
    void readLine(const char **begin, int *length);

    const char *m_data;
    qint64 m_size;
    qint64 m_position = 0;
    int m_code = 0;
    const char *m_value = nullptr;
    int m_valueLength = 0;
    bool m_utf8 = false;
};

#endif // DXFPAIRSTREAM_H
