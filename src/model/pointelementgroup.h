#ifndef POINTELEMENTGROUP_H
#define POINTELEMENTGROUP_H

#include "elementgroup.h"

// The points of a layer; its index list holds model node indices.
class PointElementGroup : public ElementGroup
{
public:
    PointElementGroup(AnalysisModel *model, int propertyNumber);
    ~PointElementGroup() override;

    int dimension() const override { return 0; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }

    // Lists the element's nodes themselves.
    void addElement(int elementIndex, int typeCode, const int *nodeIndices) override;

private:
    QColor m_color{0, 0, 255};
};

using ElementGroup0D = PointElementGroup;

#endif // POINTELEMENTGROUP_H
