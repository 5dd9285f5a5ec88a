#ifndef STLINTERFACE_H
#define STLINTERFACE_H

#include "sourceinterface.h"

#include <memory>

// ASCII STL: one surface model with a single layer; every facet brings three nodes
// of its own.
class StlInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit StlInterface(MainWindow *owner);
    ~StlInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    void readWithModel(AnalysisModel *model, const QString &path) override;

private:
    unsigned int countFacets();
    void readVertices(double *points);
    void fillModel(AnalysisModel *model, unsigned int facetCount, const double *points);

    QString m_layerName;
    // The whole file while it is read.
    const char *m_text = nullptr;
    qint64 m_size = 0;
    // The bytes whose facets are read: all but a last facet cut short.
    qint64 m_facetBytes = 0;
    QString m_fileName;
};

#endif // STLINTERFACE_H
