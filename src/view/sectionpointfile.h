#ifndef SECTIONPOINTFILE_H
#define SECTIONPOINTFILE_H

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPointF>
#include <QString>

// The section-point file: one "x,y" line per section-line point, in real-world
// coordinates with 3 decimals.
class SectionPointFile
{
    Q_DECLARE_TR_FUNCTIONS(SectionPointFile)

public:
    // Bounds that keep any file from exhausting memory.
    static constexpr int MaxPoints = 10000;
    static constexpr int MaxLineLength = 4096;

    // The points of the file in order. Lines of fewer than two fields and over-long
    // lines are skipped; a field that is no number reads as 0. Throws SwException
    // when the file does not open, holds more than MaxPoints points or holds a
    // number that is not finite.
    static QList<QPointF> read(const QString &path);

    static QByteArray format(const QList<QPointF> &points);

private:
    static double coordinate(const QByteArray &field, int lineNumber);
};

#endif // SECTIONPOINTFILE_H
