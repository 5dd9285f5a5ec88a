#ifndef ELEMENTGROUP2D_H
#define ELEMENTGROUP2D_H

#include "elementgroup.h"
#include "plantrianglegrid.h"
#include "sortedintset.h"

#include <array>
#include <memory>
#include <vector>

class TextureRecord;

// The triangles, quadrilaterals and (through their outer faces) solids of a
// layer. buildGeometry turns the element list into triangles with flat and
// smooth normals per corner and the feature edges; drawing reads only those.
class ElementGroup2D : public ElementGroup
{
public:
    enum ShadowMode { NoShadow = 0, LineShadow = 1, LightShadow = 2 };
    // |na . nb| below this makes the edge between two faces sharp (cos 45 degrees).
    static constexpr double SharpEdgeCosine = 0.7071067811865476;

    ElementGroup2D(AnalysisModel *model, int propertyNumber);
    ~ElementGroup2D() override;

    int dimension() const override { return 2; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override;

    void drawSelected(DataSet *source, const QColor &color) override;
    // Kind-6 data sets colour each corner; other kinds pass the value's
    // position on the colour ramp, whose texture the caller has bound.
    void drawByValue(DataSet *source, ColorScale *scale) override;
    void draw() override;
    void drawSelectedDivided(DataSet *source, const QColor &color, bool cut, bool fill) override;
    void drawByValueDivided(DataSet *source, ColorScale *scale, bool cut, bool fill) override;
    void drawDivided(bool cut, bool fill) override;
    void drawFeatureEdges() override;
    void divide(DividingLine *line) override;
    void resetDivide() override;
    CrossSectionGenerator *createCrossSectionGenerator() override;
    // Polyface meshes in file coordinates, cut where DXF's 16-bit counts would overflow.
    void outputDxf(QTextStream &out, const QString &layer, int *handle, int ownerHandle) override;
    QList<Point3D> anchorPoints() const override;
    void copyToModel(AnalysisModel *target, int side, QHash<int, int> *nodeMap,
                     int *nextNodeNumber, int ignored) override;
    // The highest point over (x, y) of any triangle, of either winding.
    double heightAt(double x, double y, bool *found) const override;
    void buildGeometry() override;

    // Mode 1 or 2 bakes the shadow colours at once; mode 0 drops them.
    void setShadowMode(int mode, int darkness);
    unsigned int shadowMode() const { return m_shadowMode; }
    int darkness() const { return m_darkness; }
    // Red, green and blue in 0..1 per corner; empty without shadows.
    const std::vector<double> &shadowColors() const { return m_shadowColors; }
    void computeShadowColors();

    // The model owns the record. The list holds one textured-triangle index
    // per element of the group, in the order of the element list.
    void setSurfaceTexture(TextureRecord *texture, const int *triangleIndices);
    TextureRecord *texture() const { return m_texture; }
    // Per triangle: its textured-triangle index, -1 when it has none.
    const std::vector<int> &textureTriangles() const { return m_textureTriangles; }

    // Adds a line element of the property number wherever a level (ascending)
    // crosses a triangle; the triangles of before any cut are traced.
    void traceContours(int propertyNumber, const QList<double> &levels);
    // The element index of the triangle a section node was cut from; -1 when none.
    int sectionNodeElement(GraphNode *node) const;
    // Face number x 10 of every solid face a section node was cut from.
    QList<int> sectionNodeFaces(GraphNode *node) const;

    // The normals of the triangle corners, read by corner. Each distinct
    // normal is held once in the group, and the corners name it by index.
    class CornerNormals
    {
    public:
        CornerNormals(const std::vector<Point3D> &normals, const int *indices, int cornersPerIndex)
            : m_normals(normals.data()), m_indices(indices), m_cornersPerIndex(cornersPerIndex)
        {
        }
        const Point3D &operator[](size_t corner) const
        {
            return m_normals[m_indices[corner / size_t(m_cornersPerIndex)]];
        }

    private:
        const Point3D *m_normals;
        const int *m_indices;
        int m_cornersPerIndex;
    };

    // The triangle arrays below are the working copies while the group is
    // divided: corner indices from 0 up name model nodes, -k section node k.
    unsigned int cornerCount() const { return unsigned(m_cornerNodes.size()); }
    unsigned int triangleCount() const { return cornerCount() / 3; }
    const int *cornerNodes() const { return m_cornerNodes.data(); }
    // Every corner of a triangle has the normal of the face it comes from.
    CornerNormals flatNormals() const { return {m_normals, m_flatNormals.data(), 3}; }
    CornerNormals smoothNormals() const { return {m_normals, m_smoothNormals.data(), 1}; }
    // The distinct normals the corners name.
    unsigned int normalCount() const { return unsigned(m_normals.size()); }
    const int *triangleElements() const { return m_triangleElements.data(); }
    // Face code x 10, + 1 for the second triangle of a quadrilateral face.
    const int *triangleFaceCodes() const { return m_triangleFaceCodes.data(); }
    // Pairs of node indices, the smaller first.
    unsigned int featureEdgeNodeCount() const { return unsigned(m_featureEdgeNodes.size()); }
    const int *featureEdgeNodes() const { return m_featureEdgeNodes.data(); }
    const SortedIntSet &featureNodes() const { return m_featureNodes; }

    // The triangles as buildGeometry made them, also while divided.
    unsigned int originalCornerCount() const;
    const int *originalCornerNodes() const;
    const int *originalTriangleElements() const;

    // Cut state, written by the section generator while divide runs.
    enum TriangleState { Removed = 0, FirstSide = 1, SecondSide = -1, Undecided = 2 };
    bool isDivided() const { return m_divided; }
    unsigned int workingCapacity() const { return m_workingCapacity; }
    const std::vector<int> &triangleStates() const { return m_triangleStates; }
    void setTriangleState(unsigned int triangle, int state);
    // A piece of the source triangle, with the source's element, face code and
    // normals; -1 as the textured triangle when the group has no texture.
    void addCutTriangle(const int corners[3], int state, unsigned int source, int textureTriangle);
    void addSectionLine(int id1, int id2);
    void addSectionTriangle(const int ids[3], const Point3D &normal, int element);
    // The first element recorded for a node stays; every face value is kept.
    void recordSectionNode(GraphNode *node, int element, int faceValue);
    // The mesh edge from - to (vertex indices) a section node was cut from, so that it
    // takes the node values along that edge; a model node it stands on is the edge
    // from that node to itself. The first edge recorded for a node stays.
    void recordSectionNodeEdge(GraphNode *node, int from, int to);
    unsigned int sectionCornerCount() const { return unsigned(m_sectionCornerIds.size()); }
    const int *sectionCornerIds() const { return m_sectionCornerIds.data(); }
    const Point3D *sectionNormals() const { return m_sectionNormals.data(); }
    const int *sectionTriangleElements() const { return m_sectionTriangleElements.data(); }
    unsigned int sectionLineIdCount() const { return unsigned(m_sectionLineIds.size()); }
    const int *sectionLineIds() const { return m_sectionLineIds.data(); }

private:
    struct BuildTables;
    struct SectionNodeEdge
    {
        int from;
        int to;
        // Where the node lies from from (0) to to (1).
        double fraction;
    };
    struct PlanGridKey
    {
        quint64 nodeGeneration;
        unsigned int nodeCount;
        unsigned int modelElementCount;
        unsigned int groupElementCount;
        bool operator==(const PlanGridKey &o) const
        {
            return nodeGeneration == o.nodeGeneration && nodeCount == o.nodeCount
                && modelElementCount == o.modelElementCount
                && groupElementCount == o.groupElementCount;
        }
    };

    std::vector<PlanTriangleGrid::Triangle> planTriangles() const;
    const PlanTriangleGrid &planGrid() const;

    void clearGeometry();
    void writePolyfaceMesh(QTextStream &out, const QString &layerName, int *handle,
                           int ownerHandle, const std::vector<int> &vertexNodes,
                           const std::vector<std::array<int, 4>> &faces) const;
    void enterElementFaces(int elementIndex);
    // Takes the group's local node numbers and works only while the geometry
    // is built. node4 is -1 for a triangle; false when the face is dropped or
    // merged into an earlier one.
    bool addFace(int elementIndex, int faceCode, int node1, int node2, int node3, int node4,
                 bool allowDuplicate);
    void numberCountedFaces();
    void computeFaceNormals();
    void markSides();
    void computeNodeNormals();
    void appendFaceTriangles();
    void collectFeatureEdges();
    void remapTextureTriangles();

    bool hasTriangles() const { return !m_cornerNodes.empty(); }
    void applyPolygonOffset(int unitsPerProperty) const;
    void drawTexturedTriangles(const Point3D &shift, bool divided, bool cut) const;
    void emitCorner(unsigned int corner, const Point3D &shift) const;
    bool isQuadStart(unsigned int triangle) const;
    template<typename Keep, typename Vertex>
    void emitUnlitFaces(Keep keep, Vertex vertex) const;
    void emitUnlitCorner(unsigned int corner) const;
    void drawElementColours(DataSet *source, ColorScale *scale) const;
    void drawElementTexturePositions(DataSet *source, ColorScale *scale) const;
    void drawNodeTexturePositions(DataSet *source, ColorScale *scale) const;
    std::vector<double> nodeValues(DataSet *source) const;
    std::vector<double> sectionNodeValues(const std::vector<double> &nodeValues) const;
    void drawElementValuesDivided(DataSet *source, ColorScale *scale, const Point3D &shift,
                                  bool cut, bool fill) const;
    void drawNodeValuesDivided(DataSet *source, ColorScale *scale, const Point3D &shift,
                               bool cut, bool fill) const;
    template<typename Keep, typename Corner>
    void drawValuedSectionFaces(const Point3D &shift, bool cut, bool fill, Keep keep,
                                Corner corner) const;
    bool isTriangleShown(unsigned int triangle, bool cut, int *side) const;
    Point3D dividedShift(bool cut) const;
    template<typename Keep>
    void emitShownTriangles(const Point3D &shift, bool cut, Keep keep) const;
    template<typename Keep, typename Corner>
    void emitShownTriangles(const Point3D &shift, bool cut, Keep keep, Corner corner) const;
    void sendFlatColour(float alpha) const;
    void drawSectionFaces(const Point3D &shift, bool cut, bool fill) const;
    void drawSectionSliceAndLines(bool cut) const;
    void drawSectionLines() const;
    Point3D sectionNodePosition(int id) const;
    void classifyTriangles(const DividingLine &line);
    const Point3D &cornerNormal(unsigned int corner) const;
    int elementNumber(int elementIndex) const;
    int nodeNumber(int nodeIndex) const;

    // Working tables; they exist only while buildGeometry runs.
    std::unique_ptr<BuildTables> m_build;

    std::vector<int> m_cornerNodes;
    // Normals held once; a flat-normal index per triangle, a smooth one per corner.
    std::vector<Point3D> m_normals;
    std::vector<int> m_flatNormals;
    std::vector<int> m_smoothNormals;
    std::vector<int> m_triangleElements;
    std::vector<int> m_triangleFaceCodes;
    std::vector<int> m_featureEdgeNodes;
    SortedIntSet m_featureNodes;

    bool m_divided = false;
    unsigned int m_workingCapacity = 0;
    std::vector<int> m_triangleStates;
    std::vector<int> m_savedCornerNodes;
    std::vector<int> m_savedFlatNormals;
    std::vector<int> m_savedSmoothNormals;
    std::vector<int> m_savedTriangleElements;
    std::vector<int> m_savedTriangleFaceCodes;
    std::vector<int> m_sectionCornerIds;
    std::vector<Point3D> m_sectionNormals;
    std::vector<int> m_sectionTriangleElements;
    unsigned int m_sectionCornerCapacity = 0;
    std::vector<int> m_sectionLineIds;
    unsigned int m_sectionLineCapacity = 0;
    QHash<GraphNode *, int> m_sectionNodeElements;
    QMultiHash<GraphNode *, int> m_sectionNodeFaces;
    QHash<GraphNode *, SectionNodeEdge> m_sectionNodeEdges;

    unsigned int m_shadowMode = NoShadow;
    int m_darkness = 0;
    std::vector<double> m_shadowColors;

    QColor m_color{255, 0, 0, 255};

    mutable std::unique_ptr<PlanTriangleGrid> m_planGrid;
    mutable PlanGridKey m_planGridKey{};

    TextureRecord *m_texture = nullptr;
    std::vector<int> m_elementTextureTriangles;
    std::vector<int> m_textureTriangles;
    bool m_hasSavedTextureTriangles = false;
    std::vector<int> m_savedTextureTriangles;
};

#endif // ELEMENTGROUP2D_H
