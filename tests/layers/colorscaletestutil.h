#ifndef COLORSCALETESTUTIL_H
#define COLORSCALETESTUTIL_H

#include "numericalcolorscale.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

using Entries = QList<QPair<double, QColor>>;
Q_DECLARE_METATYPE(Entries)

// A numerical scale holding the given entries, opaque and sorted.
inline std::unique_ptr<NumericalColorScale> makeScale(const Entries &entries, bool blend = true)
{
    auto scale = std::make_unique<NumericalColorScale>();
    for (const auto &e : entries)
        scale->addEntry(e.first, e.second);
    scale->setBlendColor(blend);
    return scale;
}

// The entries of a scale in its own order.
inline Entries entriesOf(const ColorScale &scale)
{
    Entries entries;
    for (int i = 0; i < scale.count(); ++i)
        entries << qMakePair(scale.value(i).toDouble(), scale.colorAt(i));
    return entries;
}

// A 40-field settings line with the given fields from 6 on.
inline QStringList settingsLine(const QStringList &fromField6)
{
    QStringList fields;
    for (int i = 0; i < 40; ++i)
        fields << QString();
    for (int i = 0; i < fromField6.size(); ++i)
        fields[6 + i] = fromField6.at(i);
    return fields;
}

inline const QColor Blue(0, 0, 255);
inline const QColor Red(255, 0, 0);
inline const QColor Green(0, 255, 0);
inline const QColor NoColor(255, 255, 255, 0);

#endif // COLORSCALETESTUTIL_H
