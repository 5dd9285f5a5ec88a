#ifndef ELEMENTGROUP2D_H
#define ELEMENTGROUP2D_H

#include "elementgroup.h"

// The triangles, quadrilaterals and solids of a layer.
class ElementGroup2D : public ElementGroup
{
public:
    ElementGroup2D(AnalysisModel *model, int propertyNumber);
    ~ElementGroup2D() override;

    int dimension() const override { return 2; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }

private:
    QColor m_color{255, 0, 0};
};

#endif // ELEMENTGROUP2D_H
