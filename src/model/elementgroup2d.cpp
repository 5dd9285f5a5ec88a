#include "elementgroup2d.h"

ElementGroup2D::ElementGroup2D(AnalysisModel *model, int propertyNumber)
    : ElementGroup(model, propertyNumber)
{
}

ElementGroup2D::~ElementGroup2D() = default;

void ElementGroup2D::setShadowMode(int, int) {}

void ElementGroup2D::setSurfaceTexture(TextureRecord *, const int *) {}

void ElementGroup2D::traceContours(int, const QList<double> &) {}

int ElementGroup2D::sectionNodeElement(GraphNode *) const
{
    return -1;
}

QList<int> ElementGroup2D::sectionNodeFaces(GraphNode *) const
{
    return {};
}
