/*
 * Formats the pieces of DXF text that the writers share: paired code and value lines, hex handles,
 * fixed-point numbers, padded counts, cleaned layer names and escaped MTEXT. encode turns finished
 * text into CP932 bytes and escapes what does not survive a round trip. write3dPolyline builds a
 * POLYLINE, its VERTEX entities and its SEQEND as one buffered text. It draws handles from a
 * counter that the caller passes in and advances.
 */
#include "dxfoutput.h"

#include "textcodec.h"

#include <QTextCodec>
#include <QTextStream>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace DxfOutput {

void writePair(QTextStream &out, const char *code, const QString &value)
{
    out << code << '\n' << value << '\n';
}

QString hex(int value)
{
    // The uint cast makes a negative int print as its two's complement, so -1 gives "ffffffff".
    return QString::number(uint(value), 16);
}

// to_chars gives the digits QString::number gives, several times faster; a
// negative zero is written as zero, as QString::number writes it.
QString fixed(double value, int decimals)
{
    // 400 characters hold the fixed form of any finite double, which has at most 309 integer
    // digits, plus 20 decimals and a sign.
    char text[400];
    // -0.0 == 0.0 is true, so negative zero is passed as +0.0. Decimals are clamped to 0..20.
    const auto result = std::to_chars(text, text + sizeof text, value == 0.0 ? 0.0 : value,
                                      std::chars_format::fixed, qBound(0, decimals, 20));
    // If to_chars reports an error, the slower QString::number gives the text.
    if (result.ec != std::errc())
        return QString::number(value, 'f', decimals);
    return QString::fromLatin1(text, int(result.ptr - text));
}

QString count(int value)
{
    // Left-padded with spaces to width 6, so 42 becomes "    42". Wider numbers are not cut.
    return QStringLiteral("%1").arg(value, 6);
}

QString layerName(const QString &name)
{
    static const QString refused = QStringLiteral("<>/\\\":;?*|=`");
    QString result = name;
    for (QChar &c : result) {
        // Each character is replaced one for one, so the length never changes: "a/b" becomes
        // "a_b".
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph || refused.contains(c))
            c = QLatin1Char('_');
    }
    return result;
}

QString mtextValue(const QString &text)
{
    QString value;
    value.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            value += QLatin1Char('\\');
            value += c;
        } else if (c == QLatin1Char('^')) {
            value += QLatin1String("^ ");
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CR LF pair makes one paragraph break because its LF is skipped. A lone CR or LF
            // also makes one.
            if (c == QLatin1Char('\r') && text.midRef(i + 1, 1) == QLatin1String("\n"))
                ++i;
            value += QLatin1String("\\P");
        } else {
            value += c;
        }
    }
    return value;
}

namespace {

// A backslash followed by "U+" would be read as the start of an escape.
bool startsEscape(const QChar *text, int at, int size)
{
    // at + 2 < size makes sure both following characters exist before they are read.
    return text[at] == QLatin1Char('\\') && at + 2 < size
        && (text[at + 1] == QLatin1Char('U') || text[at + 1] == QLatin1Char('u'))
        && text[at + 2] == QLatin1Char('+');
}

void appendEscapes(QByteArray &out, const QChar *units, int count)
{
    for (int i = 0; i < count; ++i) {
        char escape[8];
        // Each UTF-16 unit becomes a backslash, "U+" and four upper-case hex digits, seven bytes
        // in all, so a surrogate pair gives two escapes. Unit 0x00E9 gives "\U+00E9".
        std::snprintf(escape, sizeof escape, "\\U+%04X", unsigned(units[i].unicode()));
        out.append(escape, 7);
    }
}

// Characters CP932 holds as they are; a character it cannot hold, or that would
// come back as another one, as escapes.
void appendOutsideAscii(QByteArray &out, QTextCodec *codec, const QChar *run, int length)
{
    QByteArray bytes = codec->fromUnicode(run, length);
    // The whole run is tried at once and checked by a round trip. Only on a mismatch is it redone
    // character by character.
    if (codec->toUnicode(bytes) == QString::fromRawData(run, length)) {
        out += bytes;
        return;
    }
    for (int i = 0; i < length;) {
        // A high surrogate followed by a low one is encoded or escaped as one character of two
        // units, so the pair is never split.
        const int units = run[i].isHighSurrogate() && i + 1 < length
                && run[i + 1].isLowSurrogate() ? 2 : 1;
        bytes = codec->fromUnicode(run + i, units);
        if (codec->toUnicode(bytes) == QString::fromRawData(run + i, units))
            out += bytes;
        else
            appendEscapes(out, run + i, units);
        i += units;
    }
}

} // namespace

QByteArray encode(const QString &text)
{
    QTextCodec *codec = TextCodec::cp932();
    const QChar *data = text.constData();
    const int size = text.size();
    QByteArray out;
    out.reserve(size);
    for (int i = 0; i < size;) {
        // Units from 0x80 up are gathered into runs for the codec. Each ASCII unit is written as
        // its single byte.
        if (data[i].unicode() >= 0x80) {
            int end = i + 1;
            while (end < size && data[end].unicode() >= 0x80)
                ++end;
            appendOutsideAscii(out, codec, data + i, end - i);
            i = end;
        } else {
            if (startsEscape(data, i, size))
                appendEscapes(out, data + i, 1);
            else
                out += char(data[i].unicode());
            ++i;
        }
    }
    return out;
}

namespace {

void appendPair(QString &text, const char *code, QLatin1String value)
{
    text += QLatin1String(code);
    text += QLatin1Char('\n');
    text += value;
    text += QLatin1Char('\n');
}

void appendPair(QString &text, const char *code, const QString &value)
{
    text += QLatin1String(code);
    text += QLatin1Char('\n');
    text += value;
    text += QLatin1Char('\n');
}

void appendEntityStart(QString &text, const char *type, int handle, int ownerHandle,
                       const QString &layerName)
{
    appendPair(text, "  0", QLatin1String(type));
    appendPair(text, "  5", hex(handle));
    appendPair(text, "330", hex(ownerHandle));
    appendPair(text, "100", QLatin1String("AcDbEntity"));
    appendPair(text, "  8", layerName);
}

} // namespace

void writeEntityStart(QTextStream &out, const char *type, int handle, int ownerHandle,
                      const QString &layerName)
{
    QString text;
    appendEntityStart(text, type, handle, ownerHandle, layerName);
    out << text;
}

// Built as one text and handed to the stream once: a stream write per line
// costs more than the formatting on sections of a million segments.
void write3dPolyline(QTextStream &out, const QString &layerName, int *handle, int ownerHandle,
                     const std::vector<Point3D> &vertices, bool closed)
{
    // The polyline takes *handle+1, the next handle is kept for the SEQEND, and the vertices
    // follow. With *handle at 10 and three vertices, the polyline is 11, the SEQEND 12 and the
    // vertices 13 to 15, and *handle ends at 15.
    const int polyline = ++*handle;
    ++*handle;
    const QLatin1String continuous("Continuous");
    QString text;
    constexpr int FlushSize = 1 << 13;
    // About 200 characters are reserved per entity, capped at one flush block plus a margin,
    // because the text is emptied whenever it passes FlushSize.
    text.reserve(int(std::min<size_t>((vertices.size() + 2) * 200, FlushSize + 1024)));
    appendEntityStart(text, "POLYLINE", polyline, ownerHandle, layerName);
    appendPair(text, "100", QLatin1String("AcDb3dPolyline"));
    appendPair(text, " 66", QLatin1String("  1"));
    appendPair(text, "  6", continuous);
    appendPair(text, " 10", QLatin1String("0.0"));
    appendPair(text, " 20", QLatin1String("0.0"));
    appendPair(text, " 30", QLatin1String("0.0"));
    // Flag 1 marks the polyline closed and 0 leaves it open.
    appendPair(text, " 70", closed ? QLatin1String("     1") : QLatin1String("     0"));
    for (const Point3D &p : vertices) {
        appendEntityStart(text, "VERTEX", ++*handle, polyline, layerName);
        appendPair(text, "100", QLatin1String("AcDbVertex"));
        appendPair(text, "100", QLatin1String("AcDb3dPolylineVertex"));
        appendPair(text, "  6", continuous);
        appendPair(text, " 10", fixed(p.x));
        appendPair(text, " 20", fixed(p.y));
        appendPair(text, " 30", fixed(p.z));
        appendPair(text, " 70", QLatin1String("    32"));
        // Writing out every 8192 characters bounds memory for long polylines and still writes in
        // large blocks.
        if (text.size() > FlushSize) {
            out << text;
            text.resize(0);
        }
    }
    // The SEQEND belongs to its polyline.
    appendEntityStart(text, "SEQEND", polyline + 1, polyline, layerName);
    appendPair(text, "  6", continuous);
    out << text;
}

} // namespace DxfOutput
