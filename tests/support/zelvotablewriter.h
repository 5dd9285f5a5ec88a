#ifndef ZELVOTABLEWRITER_H
#define ZELVOTABLEWRITER_H

#include "filebytes.h"
#include "textcodec.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTextCodec>

// A Zelvo ini and table from a description, written as the maker's files are:
// CP932, CR LF, section headers and keys in capitals, comments between the lines.
class ZelvoTableWriter
{
public:
    struct Row
    {
        double x = 0;
        double y = 0;
        double z = 0;
        QString name;
        QString time;
        double angle = 0;
        double dip = 0;
        QStringList values;
    };

    // A key written "key=value", or "key = value" with blanks around the sign.
    void setKey(const QString &key, const QString &value, bool blanks = false)
    {
        m_keys << qMakePair(blanks ? key + QLatin1Char(' ') : key,
                            blanks ? QLatin1Char(' ') + value : value);
    }
    // An attribute line: "name", "name,type" or "name,type,flag" as given.
    void addColumn(const QString &line) { m_columns << line; }
    void addRow(const Row &row) { m_rows << row; }
    // A line as it stands, for lines no record is made of.
    void addRawLine(const QByteArray &line) { m_rawLines << qMakePair(m_rows.size(), line); }

    QByteArray iniBytes() const
    {
        QString text = QStringLiteral("; written for a test\r\n[ZELVO]\r\n");
        for (const auto &key : m_keys)
            text += key.first + QLatin1Char('=') + key.second + QLatin1String("\r\n");
        text += QLatin1String("# columns\r\n[ATTRIBUTES]\r\n");
        for (const QString &column : m_columns)
            text += column + QLatin1String("\r\n");
        return TextCodec::cp932()->fromUnicode(text);
    }

    QByteArray tableBytes() const
    {
        QByteArray bytes;
        int raw = 0;
        for (int i = 0; i <= m_rows.size(); ++i) {
            while (raw < m_rawLines.size() && m_rawLines.at(raw).first == i)
                bytes += m_rawLines.at(raw++).second + "\r\n";
            if (i < m_rows.size())
                bytes += rowBytes(m_rows.at(i));
        }
        return bytes;
    }

    // The table and its ini under the given names in the folder.
    bool write(const QString &folder, const QString &tableName, const QString &iniName) const
    {
        return writeFileBytes(folder + QLatin1Char('/') + iniName, iniBytes())
            && writeFileBytes(folder + QLatin1Char('/') + tableName, tableBytes());
    }

    static QString number(double value) { return QString::asprintf("%.17g", value); }

private:
    static QByteArray rowBytes(const Row &row)
    {
        QStringList fields{number(row.x), number(row.y), number(row.z), row.name, row.time,
                           QStringLiteral("k5"), QStringLiteral("k6"), QStringLiteral("k7"),
                           number(row.angle), number(row.dip)};
        fields += row.values;
        return TextCodec::cp932()->fromUnicode(fields.join(QLatin1Char(','))) + "\r\n";
    }

    QList<QPair<QString, QString>> m_keys;
    QStringList m_columns;
    QList<Row> m_rows;
    QList<QPair<int, QByteArray>> m_rawLines;
};

#endif // ZELVOTABLEWRITER_H
