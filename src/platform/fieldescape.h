#ifndef FIELDESCAPE_H
#define FIELDESCAPE_H

#include <QString>

// Free-text names (DXF, IFC, VRML layers) inside comma-separated settings lines: a
// comma would split the line and a line break end it. They are written as %2C, %0D
// and %0A; a '%' that would read as one of those, or as %25, is written as %25.
namespace FieldEscape {
QString escape(const QString &text);
QString unescape(const QString &text);
}

#endif // FIELDESCAPE_H
