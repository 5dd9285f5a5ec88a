#ifndef COLORSCALETESTUTIL_H
#define COLORSCALETESTUTIL_H

#include "colorscaleregistry.h"
#include "numericalcolorscale.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

// Colours within a few steps of each other on every channel, for blended pixels.
inline bool nearColor(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The colour near the top or the bottom end of a legend's bar.
inline QColor legendBarColor(const QImage &image, bool top)
{
    const int x = image.width() - image.width() / 6 - 5;
    return image.pixelColor(x, top ? 14 : image.height() - 14);
}

// The registry as the program loads it: the built-in scales, then the user's
// file, here in a temporary folder. Empties the registry again when it ends.
class LoadedRegistry
{
public:
    LoadedRegistry()
        : m_userFile(m_dir.filePath(QStringLiteral("colorscale.xml")))
    {
        ColorScaleRegistry *registry = ColorScaleRegistry::instance();
        registry->clear(true);
        registry->load(QStringLiteral(":/Resources/systemcolorscale.xml"), true);
        registry->load(m_userFile, false);
    }
    ~LoadedRegistry() { ColorScaleRegistry::instance()->clear(true); }
    LoadedRegistry(const LoadedRegistry &) = delete;
    LoadedRegistry &operator=(const LoadedRegistry &) = delete;

    QString userFile() const { return m_userFile; }

private:
    QTemporaryDir m_dir;
    QString m_userFile;
};

// The first built-in scale, blue to red over five entries.
inline const QString FirstPresetName = QStringLiteral("標準（青→赤）");

inline const QColor Blue(0, 0, 255);
inline const QColor Red(255, 0, 0);
inline const QColor Green(0, 255, 0);
inline const QColor NoColor(255, 255, 255, 0);

#endif // COLORSCALETESTUTIL_H
