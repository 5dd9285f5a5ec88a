/*
 * Reads and writes the section-point file. read takes the file one line at a time through
 * readBoundedLine, splits each line on commas and converts the first two fields through
 * coordinate. It stops with SwException at the point limit or on a number that is not finite.
 * format writes each point as "x,y" with three decimals.
 */
#include "sectionpointfile.h"

#include "pointfilenumber.h"
#include "swexception.h"

#include <QFile>

namespace {

// Reads one line of at most maxLength characters without its line end; a longer
// line is consumed to its end and reported through tooLong.
QByteArray readBoundedLine(QFile &file, int maxLength, bool &tooLong)
{
    // The two extra bytes leave room for a line end after a line of full length.
    QByteArray line = file.readLine(qint64(maxLength) + 2);
    tooLong = false;
    // With no newline and more data left, the read stopped inside the line; the rest is skipped so
    // the next read starts on a fresh line.
    if (!line.endsWith('\n') && !file.atEnd()) {
        tooLong = true;
        char c = 0;
        while (file.getChar(&c) && c != '\n') {
        }
        return QByteArray();
    }
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.size() > maxLength) {
        tooLong = true;
        return QByteArray();
    }
    return line;
}

} // namespace

// A field that is no number reads as 0.
double SectionPointFile::coordinate(const QByteArray &field, int lineNumber)
{
    double value = 0.0;
    if (!PointFileNumber::read(field, &value))
        throw SwException(tr("Line %1 of the section point file holds a number that is not finite.")
                              .arg(lineNumber));
    return value;
}

QList<QPointF> SectionPointFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SwException(tr("Cannot open the section point file.") + QLatin1Char('\n') + path);

    QList<QPointF> points;
    int lineNumber = 0;
    while (!file.atEnd()) {
        // Skipped lines are counted too, so the line numbers in messages match the file.
        ++lineNumber;
        bool tooLong = false;
        const QByteArray line = readBoundedLine(file, MaxLineLength, tooLong);
        if (tooLong || line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split(',');
        if (parts.size() < 2)
            continue;
        // Checking before appending accepts exactly MaxPoints points; the next valid line throws.
        if (points.size() == MaxPoints)
            throw SwException(tr("The section point file holds more than %1 points.").arg(MaxPoints));
        points.append(QPointF(coordinate(parts.at(0), lineNumber), coordinate(parts.at(1), lineNumber)));
    }
    return points;
}

QByteArray SectionPointFile::format(const QList<QPointF> &points)
{
    QByteArray bytes;
    for (const QPointF &p : points)
        bytes += QByteArray::number(p.x(), 'f', 3) + ',' + QByteArray::number(p.y(), 'f', 3) + '\n';
    return bytes;
}
