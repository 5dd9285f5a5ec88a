/*
 * Parses comma-separated Latin-1 lines into two lower-cased key tables, view and cloud, and looks
 * up values in them, returning a caller-given default when a key is missing.
 */
#include "modelinfofile.h"
void ModelInfoFile::load(const QByteArray &data)
{
    for (const QString &line : QString::fromLatin1(data).split('\n', Qt::SkipEmptyParts)) {
        QStringList f = line.split(',');
        // Lines with fewer than three fields are skipped. A first field of "0" sends the line to
        // the view table, and any other first field sends it to the cloud table. The key is the
        // lower-cased second field, and a later duplicate key replaces the earlier one.
        if (f.size() < 3) continue;
        (f[0] == "0" ? m_view : m_cloud)[f[1].toLower()] = f.mid(2);
    }
}
QVariant ModelInfoFile::value(const QString &key, const QVariant &d) const
{
    auto it = m_view.constFind(key.toLower());
    return it == m_view.constEnd() ? d : QVariant(it->first());
}
QColor ModelInfoFile::colorValue(const QString &key, const QColor &d) const
{
    auto it = m_view.constFind(key.toLower());
    // A colour needs at least three fields. Alpha comes from the default colour, or from opaque
    // black when the default is invalid.
    if (it == m_view.constEnd() || it->size() < 3) return d;
    QColor c = d.isValid() ? d : QColor(Qt::black);
    c.setRgbF(it->at(0).toDouble(), it->at(1).toDouble(), it->at(2).toDouble(), c.alphaF());
    return c;
}
QVariant ModelInfoFile::pointCloudValue(const QString &key, const QVariant &d)
{
    auto it = m_cloud.constFind(key.toLower());
    return it == m_cloud.constEnd() ? d : QVariant(it->first());
}
