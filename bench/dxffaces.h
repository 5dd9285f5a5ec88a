/*
 * Builds a DXF text drawing of 3DFACE entities laid on a square grid and writes it once to a
 * temporary file. header() opens the drawing with a header section and a ten-entry layer table,
 * then leaves the ENTITIES section open. appendFace adds one face as pairs of group-code and value
 * lines through appendPair. facesFile writes the header, then every face in buffered chunks, then
 * the closing lines. It keeps the resulting path in a function-local static, so the file is built
 * only on the first call.
 */
#ifndef DXFFACES_H
#define DXFFACES_H

// The generated drawing of 1,000,000 3DFACEs on ten layers that the DXF and
// project benchmarks read.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace DxfFaces {

// With GridWidth 1000 this gives 1000 rows of 1000 faces.
const int FaceCount = 1000000;
const int GridWidth = 1000;
const int LayerCount = 10;

inline void appendPair(QByteArray &out, const char *code, const char *value)
{
    out += code;
    out += '\n';
    out += value;
    out += '\n';
}

inline void appendFace(QByteArray &out, int i)
{
    // Face i sits at column i % 1000 and row i / 1000; for example, face 1234 is column 234, row
    // 1.
    const int column = i % GridWidth;
    const int row = i / GridWidth;
    char layer[16];
    // Because i / 1000 is the row, each whole row shares one layer, and the layers cycle over ten
    // names; row 12 goes on Surface2.
    std::snprintf(layer, sizeof layer, "Surface%d", (i / 1000) % LayerCount);
    appendPair(out, "  0", "3DFACE");
    appendPair(out, "  8", layer);
    // The four corners run (0,0), (1,0), (1,1), (0,1), so each face covers one grid cell.
    const int dx[4] = {0, 1, 1, 0};
    const int dy[4] = {0, 0, 1, 1};
    for (int corner = 0; corner < 4; ++corner) {
        const int x = column + dx[corner];
        const int y = row + dy[corner];
        char codes[3][4];
        char values[3][32];
        // Each grid step is 2.5 units from the offset origin. The Z value swings at most 10 either
        // side of 100.
        std::snprintf(values[0], sizeof values[0], "%.6f", 500000.0 + 2.5 * x);
        std::snprintf(values[1], sizeof values[1], "%.6f", 4000000.0 + 2.5 * y);
        std::snprintf(values[2], sizeof values[2], "%.6f",
                      100.0 + 10.0 * std::sin(x * 0.01) * std::cos(y * 0.013));
        for (int axis = 0; axis < 3; ++axis) {
            // The group code is 10 + corner for X, 20 + corner for Y and 30 + corner for Z, so X
            // takes 10 to 13. "%3d" pads it to three characters, as in " 10", which fits
            // codes[axis] with its terminator.
            std::snprintf(codes[axis], sizeof codes[axis], "%3d", 10 * (axis + 1) + corner);
            appendPair(out, codes[axis], values[axis]);
        }
    }
}

inline QByteArray header()
{
    QByteArray out;
    appendPair(out, "  0", "SECTION");
    appendPair(out, "  2", "HEADER");
    appendPair(out, "  9", "$ACADVER");
    appendPair(out, "  1", "AC1009");
    appendPair(out, "  0", "ENDSEC");
    appendPair(out, "  0", "SECTION");
    appendPair(out, "  2", "TABLES");
    appendPair(out, "  0", "TABLE");
    appendPair(out, "  2", "LAYER");
    // The number of layer entries that follow in the table.
    appendPair(out, " 70", QByteArray::number(LayerCount).constData());
    for (int layer = 0; layer < LayerCount; ++layer) {
        appendPair(out, "  0", "LAYER");
        appendPair(out, "  2", ("Surface" + QByteArray::number(layer)).constData());
        appendPair(out, " 70", "     0");
        // Colour numbers 1 to 10, right-justified to six characters.
        appendPair(out, " 62", QByteArray::number(layer + 1).rightJustified(6).constData());
        appendPair(out, "  6", "CONTINUOUS");
    }
    appendPair(out, "  0", "ENDTAB");
    appendPair(out, "  0", "ENDSEC");
    appendPair(out, "  0", "SECTION");
    // The ENTITIES section stays open here; facesFile closes it with ENDSEC and EOF after the
    // faces.
    appendPair(out, "  2", "ENTITIES");
    return out;
}

// Written once per run into a temporary folder that lives until the program ends.
inline QString facesFile()
{
    // The temporary folder is a static, so it and faces.dxf last until the program exits.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("faces.dxf"));
        QFile out(file);
        // If the file can't be opened, the cached path is empty and stays empty for every later
        // call.
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        out.write(header());
        QByteArray chunk;
        for (int i = 0; i < FaceCount; ++i) {
            appendFace(chunk, i);
            // The buffer is flushed once it passes 8 << 20 = 8,388,608 bytes, which bounds memory
            // while the faces are generated.
            if (chunk.size() > (8 << 20)) {
                out.write(chunk);
                chunk.clear();
            }
        }
        // The tail goes into the leftover chunk, so one final write covers the last faces and the
        // end markers.
        appendPair(chunk, "  0", "ENDSEC");
        appendPair(chunk, "  0", "EOF");
        out.write(chunk);
        return file;
    }();
    return path;
}

} // namespace DxfFaces

#endif // DXFFACES_H
