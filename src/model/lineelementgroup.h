#ifndef LINEELEMENTGROUP_H
#define LINEELEMENTGROUP_H

#include "elementgroup.h"

// The line elements of a layer (and its point elements of class 1).
class LineElementGroup : public ElementGroup
{
public:
    LineElementGroup(AnalysisModel *model, int propertyNumber);
    ~LineElementGroup() override;

    int dimension() const override { return 1; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }

private:
    QColor m_color{0, 0, 0};
};

using ElementGroup1D = LineElementGroup;

#endif // LINEELEMENTGROUP_H
