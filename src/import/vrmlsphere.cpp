/*
 * Makes a sphere mesh from the radius field (default 1; an empty value token leaves it unchanged).
 * Points lie on latitude rows with a single point at each pole, 762 in all, while texture
 * coordinates use the full grid of positions. For each triangle corner, the add lambda writes its
 * point through pointOf and its texture position through positionOf, so seam and pole corners
 * share a point yet keep distinct texture coordinates. The arrays then go to addTriangleMesh.
 */
#include "vrmlsphere.h"

#include "vrmlinterface.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

const int Rows = 20;
const int Columns = 40;

// The point of grid position (row, column): the poles are shared by their
// rows and the last column repeats the first.
int pointOf(int row, int column)
{
    // Row 0 is the top pole, point 0; row 20 is the bottom pole, the last point, 1 + 40·19 = 761.
    if (row == 0)
        return 0;
    if (row == Rows)
        return 1 + Columns * (Rows - 1);
    // column % Columns sends column 40 back to column 0, closing each ring on shared points;
    // positionOf does not wrap, so the seam keeps u=1.
    return 1 + Columns * (row - 1) + column % Columns;
}

int positionOf(int row, int column)
{
    return (Columns + 1) * row + column;
}

} // namespace

VrmlSphere::VrmlSphere(VrmlInterface *reader)
    : VrmlGeometry(reader)
{
}

QString VrmlSphere::nodeTypeName() const
{
    return QStringLiteral("Sphere");
}

bool VrmlSphere::parseField(std::string_view field)
{
    if (field == "radius") {
        const std::string_view token = m_reader->nextToken();
        if (!token.empty())
            m_radius = VrmlInterface::toDouble(token);
    }
    return true;
}

void VrmlSphere::createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                                int elementOffset)
{
    const double r = m_radius;
    std::vector<double> points = {0.0, 0.0, r};
    for (int i = 1; i < Rows; ++i) {
        // p is the latitude: +90° at i=0, 0 at the equator (i=10), down to just above -90° at
        // i=19; the poles are added separately.
        const double p = M_PI / 2.0 - i * M_PI / Rows;
        for (int j = 0; j < Columns; ++j) {
            // Dividing by Rows (20) over 40 columns gives 9° steps and a full turn: j=39 is 351°.
            const double t = j * M_PI / Rows;
            points.insert(points.end(),
                          {r * std::cos(t) * std::cos(p), r * std::sin(t) * std::cos(p),
                           r * std::sin(p)});
        }
    }
    points.insert(points.end(), {0.0, 0.0, -r});

    std::vector<double> texCoords;
    for (int i = 0; i <= Rows; ++i) {
        for (int j = 0; j <= Columns; ++j)
            texCoords.insert(texCoords.end(), {double(j) / Columns, double(Rows - i) / Rows});
    }

    std::vector<int> triangles;
    std::vector<int> texIndices;
    using Position = std::pair<int, int>;
    const auto add = [&](std::initializer_list<Position> corners) {
        for (const Position &corner : corners) {
            triangles.push_back(pointOf(corner.first, corner.second));
            texIndices.push_back(positionOf(corner.first, corner.second));
        }
        triangles.push_back(-1);
        texIndices.push_back(-1);
    };
    for (int i = 0; i < Rows; ++i) {
        for (int j = 0; j < Columns; ++j) {
            const Position a{i, j}, b{i, j + 1}, c{i + 1, j}, d{i + 1, j + 1};
            // Pole rows have degenerate quads. In the top row a and b are both the pole, so only
            // a,c,d is kept; in the bottom row c and d are both the pole, so only a,c,b. That
            // gives 40 + 18·80 + 40 = 1520 triangles.
            if (i == Rows - 1) {
                add({a, c, b});
                continue;
            }
            add({a, c, d});
            if (i > 0)
                add({a, d, b});
        }
    }
    addTriangleMesh(model, shapeNumber, nodeOffset, elementOffset, points, triangles, texCoords,
                    texIndices, false);
}
