#include "xmlfile.h"

#include "savefile.h"
#include "swexception.h"

#include <QFile>
#include <QTextCodec>
#include <QTextStream>

namespace {

// Shift_JIS as the file has always been written when every character fits it;
// otherwise UTF-8, which the declaration then names. Character references are
// no way out: the DOM reader cuts a reference beyond U+FFFF to 16 bits.
QString withDeclaration(QString text, const char *encoding)
{
    text.replace(0, text.indexOf(QLatin1Char('\n')),
                 QStringLiteral("<?xml version='1.0' encoding='%1'?>").arg(QLatin1String(encoding)));
    return text;
}

QByteArray encodeDocument(const QString &text)
{
    QTextCodec *codec = QTextCodec::codecForName("Shift_JIS");
    const QString shiftJisText = withDeclaration(text, "Shift_JIS");
    const QByteArray bytes = codec->fromUnicode(shiftJisText);
    if (codec->toUnicode(bytes) == shiftJisText)
        return bytes;
    return withDeclaration(text, "UTF-8").toUtf8();
}

} // namespace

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

void XmlFile::save(const QString &path) const
{
    if (isNull())
        throw SwException(QStringLiteral("空のデータを保存しようとしました。"));
    QString text;
    {
        // A stream that holds every character, so the writer makes no references.
        QTextStream stream(&text);
        stream.setCodec("UTF-8");
        QDomDocument::save(stream, 4, QDomNode::EncodingFromTextStream);
    }
    if (!SaveFile::write(path, encodeDocument(text)))
        throw SwException(QStringLiteral("ファイルが生成できません。"));
}
