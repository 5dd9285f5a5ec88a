#ifndef POINTFILENUMBER_H
#define POINTFILENUMBER_H

#include <QByteArray>
#include <QString>

// Numbers of the view's small point files (section points, walk-through routes):
// C locale, blanks around ignored; a field that is no number reads as 0.
namespace PointFileNumber {

// False for a field that writes a value that is not finite: "nan", "inf" or
// "infinity" in any letter case and with any sign, "nan(...)", the older
// "1.#INF" forms, or an exponent too large for a double. The caller refuses
// the file: such a point would spoil every position worked out from it.
bool read(const QByteArray &field, double *value);
bool read(const QString &field, double *value);

} // namespace PointFileNumber

#endif // POINTFILENUMBER_H
