#ifndef ELEMENTGROUP_H
#define ELEMENTGROUP_H

#include "boundingbox.h"
#include "podbuffer.h"
#include "point3d.h"

#include <QColor>
#include <QHash>
#include <QList>

#include <memory>

class AnalysisModel;
class ColorScale;
class CrossSectionGenerator;
class DataSet;
class DividingLine;
class GraphNode;
class QTextStream;

// The elements of one class of a layer, as indices into the model's buffers.
// While the group is divided, vertex index -k in its cut arrays names the
// section node with id k; indices from 0 up name model nodes.
class ElementGroup
{
public:
    // Type code = element class x 100 + node count.
    enum ElementType {
        Point = 1,
        LinePoint = 101,
        Line = 102,
        Triangle = 203,
        Quadrilateral = 204,
        Tetrahedron = 304,
        Pyramid = 305,
        Prism = 306,
        Hexahedron = 308
    };
    enum DisplayMode { NoSectionDisplay = 0, OffsetDisplay = 1, OneSideDisplay = 2 };
    static constexpr double NoHeight = -999999.0;
    static constexpr unsigned int FirstCapacity = 10000;

    static int elementClass(int typeCode) { return typeCode / 100; }
    static int nodeCount(int typeCode) { return typeCode % 100; }

    ElementGroup(AnalysisModel *model, int propertyNumber);
    virtual ~ElementGroup();

    ElementGroup(const ElementGroup &) = delete;
    ElementGroup &operator=(const ElementGroup &) = delete;

    virtual int dimension() const = 0;
    // Copies the whole list; the capacity becomes the count.
    virtual void setElements(const int *indices, unsigned int count);
    virtual QColor color() const = 0;
    virtual void setColor(const QColor &color) = 0;
    virtual float width() const { return m_width; }
    virtual void setWidth(float width) { m_width = width; }

    // Only surfaces draw selections and feature edges; the base draws nothing.
    virtual void drawSelected(DataSet *source, const QColor &color);
    virtual void drawByValue(DataSet *source, ColorScale *scale) = 0;
    virtual void draw() = 0;
    virtual void drawSelectedDivided(DataSet *source, const QColor &color, bool cut, bool fill);
    virtual void drawByValueDivided(DataSet *source, ColorScale *scale, bool cut, bool fill) = 0;
    virtual void drawDivided(bool cut, bool fill) = 0;
    virtual void drawFeatureEdges();
    virtual void divide(DividingLine *line) = 0;
    virtual void resetDivide() = 0;
    // The caller owns the generator; null for groups that are not cut.
    virtual CrossSectionGenerator *createCrossSectionGenerator() = 0;
    virtual QList<Point3D> anchorPoints() const = 0;
    virtual void copyToModel(AnalysisModel *target, int side, QHash<int, int> *nodeMap,
                             int *nextNodeNumber, int ignored) = 0;
    virtual void outputDxf(QTextStream &out, const QString &layerName, int *handle,
                           int ownerHandle) = 0;
    // The highest surface point under (x, y); NoHeight and found false when none.
    virtual double heightAt(double x, double y, bool *found) const;
    virtual void buildGeometry() = 0;

    // Takes in one element of the model's element buffer at the given position.
    virtual void addElement(int elementIndex, int typeCode, const int *nodeIndices);
    void clearElements();
    void finalize();
    void shiftBoundingBox(const double offset[2]);

    void setDisplayOffset(double dx, double dy, double dz);
    void setDisplaySide(int side);
    unsigned int displayMode() const { return m_displayMode; }
    const Point3D &displayOffset() const { return m_displayOffset; }
    int displaySide() const { return m_displaySide; }
    int renderingMode() const { return m_renderingMode; }
    void setRenderingMode(int mode) { m_renderingMode = mode; }

    AnalysisModel *model() const { return m_model; }
    int propertyNumber() const { return m_propertyNumber; }
    BoundingBox boundingBox() const { return m_boundingBox; }
    unsigned int elementCount() const { return m_elementCount; }
    unsigned int elementCapacity() const { return m_elementCapacity; }
    const int *elementIndices() const { return m_elementIndices.get(); }

    QList<GraphNode *> &sectionNodes() { return m_sectionNodes; }
    const QList<GraphNode *> &sectionNodes() const { return m_sectionNodes; }
    // A new section node at p with the next id, appended to the list.
    GraphNode *addSectionNode(const Point3D &p);
    // The section node named by vertex index -k; null for any other index.
    GraphNode *sectionNode(int vertexIndex) const;
    // A model node's or a section node's position; the origin for an unknown index.
    Point3D vertexPosition(int vertexIndex) const;

protected:
    void appendIndex(int index);
    void extendByNode(int nodeIndex);
    void extendByElement(int elementIndex);

    AnalysisModel *m_model;
    BoundingBox m_boundingBox;
    int m_propertyNumber;
    int m_renderingMode = 0;
    unsigned int m_elementCount = 0;
    unsigned int m_elementCapacity = 0;
    PodBuffer<int> m_elementIndices;
    float m_width = 1.0f;
    unsigned int m_displayMode = NoSectionDisplay;
    Point3D m_displayOffset{0.0, 0.0, 100.0};
    int m_displaySide = 1;
    QList<GraphNode *> m_sectionNodes;
};

#endif // ELEMENTGROUP_H
