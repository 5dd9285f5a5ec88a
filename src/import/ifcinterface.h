#ifndef IFCINTERFACE_H
#define IFCINTERFACE_H

#include "sourceinterface.h"

#include <QByteArray>
#include <QHash>

#include <vector>

class QFile;

// IFC triangulated surfaces: each shape representation becomes a layer, each
// point list nodes and each triangulated network triangles of the layer that lists it.
// A line reader, not a general STEP parser: only these three entity types are read.
// Files may name an entity before writing it, so networks are resolved after the read.
class IfcInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit IfcInterface(MainWindow *owner);
    ~IfcInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    void readWithModel(AnalysisModel *model, const QString &path) override;

    // A piece of the entity line being parsed.
    struct Span
    {
        const char *begin;
        const char *end;
    };

private:
    bool readLine(QFile &file, QByteArray *line);
    void skipToData(QFile &file);
    void readData(QFile &file, AnalysisModel *model);
    void readEntity(const QByteArray &line, AnalysisModel *model);
    void readShapeRepresentation(const QByteArray &id, const std::vector<Span> &arguments,
                                 AnalysisModel *model);
    void readPointList(const QByteArray &id, const std::vector<Span> &arguments,
                       AnalysisModel *model);
    void readNetwork(const QByteArray &id, const std::vector<Span> &arguments);
    void addNetworks(AnalysisModel *model);

    // A network's triangles as written, kept until every point list and
    // representation it may refer to has been read.
    struct Network
    {
        QByteArray id;
        QByteArray pointList;
        // Three point indexes per triangle, counted from 1 in the point list.
        std::vector<int> indexes;
    };

    // Node count before each point list's nodes, by entity identifier.
    QHash<QByteArray, unsigned int> m_pointListBase;
    // Property number of the layer whose representation lists the item.
    QHash<QByteArray, int> m_itemLayer;
    std::vector<Network> m_networks;
};

#endif // IFCINTERFACE_H
