#ifndef DIVIDINGLINE_H
#define DIVIDINGLINE_H

#include "boundingbox.h"
#include "cuttingplane.h"

#include <QList>
#include <QPointF>

#include <memory>
#include <vector>

class ElementGroup;

// The section line of one model: the user's plan polyline as a chain of
// cutting planes, extended beyond the model and closed into a polygon whose
// inside is the first side of the section.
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
    bool contains(double x, double y) const;
    bool isOnLine(double x, double y) const;
    double totalLength() const;
    void setOffset(double distance);
    // One generator per plane for the group; the last plane also gets the
    // first plane's, since the line is a closed polygon.
    void createCrossSectionGenerators(ElementGroup *group);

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
    void appendPlane(double startX, double startY, double endX, double endY);
    bool closeAtSelfCrossing();
    void walkAroundModel(const BoundingBox &grown);

    QList<QPointF> m_points;
    std::vector<std::unique_ptr<CuttingPlane>> m_planes;
    double m_offset = 0.0;
    BoundingBox m_modelBox;
    BoundingBox m_lineBox;
};

#endif // DIVIDINGLINE_H
