/*
 * Turns a VRML Box into a triangle mesh centred at the origin. parseField reads its size, and
 * createElements builds eight corners, twelve triangles and a separate texture square per face,
 * then hands them to the shared geometry code.
 */
#include "vrmlbox.h"

#include "vrmlinterface.h"

VrmlBox::VrmlBox(VrmlInterface *reader)
    : VrmlGeometry(reader)
{
}

QString VrmlBox::nodeTypeName() const
{
    return QStringLiteral("Box");
}

// The size takes the tokens up to the node's "}", brackets or not.
bool VrmlBox::parseField(std::string_view field)
{
    if (field != "size")
        return true;
    int axis = 0;
    for (std::string_view token = m_reader->nextToken(); !token.empty() && token != "}";
         token = m_reader->nextToken()) {
        // Numbers past the third are dropped; missing ones keep the earlier size.
        if (axis < 3)
            m_size[axis++] = VrmlInterface::toDouble(token);
    }
    // Returns false once the loop has consumed the node's closing brace; any field other than size
    // returns true.
    return false;
}

void VrmlBox::createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                             int elementOffset)
{
    const double hx = m_size[0] / 2.0;
    const double hy = m_size[1] / 2.0;
    const double hz = m_size[2] / 2.0;
    // Corners 0 to 3 lie at -hz and corners 4 to 7 at +hz; a size of (2, 4, 6) puts corner 6 at
    // (1, 2, 3).
    std::vector<double> points = {-hx, -hy, -hz, hx, -hy, -hz, hx, hy, -hz, -hx, hy, -hz,
                                  -hx, -hy, hz,  hx, -hy, hz,  hx, hy, hz,  -hx, hy, hz};
    // Two triangles per face, each ended by -1.
    std::vector<int> triangles = {0, 3, 1, -1, 1, 3, 2, -1, 4, 0, 5, -1, 5, 0, 1, -1,
                                  5, 1, 6, -1, 6, 1, 2, -1, 6, 2, 7, -1, 7, 2, 3, -1,
                                  7, 3, 4, -1, 4, 3, 0, -1, 7, 4, 6, -1, 6, 4, 5, -1};
    std::vector<double> texCoords;
    std::vector<int> texIndices;
    for (int face = 0; face < 6; ++face) {
        texCoords.insert(texCoords.end(), {0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 1, 0});
        const int first = 6 * face;
        // Each face has its own six texture points; face 2, for example, uses points 12 to 17.
        texIndices.insert(texIndices.end(),
                          {first, first + 1, first + 2, -1, first + 3, first + 4, first + 5, -1});
    }
    addTriangleMesh(model, shapeNumber, nodeOffset, elementOffset, points, triangles, texCoords,
                    texIndices, false);
}
