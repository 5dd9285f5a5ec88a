#ifndef ELEMENTGROUP1D_H
#define ELEMENTGROUP1D_H

#include "elementgroup.h"

// The line elements of a layer (and its point elements of class 1).
class ElementGroup1D : public ElementGroup
{
public:
    ElementGroup1D(AnalysisModel *model, int propertyNumber);
    ~ElementGroup1D() override;

    int dimension() const override { return 1; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }

private:
    QColor m_color{0, 0, 0};
};

#endif // ELEMENTGROUP1D_H
