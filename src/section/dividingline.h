#ifndef DIVIDINGLINE_H
#define DIVIDINGLINE_H

#include "boundingbox.h"
#include "cuttingplane.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

class ElementGroup;
class ElementLayer;
class QTextStream;

// The section line of one model: the user's plan polyline as a chain of
// cutting planes, extended beyond the box it is given and closed into a
// polygon whose inside is the first side of the section. Models cut with one
// line are given one box, that of them all, so that their polygons agree.
class DividingLine
{
public:
    explicit DividingLine(const BoundingBox &modelBox);
    ~DividingLine();
    DividingLine(const DividingLine &) = delete;
    DividingLine &operator=(const DividingLine &) = delete;

    void setPoints(const QList<QPointF> &points);
    void clear();
    bool isValid() const;
    // Inside the closed polygon or on one of its segments.
    bool contains(double x, double y) const;
    bool isOnLine(double x, double y) const;
    double totalLength() const;
    void setOffset(double distance);
    // One generator per plane for the group; the last plane also gets the
    // first plane's, since the line is a closed polygon.
    void createCrossSectionGenerators(ElementGroup *group);

    // DXF entities of the section, unfolded along the line: x the distance from the
    // line's first point, y the elevation, z 0. Rotated, a point is written as
    // (c - z, d + y, x) instead.
    void outputDxf(ElementLayer *layer, const QString &layerName, QTextStream &out, int *handle,
                   int ownerHandle, bool rotated, double c, double d) const;
    void outputDxfPoints(QTextStream &out, const QString &layerName, int *handle,
                         int ownerHandle, ElementGroup *lineGroup, bool rotated, double c,
                         double d) const;
    // A vertical polyline over the section's span at every bend.
    void outputDxfVerticalLines(QTextStream &out, const QString &layerName, int *handle,
                                int ownerHandle) const;

    void extendToBoundary();
    void updateBoundary();
    void orientNormals();

    const QList<QPointF> &points() const { return m_points; }
    int planeCount() const { return int(m_planes.size()); }
    CuttingPlane *plane(int i) const { return m_planes[size_t(i)].get(); }
    double offset() const { return m_offset; }
    const BoundingBox &modelBox() const { return m_modelBox; }
    const BoundingBox &lineBox() const { return m_lineBox; }

private:
    // Unfolded nodes in order along the chain; closed when it ends where it starts.
    using NodeChain = std::vector<int>;

    void outputDxfSections(ElementGroup *surfaceGroup, const QString &layerName,
                           QTextStream &out, int *handle, int ownerHandle, bool rotated,
                           double c, double d) const;
    static void outputDxfPolylines(QTextStream &out, const QString &layerName, int *handle,
                                   int ownerHandle, const NodeChain &chain,
                                   const std::vector<Point3D> &positions, bool closed);
    void appendPlane(double startX, double startY, double endX, double endY);
    bool closeAtSelfCrossing();
    bool closeAround(const BoundingBox &model, bool walk);
    bool passesModelBy() const;
    bool runsThroughModel() const;
    void closeAroundLineAndModel();
    bool modelClosureKeepsSide() const;
    bool encloses(double x, double y) const;
    BoundingBox surroundingsHoldingLine(const BoundingBox &model) const;
    BoundingBox lineAndModelBox() const;
    bool enclosesArea() const;
    void walkAroundModel(const BoundingBox &model, const BoundingBox &grown);
    bool closureCrossesLine(size_t closureStart) const;
    bool clearProlongation(bool atStart, const BoundingBox &model, const BoundingBox &grown,
                           size_t closureStart, std::unique_ptr<CuttingPlane> *prolongation) const;
    void keepClosureOffTheLine(const BoundingBox &model, const BoundingBox &grown,
                               size_t closureStart);

    QList<QPointF> m_points;
    std::vector<std::unique_ptr<CuttingPlane>> m_planes;
    double m_offset = 0.0;
    BoundingBox m_modelBox;
    BoundingBox m_lineBox;
};

#endif // DIVIDINGLINE_H
