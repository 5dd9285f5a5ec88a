#ifndef ELEMENTGROUP2D_H
#define ELEMENTGROUP2D_H

#include "elementgroup.h"

class TextureRecord;

// The triangles, quadrilaterals and solids of a layer.
class ElementGroup2D : public ElementGroup
{
public:
    ElementGroup2D(AnalysisModel *model, int propertyNumber);
    ~ElementGroup2D() override;

    int dimension() const override { return 2; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }

    // Shading, textures, contour tracing and section-node records are not built yet:
    // these keep nothing and find nothing.
    void setShadowMode(int mode, int darkness);
    void setSurfaceTexture(TextureRecord *texture, const int *triangleIndices);
    void traceContours(int propertyNumber, const QList<double> &levels);
    int sectionNodeElement(GraphNode *node) const;
    QList<int> sectionNodeFaces(GraphNode *node) const;

private:
    QColor m_color{255, 0, 0};
};

#endif // ELEMENTGROUP2D_H
