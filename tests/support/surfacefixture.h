#ifndef SURFACEFIXTURE_H
#define SURFACEFIXTURE_H

#include "analysismodel.h"
#include "elementgroup2d.h"
#include "elementlayer.h"

#include <QList>
#include <QPair>
#include <QVector>

#include <memory>

using Points = QVector<Point3D>;
using Element = QVector<int>; // type code, then node numbers

// Nodes 1 to 4 the bottom of the cube from (0, 0, 0) to (1, 1, 1), counter-clockwise
// seen from above, 5 to 8 the top.
const Points UnitCube = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                         {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

// A model of the given nodes (numbered 1, 2, ...) and elements (numbered
// 1, 2, ...), all in layer 1, with its surface group built.
struct SurfaceFixture
{
    SurfaceFixture(const Points &points, const QVector<Element> &elements)
        : model(std::make_unique<AnalysisModel>(QStringLiteral("s.inp"), 5, QString()))
    {
        for (int i = 0; i < points.size(); ++i)
            model->addNode(i + 1, points[i].x, points[i].y, points[i].z);
        for (int e = 0; e < elements.size(); ++e)
            model->addElement(e + 1, elements[e][0], 1, elements[e].constData() + 1);
        group = static_cast<ElementGroup2D *>(model->elementLayer(1)->group(2));
        group->finalize();
    }

    QList<QPair<int, int>> featureEdges() const
    {
        QList<QPair<int, int>> edges;
        for (unsigned int i = 0; i + 1 < group->featureEdgeNodeCount(); i += 2)
            edges << qMakePair(group->featureEdgeNodes()[i], group->featureEdgeNodes()[i + 1]);
        return edges;
    }

    std::unique_ptr<AnalysisModel> model;
    ElementGroup2D *group = nullptr;
};

// A cube of cells x cells x cells hexahedra from the origin, size on each
// side: its surface is a grid of cells x cells quadrilaterals on each face.
inline SurfaceFixture hexahedronBlock(int cells, double size)
{
    Points points;
    const double step = size / cells;
    for (int k = 0; k <= cells; ++k) {
        for (int j = 0; j <= cells; ++j) {
            for (int i = 0; i <= cells; ++i)
                points << Point3D(i * step, j * step, k * step);
        }
    }
    const auto n = [cells](int i, int j, int k) { return (k * (cells + 1) + j) * (cells + 1) + i + 1; };
    QVector<Element> hexahedra;
    for (int k = 0; k < cells; ++k) {
        for (int j = 0; j < cells; ++j) {
            for (int i = 0; i < cells; ++i) {
                hexahedra << Element{308, n(i, j, k), n(i + 1, j, k), n(i + 1, j + 1, k), n(i, j + 1, k),
                                     n(i, j, k + 1), n(i + 1, j, k + 1), n(i + 1, j + 1, k + 1),
                                     n(i, j + 1, k + 1)};
            }
        }
    }
    return SurfaceFixture(points, hexahedra);
}

#endif // SURFACEFIXTURE_H
