#ifndef ELEMENTGROUP0D_H
#define ELEMENTGROUP0D_H

#include "elementgroup.h"

// The points of a layer; its index list holds model node indices.
class ElementGroup0D : public ElementGroup
{
public:
    ElementGroup0D(AnalysisModel *model, int propertyNumber);
    ~ElementGroup0D() override;

    int dimension() const override { return 0; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }

    // Lists the element's nodes themselves.
    void addElement(int elementIndex, int typeCode, const int *nodeIndices) override;

private:
    QColor m_color{0, 0, 255};
};

#endif // ELEMENTGROUP0D_H
