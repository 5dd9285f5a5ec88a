/*
 * Splits DXF text, which alternates a group-code line with a value line, into entities that can be
 * searched by code; dxfEntitiesOfType keeps only the entities of one type from that parse.
 */
#ifndef DXFTEXT_H
#define DXFTEXT_H

#include <QString>
#include <QStringList>
#include <QVector>

// DXF text split into entities: each starts at a code-0 pair and holds the pairs up
// to the next one, codes without their padding.
struct DxfEntity
{
    QString type;
    QVector<QPair<int, QString>> pairs;

    // Returns the first pair with this code, or an empty string when there is none; the type
    // itself is also found under code 0.
    QString value(int code) const
    {
        for (const auto &pair : pairs) {
            if (pair.first == code)
                return pair.second;
        }
        return QString();
    }
    QStringList values(int code) const
    {
        QStringList found;
        for (const auto &pair : pairs) {
            if (pair.first == code)
                found << pair.second;
        }
        return found;
    }
};

inline QVector<DxfEntity> dxfEntities(QString text)
{
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVector<DxfEntity> entities;
    // Stepping by two pairs each code line with its value line, so a lone last line is dropped.
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        // A code that is not a number also reads as 0 and starts an entity.
        if (code == 0)
            entities.append({lines[i + 1], {}});
        // Pairs before the first code-0 pair belong to no entity and are dropped.
        if (!entities.isEmpty())
            entities.last().pairs.append({code, lines[i + 1]});
    }
    return entities;
}

inline QVector<DxfEntity> dxfEntitiesOfType(const QString &text, const QString &type)
{
    QVector<DxfEntity> found;
    for (const DxfEntity &entity : dxfEntities(text)) {
        if (entity.type == type)
            found << entity;
    }
    return found;
}

#endif // DXFTEXT_H
