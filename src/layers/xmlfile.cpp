#include "xmlfile.h"

#include "swexception.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

QDomElement XmlFile::createDocument(const QString &rootName)
{
    appendChild(createProcessingInstruction(QStringLiteral("xml"),
                                            QStringLiteral("version='1.0' encoding='Shift_JIS'")));
    QDomElement root = createElement(rootName);
    appendChild(root);
    return root;
}

QDomNodeList XmlFile::rootElementsByTagName(const QString &tag) const
{
    const QDomElement root = documentElement();
    if (root.isNull())
        return QDomNodeList();
    return root.elementsByTagName(tag);
}

void XmlFile::load(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw SwException(QStringLiteral("ファイルが見つかりません。"));
    if (!file.open(QIODevice::ReadOnly))
        throw SwException(QStringLiteral("ファイルがオープンできません。"));
    QString message;
    int line = 0;
    int column = 0;
    if (!setContent(&file, &message, &line, &column))
        throw SwException(tr("%1 ( Line=%2, Column=%3 )").arg(message).arg(line).arg(column));
}

// Written to a temporary file and renamed over the old one only when complete,
// so a failed write never costs the file that was there.
void XmlFile::save(const QString &path) const
{
    if (isNull())
        throw SwException(QStringLiteral("空のデータを保存しようとしました。"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw SwException(QStringLiteral("ファイルが生成できません。"));
    QTextStream stream(&file);
    QDomDocument::save(stream, 4);
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit())
        throw SwException(QStringLiteral("ファイルが生成できません。"));
}
