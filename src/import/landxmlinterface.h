#ifndef LANDXMLINTERFACE_H
#define LANDXMLINTERFACE_H

#include "sourceinterface.h"

class QXmlStreamReader;

// LandXML surfaces and cross sections: one layer per surface, points numbered by
// their ids, faces as triangles of the layer created last.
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
    void readWithModel(AnalysisModel *model, const QString &path) override;

private:
    static void readSurfaces(QXmlStreamReader &reader, AnalysisModel *model);
    static void readCrossSections(QXmlStreamReader &reader, AnalysisModel *model);
    static void createLayer(QXmlStreamReader &reader, AnalysisModel *model);
    static void readPoints(QXmlStreamReader &reader, AnalysisModel *model);
    static void readFaces(QXmlStreamReader &reader, AnalysisModel *model);
};

#endif // LANDXMLINTERFACE_H
