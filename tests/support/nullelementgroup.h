/*
 * Makes a concrete ElementGroup whose drawing, dividing, copying and DXF overrides do nothing, so
 * the base class can be built and tested. Only the dimension, fixed at construction, and the
 * colour, as last set, hold state.
 */
#ifndef NULLELEMENTGROUP_H
#define NULLELEMENTGROUP_H

#include "elementgroup.h"

#include <QColor>

// A group that draws, cuts and writes nothing, for tests of the base class.
class NullElementGroup : public ElementGroup
{
public:
    NullElementGroup(AnalysisModel *model, int propertyNumber, int dimension)
        : ElementGroup(model, propertyNumber), m_dimension(dimension)
    {
    }

    int dimension() const override { return m_dimension; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }
    void drawByValue(DataSet *, ColorScale *) override {}
    void draw() override {}
    void drawByValueDivided(DataSet *, ColorScale *, bool, bool) override {}
    void drawDivided(bool, bool) override {}
    void divide(DividingLine *) override {}
    void resetDivide() override {}
    // Returns no generator, so a caller gets null instead of an object to cut with.
    CrossSectionGenerator *createCrossSectionGenerator() override { return nullptr; }
    QList<Point3D> anchorPoints() const override { return {}; }
    void copyToModel(AnalysisModel *, int, QHash<int, int> *, int *, int) override {}
    void outputDxf(QTextStream &, const QString &, int *, int) override {}
    void buildGeometry() override {}

private:
    int m_dimension;
    QColor m_color;
};

#endif // NULLELEMENTGROUP_H
