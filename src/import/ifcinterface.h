#ifndef IFCINTERFACE_H
#define IFCINTERFACE_H

#include "sourceinterface.h"

#include <QByteArray>
#include <QHash>

#include <vector>

class QFile;

// IFC triangulated surfaces: each shape representation becomes a layer, each
// point list nodes and each triangulated network triangles of the layer that lists it.
// Not a general STEP parser: the file is read entity by entity, each ending at its ';',
// and only these three entity types are read.
// Files may name an entity before writing it, so networks are resolved after the read.
// A file that ends before its data section does opens what was read and says so.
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
    // What readStatement found: nothing more, a statement ended by its ';', or the text
    // that the end of the file left without one.
    enum class Statement { None, Whole, Cut };

    Statement readStatement(QFile &file, QByteArray *statement);
    bool readChunk(QFile &file);
    bool scanChunk(QByteArray *statement);
    void skipToData(QFile &file, QByteArray *statement);
    bool readData(QFile &file, QByteArray *statement, AnalysisModel *model);
    void readEntity(Span entity, AnalysisModel *model);
    void readShapeRepresentation(const QByteArray &id, const std::vector<Span> &arguments,
                                 AnalysisModel *model);
    void readPointList(const QByteArray &id, const std::vector<Span> &arguments,
                       AnalysisModel *model);
    void readNetwork(const QByteArray &id, const std::vector<Span> &arguments);
    void addNetworks(AnalysisModel *model, bool cutShort);

    // A network's triangles as written, kept until every point list and
    // representation it may refer to has been read.
    struct Network
    {
        QByteArray id;
        QByteArray pointList;
        // Three point indexes per triangle, counted from 1 in the point list.
        std::vector<int> indexes;
    };

    // Where the scan of the file's text stands at the end of the bytes read so far.
    enum class Scan { Text, String, Slash, Comment, CommentStar };

    // The bytes read and not yet scanned, from m_chunkPos on.
    QByteArray m_chunk;
    int m_chunkPos = 0;
    Scan m_scan = Scan::Text;
    // Node count before each point list's nodes, by entity identifier.
    QHash<QByteArray, unsigned int> m_pointListBase;
    // Property number of the layer whose representation lists the item.
    QHash<QByteArray, int> m_itemLayer;
    std::vector<Network> m_networks;
};

#endif // IFCINTERFACE_H
