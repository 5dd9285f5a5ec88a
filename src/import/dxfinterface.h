#ifndef DXFINTERFACE_H
#define DXFINTERFACE_H

#include "ocsmatrix.h"
#include "sourceinterface.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class AnalysisModel;
class DxfPairStream;
class ElementLayer;
class ModelInfoFile;
class QIODevice;
class QTextStream;

// The DXF importer (ASCII DXF, decoded as CP932): lines, 2-D and 3-D polylines, polyface
// meshes, 3D faces and texts become nodes, elements and labels, one element layer per
// DXF layer, named and coloured from the LAYER table.
class DxfInterface : public SourceInterface
{
    Q_OBJECT

public:
    // Archive entries that declare more bytes are refused; reading never goes past it.
    static constexpr qint64 MaxEntrySize = qint64(1) << 30;

    // registerModel false: the importer serves the DXF writers, or keeps what it read.
    DxfInterface(MainWindow *owner, bool registerModel);
    ~DxfInterface() override;

    int sourceType() const override { return 2; }
    void readFromArchive(QuaZip *archive, const QString &entryName, const QString &projectPath,
                         const char *password, bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    // The visualization settings beside the entry.
    QStringList archiveCompanions(const QString &entryName,
                                  const QStringList &entryNames) const override;

    // The parser proper: a new model, or a SwException after the model was dropped.
    AnalysisModel *readDxf(const QString &filePath, DxfPairStream &stream,
                           const QString &projectPath);

    static QColor aciColor(int index);
    static int aciColorIndex(const QColor &colour);
    // "\U+XXXX" escapes (U in either case) become their UTF-16 characters.
    static QString decodeUnicodeEscapes(const QString &text);
    // MTEXT's escapes of characters it would read as codes: "\\", "\{", "\}" and "^ "
    // become the character; other codes stay.
    static QString decodeMTextEscapes(const QString &text);
    // The arbitrary-axis rule for an extrusion direction.
    static OcsMatrix ocsAxes(double x, double y, double z);

    // DXF R2000 files for CAD programs; nothing of the importer's state is used. Both
    // throw SwException when the file cannot be written, leaving an old one as it was.
    void writeLayerDxf(const QString &path, const QList<ElementLayer *> &layers);
    // Nothing is written without models or without a section line on the first.
    void writeCrossSectionDxf(const QString &path, const QList<AnalysisModel *> &models);
    // The TABLES and ENTITIES sections; each advances the handle counter.
    QString layerTablesText(const QList<ElementLayer *> &layers, int *handle);
    QString layerEntitiesText(const QList<ElementLayer *> &layers, int *handle, int owner);
    QString sectionTablesText(const QList<AnalysisModel *> &models, int *handle);
    QString sectionEntitiesText(const QList<AnalysisModel *> &models, int *handle, int owner);

    // The number of a DXF layer name; the next free one on first use.
    int layerPropertyNumber(const QString &layerName);
    // Layer-local node index k (from 1) is entry k - 1: the model's node number.
    QVector<int> &layerNodeMap(const QString &layerName);

private:
    struct LayerRecordEntry
    {
        QString name;
        int colour;
    };
    QString tablesText(const QString &viewCentreX, double viewCentreY, double viewHeight,
                       const QList<LayerRecordEntry> &records, int *handle) const;
    void writeLayerEntities(QTextStream &out, const QList<ElementLayer *> &layers, int *handle,
                            int owner);
    void writeSectionEntities(QTextStream &out, const QList<AnalysisModel *> &models,
                              int *handle, int owner);
    // Header, tables, the entities streamed to a temporary file, objects and EOF,
    // with CR LF line ends, through the one save road.
    void writeDxfFile(const QString &path, const QStringList &extents, const QString &tables,
                      const int *handle, const std::function<void(QTextStream &)> &writeEntities);
    [[noreturn]] void throwWriteFailure() const;

    enum class RecordEnd { NextEntity, Stopped, EndOfText };

    // True when the read stopped at the end-of-file marker.
    bool readSections(DxfPairStream &stream);
    void readHeaderSection(DxfPairStream &stream);
    void skipSection(DxfPairStream &stream);
    bool skipToNextEntity(DxfPairStream &stream);
    bool skipToSeqEnd(DxfPairStream &stream);
    void readTablesSection(DxfPairStream &stream);
    bool readLayerTable(DxfPairStream &stream);
    void readEntitiesSection(DxfPairStream &stream);
    void nameLayers();

    bool readLine(DxfPairStream &stream);
    bool readLineBody(DxfPairStream &stream, const QString &layer);
    bool readOldLine(DxfPairStream &stream, const QString &layer, double startX);
    bool readPolyline(DxfPairStream &stream);
    void read2dPolyline(DxfPairStream &stream, const QString &layer);
    void read3dPolyline(DxfPairStream &stream, const QString &layer);
    void readChainPolyline(DxfPairStream &stream, const QString &layer, bool objectCoordinates);
    void readPolyFaceMesh(DxfPairStream &stream, const QString &layer);
    void readOldPolyline(DxfPairStream &stream, const QString &layer);
    bool readVertex(DxfPairStream &stream, QVector<int> &nodeMap);
    bool readOcsVertex(DxfPairStream &stream, QVector<int> &nodeMap, const OcsMatrix &axes);
    bool readVertexBody(DxfPairStream &stream, QVector<int> &nodeMap, const OcsMatrix *axes);
    RecordEnd readFaceRecord(DxfPairStream &stream, int propertyNumber,
                             const QVector<int> &nodeMap, int offset);
    bool read3dFace(DxfPairStream &stream);
    bool readText(DxfPairStream &stream, bool mtext);

    QString layerName(const DxfPairStream &stream);
    int addNode(QVector<int> &nodeMap, const Point3D &point);
    void addElement(int typeCode, int propertyNumber, const int *nodeNumbers);
    void addChain(unsigned int first, bool closed, int propertyNumber);
    // One element of the layer with a new node at each corner.
    void addCornerElement(const QString &layer, int typeCode, int propertyNumber,
                          const double (*corners)[3], int cornerCount);
    void logLayerRead(const char *entity, const QString &layer, int propertyNumber) const;
    void storeNodeOffset(const QString &layerName);

    void finishRead();

    bool m_registerModel;
    bool m_nothingToShow = false;
    QHash<QString, int> m_layerColors;
    QHash<QString, int> m_layerPropertyNumbers;
    QHash<QString, int> m_layerNodeOffsets;
    QHash<QString, QVector<int>> m_layerNodeMaps;
    // The last layer name decoded, with its bytes: entities of one layer come in runs.
    QByteArray m_layerBytes;
    QString m_layerName;
};

#endif // DXFINTERFACE_H
