#ifndef DXFOUTPUT_H
#define DXFOUTPUT_H

#include "point3d.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QTextStream;

// The pieces every DXF entity and table writer shares. Lines end in "\n" here;
// the file writer turns them into CR LF in one place.
namespace DxfOutput {
// A group-code line and its value line.
void writePair(QTextStream &out, const char *code, const QString &value);
// Handles: lower-case hexadecimal without leading zeros.
QString hex(int value);
// Coordinates and sizes in fixed notation.
QString fixed(double value, int decimals = 11);
// Counts and colour numbers, right-aligned in six characters.
QString count(int value);
// A name CAD programs accept as a layer name: characters they refuse in symbol
// names, and control characters, become "_".
QString layerName(const QString &name);
// The value of an MTEXT, shown as typed: a backslash and braces escaped, a caret
// written as "^ " (caret notation), line breaks as paragraph breaks.
QString mtextValue(const QString &text);
// The bytes of the file: CP932, and each character CP932 cannot hold as "\U+XXXX"
// escapes of its UTF-16 code units, which R2000 readers decode. A backslash that
// would read as such an escape is escaped itself.
QByteArray encode(const QString &text);
// The pairs that open an entity: its type, handle, owner and layer.
void writeEntityStart(QTextStream &out, const char *type, int handle, int ownerHandle,
                      const QString &layerName);
// One 3-D polyline through the vertices: the POLYLINE takes the next handle and
// keeps the one after it for its SEQEND; the vertices take the handles after that.
void write3dPolyline(QTextStream &out, const QString &layerName, int *handle, int ownerHandle,
                     const std::vector<Point3D> &vertices, bool closed);
} // namespace DxfOutput

#endif // DXFOUTPUT_H
