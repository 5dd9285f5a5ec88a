#ifndef LANDXMLINTERFACE_H
#define LANDXMLINTERFACE_H

#include "sourceinterface.h"

// LandXML surfaces and cross sections.
class LandXMLInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit LandXMLInterface(MainWindow *owner);
    ~LandXMLInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
};

#endif // LANDXMLINTERFACE_H
