#include "dxfoutput.h"

#include <QTextStream>

namespace DxfOutput {

void writePair(QTextStream &out, const char *code, const QString &value)
{
    out << code << '\n' << value << '\n';
}

QString hex(int value)
{
    return QString::number(uint(value), 16);
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString count(int value)
{
    return QStringLiteral("%1").arg(value, 6);
}

QString layerName(const QString &name)
{
    static const QString refused = QStringLiteral("<>/\\\":;?*|=`");
    QString result = name;
    for (QChar &c : result) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph || refused.contains(c))
            c = QLatin1Char('_');
    }
    return result;
}

void writeEntityStart(QTextStream &out, const char *type, int handle, int ownerHandle,
                      const QString &layerName)
{
    writePair(out, "  0", QLatin1String(type));
    writePair(out, "  5", hex(handle));
    writePair(out, "330", hex(ownerHandle));
    writePair(out, "100", QStringLiteral("AcDbEntity"));
    writePair(out, "  8", layerName);
}

void write3dPolyline(QTextStream &out, const QString &layerName, int *handle, int ownerHandle,
                     const std::vector<Point3D> &vertices, bool closed)
{
    const int polyline = ++*handle;
    ++*handle;
    const QString continuous = QStringLiteral("Continuous");
    writeEntityStart(out, "POLYLINE", polyline, ownerHandle, layerName);
    writePair(out, "100", QStringLiteral("AcDb3dPolyline"));
    writePair(out, " 66", QStringLiteral("  1"));
    writePair(out, "  6", continuous);
    writePair(out, " 10", QStringLiteral("0.0"));
    writePair(out, " 20", QStringLiteral("0.0"));
    writePair(out, " 30", QStringLiteral("0.0"));
    writePair(out, " 70", closed ? QStringLiteral("     1") : QStringLiteral("     0"));
    for (const Point3D &p : vertices) {
        writeEntityStart(out, "VERTEX", ++*handle, polyline, layerName);
        writePair(out, "100", QStringLiteral("AcDbVertex"));
        writePair(out, "100", QStringLiteral("AcDb3dPolylineVertex"));
        writePair(out, "  6", continuous);
        writePair(out, " 10", fixed(p.x));
        writePair(out, " 20", fixed(p.y));
        writePair(out, " 30", fixed(p.z));
        writePair(out, " 70", QStringLiteral("    32"));
    }
    // The SEQEND belongs to its polyline.
    writeEntityStart(out, "SEQEND", polyline + 1, polyline, layerName);
    writePair(out, "  6", continuous);
}

} // namespace DxfOutput
