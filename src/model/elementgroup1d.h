#ifndef ELEMENTGROUP1D_H
#define ELEMENTGROUP1D_H

#include "elementgroup.h"

#include <memory>
#include <vector>

// The line elements of a layer (and its point elements of class 1). Drawing and
// cutting work on the unique segments of the 102 elements: pairs of node
// references, where -k names the k-th section node of the group.
class ElementGroup1D : public ElementGroup
{
public:
    // Class of a segment slot while the group is divided.
    enum SegmentClass { Replaced = 0, Inside = 1, Outside = -1, Unclassified = 2 };

    ElementGroup1D(AnalysisModel *model, int propertyNumber);
    ~ElementGroup1D() override;

    int dimension() const override { return 1; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }

    void draw() override;
    // Lines are never coloured by value.
    void drawByValue(DataSet *, ColorScale *) override {}
    void drawByValueDivided(DataSet *, ColorScale *, bool, bool) override {}
    void drawDivided(bool cut, bool fill) override;
    void divide(DividingLine *line) override;
    void resetDivide() override;
    CrossSectionGenerator *createCrossSectionGenerator() override;
    QList<Point3D> anchorPoints() const override;
    void copyToModel(AnalysisModel *target, int side, QHash<int, int> *copiedNodes,
                     int *nextNodeNumber, int ignored) override;
    void outputDxf(QTextStream &out, const QString &layerName, int *handle,
                   int ownerHandle) override;
    void buildGeometry() override;

    // Unique segments as built; the working list may hold more while divided.
    unsigned int segmentCount() const { return m_segmentCount; }
    unsigned int referenceCount() const { return m_referenceCount; }
    const int *segments() const { return m_segments.get(); }
    unsigned int workingCapacity() const { return m_workingCapacity; }
    // One class per segment slot while divided; null otherwise.
    const int *segmentClasses() const { return m_classes.get(); }

    // Used by the section generator while divided: appends a segment to the
    // working list, doubling its room when fewer than two references are free.
    void appendSegment(int segmentClass, int first, int second);
    void setSegmentClass(unsigned int slot, int segmentClass);

private:
    void addSegment(unsigned int a, unsigned int b);
    bool layerOffsetEnabled() const;
    void drawEnd(int reference, double shift, const Point3D &offset) const;

    unsigned int m_segmentCount = 0;
    // Only while buildGeometry runs: per node, the first of its segments (as
    // first end) and a chain through the rest.
    std::vector<int> m_firstSegmentOf;
    std::vector<int> m_nextSegment;
    unsigned int m_referenceCount = 0;
    std::unique_ptr<int[]> m_segments;
    unsigned int m_workingCapacity = 0;
    std::unique_ptr<int[]> m_classes;
    unsigned int m_savedReferenceCount = 0;
    std::unique_ptr<int[]> m_savedSegments;
    QColor m_color{0, 0, 0};
};

#endif // ELEMENTGROUP1D_H
