#ifndef SOURCEINTERFACEFACTORY_H
#define SOURCEINTERFACEFACTORY_H

#include <QString>

class MainWindow;
class QByteArray;
class QIODevice;
class SourceInterface;

// Picks and builds the importer for a file. The caller owns the importer.
class SourceInterfaceFactory
{
public:
    static SourceInterfaceFactory *instance();

    // By suffix, name ending and, for ".xml", the LandXML mark; null when no importer
    // takes the file.
    SourceInterface *createSourceInterfaceForFile(MainWindow *owner, const QString &path) const;
    // The same for a project-archive entry: the mark is looked for in the entry's own
    // bytes (at least its first two lines), never in a file of that name.
    SourceInterface *createSourceInterfaceForEntry(MainWindow *owner, const QString &entryName,
                                                   const QByteArray &content) const;
    // Null for a code outside 1 to 18.
    SourceInterface *createSourceInterfaceForType(MainWindow *owner, int type) const;

    // True when the root element, after the prolog in the text's first 64 KiB, is the
    // LandXML root, or the second line, without leading blanks, begins with its tag;
    // in any case.
    static bool hasLandXmlMark(QIODevice *device);

private:
    SourceInterfaceFactory() = default;

    SourceInterface *createByName(MainWindow *owner, const QString &path, bool landXml) const;
};

#endif // SOURCEINTERFACEFACTORY_H
