#ifndef XMLFILE_H
#define XMLFILE_H

#include <QCoreApplication>
#include <QDomDocument>

// A DOM document read from and written to a Shift_JIS XML file.
class XmlFile : public QDomDocument
{
    Q_DECLARE_TR_FUNCTIONS(XmlFile)

public:
    XmlFile() = default;

    QDomElement createDocument(const QString &rootName);
    QDomNodeList rootElementsByTagName(const QString &tag) const;
    void load(const QString &path);
    void save(const QString &path) const;
};

#endif // XMLFILE_H
