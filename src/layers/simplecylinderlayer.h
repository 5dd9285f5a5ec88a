#ifndef SIMPLECYLINDERLAYER_H
#define SIMPLECYLINDERLAYER_H

#include "simpleglyphlayer.h"

// A cylinder per record along line objects, its radius the size; both discs carry
// the normal of the first end's. Point objects show nothing.
class SimpleCylinderLayer : public SimpleGlyphLayer
{
    Q_OBJECT

public:
    static const int KindCode = 6;

    SimpleCylinderLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);

    // The ends of the selected records' cylinders.
    BoundingBox getSelectedBoundary() const override { return selectedSpanBoundary(); }

    // Both ends square to the chord from second to first.
    void drawCylinder(const Point3D &first, const Point3D &second, double radius,
                      const QColor &color, bool selected);
    // Each end square to the line at its own depth.
    void drawCylinderWithEndFrames(const Point3D &first, const Point3D &second,
                                   const double *firstFrame, const double *secondFrame,
                                   double radius, const QColor &color, bool selected);

protected:
    GlyphMesh unitMesh(int divisions) const override { return GlyphMesh::cylinder(divisions); }
    void drawDepthSpan(const Point3D &first, const Point3D &second, double size,
                       const QColor &color, bool selected) override
    {
        drawCylinder(first, second, size, color, selected);
    }
    void drawSectionSpan(const Point3D &first, const double *firstFrame, const Point3D &second,
                         const double *secondFrame, double size, const QColor &color,
                         bool selected) override
    {
        drawCylinderWithEndFrames(first, second, firstFrame, secondFrame, size, color, selected);
    }
};

#endif // SIMPLECYLINDERLAYER_H
