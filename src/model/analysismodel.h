#ifndef ANALYSISMODEL_H
#define ANALYSISMODEL_H

#include "analysisitem.h"
#include "numbertable.h"
#include "podbuffer.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class ContourLineLayer;
class DataSet;
class DividingLine;
class ElementLayer;
class Marker;
class ModelInfoFile;
class QImage;
class QOpenGLContext;
class SourceInterface;
class TextureRecord;
class VisualizationLayer;

// One loaded data item: node and element buffers shared by its element layers.
class AnalysisModel : public AnalysisItem
{
    Q_OBJECT

public:
    static const unsigned int FirstBufferSize = 1000000;
    static const int MaxElementNodes = 8;

    AnalysisModel(const QString &filePath, int modelType, const QString &projectPath);
    ~AnalysisModel() override;

    QString fileName() const override { return m_fileName; }
    // The name the user sees; the file name until an importer names the model.
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    void createDisplayList(GLWidget *view) override;
    // Display lists compiled so far: each one walks every layer of the model.
    int listCompileCount() const { return m_listCompileCount; }
    void draw(GLWidget *view) override;
    BoundingBox boundingBox() const override;
    BoundingBox computeBoundingBox() const override;
    AnalysisModel *model() override { return this; }
    void setRenderingMode(int mode) override;

    QString projectPath() const { return m_projectPath; }
    QString filePath() const { return m_filePath; }
    bool isInProject() const { return m_inProject; }
    bool isFromEmbeddedProject() const { return m_fromEmbeddedProject; }
    void setFromEmbeddedProject(bool embedded) { m_fromEmbeddedProject = embedded; }
    int modelType() const { return m_modelType; }
    bool isSectionExportEnabled() const { return m_sectionExport; }
    void setSectionExportEnabled(bool enabled) { m_sectionExport = enabled; }
    bool updatesEnabled() const { return m_updatesEnabled; }
    void setUpdatesEnabled(bool enabled) { m_updatesEnabled = enabled; }
    ModelInfoFile *modelInfoFile() const { return m_modelInfoFile.get(); }
    // Takes over the settings file, shows or hides the layers as it says, then converts
    // the nodes when it asks for it. Conversion settings it refuses throw SwException
    // with the file kept, the layers set and the nodes unconverted.
    void setModelInfoFile(ModelInfoFile *file);
    // Converts every node from the data coordinate system to the display one
    // when the settings file asks for it; throws SwException on bad settings.
    void setCoordinateConversion();
    // The file path with the suffix of its file name replaced by "ini".
    QString iniFilePath() const;
    // The absolute folder that relative links are looked for in on disk: the project
    // file's for a model read from a project, else the model file's.
    QString linkFolder() const;
    // True when a layer of the group or of one of its sub-groups is visible.
    bool isLayerGroupVisible(int groupId) const;

    void setOffsetEnabled(bool on);
    bool isOffsetEnabled() const { return m_offsetEnabled; }
    void setOffset(double x, double y);
    // The offset when enabled and set, else (0, 0).
    QPointF modelOffset() const;
    // Moves the model by its offset and finalizes every layer, contour lines last,
    // traced first. A contour layer that cannot be traced stays empty; the reasons
    // are returned.
    QStringList finalizeModel();

    void setShadowMode(int mode, int darkness);
    int shadowMode() const { return m_shadowMode; }
    int shadowDarkness(int mode) const;
    void drawLayerOutlines();

    // Node buffer
    void reserveNodes(unsigned int n, bool withColors);
    void addNode(int number, double x, double y, double z);
    // Copies n points (x, y, z) and optional colours (r, g, b); new nodes are numbered position + 1.
    void setNodes(unsigned int n, const double *points, const float *colors, bool append);
    void saveOriginalNodes();
    void restoreOriginalNodes();
    // Counts the changes of node coordinates in place, so caches of node
    // positions know when they are stale; call it after writing coordinates.
    void nodesMoved() { ++m_nodeGeneration; }
    quint64 nodeGeneration() const { return m_nodeGeneration; }

    unsigned int nodeCount() const { return m_nodeCount; }
    unsigned int nodeCapacity() const { return m_nodeCapacity; }
    const int *nodeNumbers() const { return m_nodeNumbers.get(); }
    double *nodeCoordinates() { return m_nodeCoordinates.get(); }
    const double *nodeCoordinates() const { return m_nodeCoordinates.get(); }
    float *nodeColors() { return m_nodeColors.get(); }
    const float *nodeColors() const { return m_nodeColors.get(); }
    const double *originalNodes() const { return m_originalNodes.get(); }
    unsigned int originalNodeCount() const { return m_originalNodeCount; }
    const NumberTable &nodeTable() const { return m_nodeTable; }
    // The position of the node of that number; -1 when there is none.
    int nodeIndex(int number) const { return m_nodeTable.value(number, -1); }

    // Element buffer
    void reserveElements(unsigned int n);
    // Throws SwException for an unknown node number or type code.
    void addElement(int number, int typeCode, int propertyNumber, const int *nodeNumbers);
    // Triangles and quadrilaterals from four node positions each (-1 as the fourth: triangle).
    void setElements(unsigned int n, const int *faces, bool append);

    unsigned int elementCount() const { return m_elementCount; }
    unsigned int elementCapacity() const { return m_elementCapacity; }
    const int *elementNumbers() const { return m_elementNumbers.get(); }
    const int *elementTypes() const { return m_elementTypes.get(); }
    // Eight node positions per element.
    const int *elementNodes() const { return m_elementNodes.get(); }
    const NumberTable &elementTable() const { return m_elementTable; }
    // The position of the element of that number; -1 when there is none.
    int elementIndex(int number) const { return m_elementTable.value(number, -1); }

    // Layers
    ElementLayer *createElementLayer(int propertyNumber, const QString &name, const float *rgba);
    void addText(int propertyNumber, int nodeNumber, const QString &text);
    ElementLayer *elementLayer(int propertyNumber) const { return m_layers.value(propertyNumber); }
    QList<int> elementLayers() const;
    QStringList layerNames() const;
    ElementLayer *findLayer(const QString &name) const;
    int maxPropertyNumber() const;
    void deleteLayer(ElementLayer *layer);
    const QHash<int, ElementLayer *> &layerTable() const { return m_layers; }
    QColor defaultColor(int i) const;
    // A visible UCD layer replaces the plain layers on screen.
    bool hasVisibleUcdLayer() const;
    // A contour-line layer with lines is shown.
    bool hasVisibleContourLines() const;
    bool hasSurfaceLayer() const;
    bool hasContourLineLayer() const;
    bool hasVisualizationLayer() const;

    // A new styled layer of the kind, numbered above the highest layer; null for a kind
    // without a layer class, or without a data set for a kind that shows one. Throws
    // what the layer's readSettings throws, adding nothing then.
    VisualizationLayer *createVisualizationLayer(DataSet *dataSet, int kind, const QString &name,
                                                 const QStringList &settings, bool notify);
    // Traces the layer's lines; rebuild empties it first, else it is announced.
    // Throws SwException for too many levels, leaving the layer empty.
    void buildContourLines(ContourLineLayer *layer, bool rebuild);
    // Why contour lines of that span cannot be traced over the model's heights;
    // empty when they can.
    QString contourRefusal(int span) const;
    // The file the visualization settings are saved to; empty when nothing is saved.
    QString visualizationSettingsPath() const;
    // Writes the visualization settings through the importer of the model's type;
    // false (and the reason logged) when the writer failed.
    bool saveVisualizationSettings();
    // Writes a point cloud's nodes as rows "x,y,z,r,g,b"; other models write nothing.
    void exportLayerData(const QString &path);

    // Cut state: the model's switches combine with each layer's own flags.
    bool isDivided() const { return m_divided; }
    int sectionDisplayMode() const { return m_sectionDisplayMode; }
    const Point3D &displayOffset() const { return m_displayOffset; }
    int displaySide() const { return m_displaySide; }
    // Cuts every layer along the plan polyline; rotate first turns the model so
    // that a vertical section of the turned model is a level one of the model.
    // The line is closed round sceneBox, or round the model's own box when that
    // is empty. Throws SwException for a line that cannot cut, leaving the model
    // as it was.
    void divide(const QList<QPointF> &points, bool rotate, double offset,
                const BoundingBox &sceneBox = BoundingBox());
    // The box that holds every model of the list as a cut, rotating or not,
    // sees it: cut round it, one line gives each region of the plan one side
    // in all of them.
    static BoundingBox sectionBox(const QList<AnalysisModel *> &models, bool rotate);
    void resetDivide();
    // Moves the section line sideways from where it was entered and cuts again.
    void moveCuttingPlane(double offset);
    void setCutMargins(double dx, double dy, double dz);
    void setDivideStep(int side);
    DividingLine *dividingLine() const { return m_dividingLine.get(); }
    bool isRotated() const { return m_rotated; }
    bool isCutEnabled() const { return m_cutEnabled; }
    bool isFillEnabled() const { return m_fillEnabled; }
    void setCutEnabled(bool on);
    void setFillEnabled(bool on);
    void setCutAll(bool on);
    void setFillAll(bool on);
    void setVisibleAll(bool on);

    // Data sets, markers and textures: the model owns what it is given.
    void addDataSet(DataSet *dataSet);
    int dataSetCount() const { return m_dataSets.size(); }
    DataSet *dataSet(int i) const;
    DataSet *dataSetOfKind(int kind) const;
    void addMarker(Marker *marker);
    int markerCount() const { return m_markers.size(); }
    Marker *marker(int i) const { return m_markers.at(i); }
    TextureRecord *addTexture(int texCoordCount, const double *texCoords, int triangleCount,
                              const int *triangles, const QImage &image);
    const QList<TextureRecord *> &textures() const { return m_textures; }

signals:
    void modelDivided();
    void divideReset();
    void layerAdded(ElementLayer *layer);
    void layerDeleted(ElementLayer *layer);
    void nameUpdated(QString name);
    void cleared(AnalysisModel *);
    void reloaded(AnalysisModel *);
    void operationOpened(QString message, int maxValue);
    void operationProcessed(int processed);
    void operationClosed(QString message, bool showMessageBox, bool abort = false);

public slots:
    void updateGL() override;

protected:
    // Takes the layer into the table; its changes drop the display list.
    void enterLayer(ElementLayer *layer);

private:
    void growNodes(unsigned int capacity);
    void growElements(unsigned int capacity);
    ElementLayer *plainLayer(int propertyNumber);
    void shiftByOffset();
    QList<ElementLayer *> layersInNumberOrder() const;
    bool listContextCurrent() const;
    void deleteStaleDisplayLists();
    void turnNodes();
    void turnNodesBack();
    BoundingBox boxToCut(bool rotate) const;
    void recomputeBoundingBox();
    std::unique_ptr<VisualizationLayer> newVisualizationLayer(DataSet *dataSet, int kind,
                                                              int propertyNumber);
    std::unique_ptr<SourceInterface> settingsWriter() const;
    // False when the rows would not fit one buffer.
    bool pointCloudRows(QByteArray *rows);

    QString m_projectPath;
    QString m_filePath;
    QString m_fileName;
    QString m_name;
    bool m_inProject;
    bool m_fromEmbeddedProject = false;
    int m_modelType;
    BoundingBox m_boundingBox;
    bool m_offsetEnabled = false;
    bool m_hasOffset = false;
    QPointF m_offset;
    bool m_updatesEnabled = true;

    unsigned int m_nodeCapacity = 0;
    unsigned int m_nodeCount = 0;
    PodBuffer<int> m_nodeNumbers;
    PodBuffer<double> m_nodeCoordinates;
    PodBuffer<double> m_originalNodes;
    unsigned int m_originalNodeCount = 0;
    NumberTable m_nodeTable;
    PodBuffer<float> m_nodeColors;

    unsigned int m_elementCapacity = 0;
    unsigned int m_elementCount = 0;
    PodBuffer<int> m_elementNumbers;
    PodBuffer<int> m_elementTypes;
    PodBuffer<int> m_elementNodes;
    NumberTable m_elementTable;

    QHash<int, ElementLayer *> m_layers;
    int m_maxPropertyNumber = 0;
    QStringList m_defaultColors;
    bool m_sectionExport = false;
    int m_sectionDisplayMode = 0;
    Point3D m_displayOffset{0.0, 0.0, 100.0};
    int m_displaySide = 1;
    bool m_divided = false;
    std::unique_ptr<DividingLine> m_dividingLine;
    bool m_rotated = false;
    quint64 m_nodeGeneration = 0;
    // The nodes turned by the last rotating divide; nodes added later were never turned.
    unsigned int m_turnedNodeCount = 0;
    bool m_cutEnabled = true;
    bool m_fillEnabled = true;
    int m_shadowMode = 0;
    int m_shadowDarkness1 = 10;
    int m_shadowDarkness2 = 30;
    // Lists dropped outside the paint pass, deleted when their context is next current.
    std::vector<unsigned int> m_staleDisplayLists;
    QPointer<QOpenGLContext> m_listContext;
    int m_listCompileCount = 0;
    std::unique_ptr<ModelInfoFile> m_modelInfoFile;
    QList<TextureRecord *> m_textures;
    QList<DataSet *> m_dataSets;
    QList<Marker *> m_markers;
};

#endif // ANALYSISMODEL_H
