/*
 * Declares the two-dimensional element group, whose only state of its own is its display color.
 */
#ifndef SURFACEELEMENTGROUP_H
#define SURFACEELEMENTGROUP_H

#include "elementgroup.h"

// The triangles, quadrilaterals and solids of a layer.
class SurfaceElementGroup : public ElementGroup
{
public:
    SurfaceElementGroup(AnalysisModel *model, int propertyNumber);
    ~SurfaceElementGroup() override;

    // Reports 2 whatever element kinds the group holds.
    int dimension() const override { return 2; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }

private:
    // The color starts as red until setColor changes it.
    QColor m_color{255, 0, 0};
};

using ElementGroup2D = SurfaceElementGroup;

#endif // SURFACEELEMENTGROUP_H
