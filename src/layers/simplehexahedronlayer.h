#ifndef SIMPLEHEXAHEDRONLAYER_H
#define SIMPLEHEXAHEDRONLAYER_H

#include "simpleglyphlayer.h"

// A square prism per record along line objects, standing across the line: the size is
// the diameter of the circle through the corners of its cross-section. Point objects
// show nothing.
class SimpleHexaHedronLayer : public SimpleGlyphLayer
{
    Q_OBJECT

public:
    static const int KindCode = 7;

    SimpleHexaHedronLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);

    // The ends of the selected records' prisms.
    BoundingBox getSelectedBoundary() const override { return selectedSpanBoundary(); }

    // Both ends across the chord from the second end to the first.
    void drawPrism(const Point3D &first, const Point3D &second, double size, const QColor &color,
                   bool selected);
    // Each end across the line at its own depth.
    void drawPrismRotated(const Point3D &first, const double *firstFrame, const Point3D &second,
                          const double *secondFrame, double size, const QColor &color,
                          bool selected);

protected:
    GlyphMesh unitMesh(int) const override { return GlyphMesh::prism(); }
    void drawDepthSpan(const Point3D &first, const Point3D &second, double size,
                       const QColor &color, bool selected) override
    {
        drawPrism(first, second, size, color, selected);
    }
    void drawSectionSpan(const Point3D &first, const double *firstFrame, const Point3D &second,
                         const double *secondFrame, double size, const QColor &color,
                         bool selected) override
    {
        drawPrismRotated(first, firstFrame, second, secondFrame, size, color, selected);
    }
};

#endif // SIMPLEHEXAHEDRONLAYER_H
