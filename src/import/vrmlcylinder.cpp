/*
 * Turns a Cylinder node into a triangle mesh. While the file is read, parseField fills the radius,
 * the height and three part flags. Later, createElements builds whichever parts are still switched
 * on.
 */
#include "vrmlcylinder.h"

#include "vrmlinterface.h"
#include "vrmlmesh.h"

VrmlCylinder::VrmlCylinder(VrmlInterface *reader)
    : VrmlGeometry(reader)
{
}

QString VrmlCylinder::nodeTypeName() const
{
    return QStringLiteral("Cylinder");
}

bool VrmlCylinder::parseField(std::string_view field)
{
    if (field == "radius" || field == "height") {
        const std::string_view token = m_reader->nextToken();
        if (!token.empty())
            (field == "height" ? m_height : m_radius) = VrmlInterface::toDouble(token);
    } else if (field == "side") {
        m_side = m_side && !VrmlInterface::isFalse(m_reader->nextToken());
    } else if (field == "top") {
        m_top = m_top && !VrmlInterface::isFalse(m_reader->nextToken());
    } else if (field == "bottom") {
        m_bottom = m_bottom && !VrmlInterface::isFalse(m_reader->nextToken());
    }
    return true;
}

// The caps share the cone's ring pattern and winding.
void VrmlCylinder::createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                                  int elementOffset)
{
    if (!m_side && !m_top && !m_bottom)
        return;
    const double half = m_height / 2.0;
    VrmlMesh mesh;
    // Parts are added bottom, top, side, so point numbers in the mesh follow that order; texture
    // indices are then taken per point.
    if (m_bottom)
        mesh.addRings(m_radius, -half, -half);
    if (m_top)
        mesh.addRings(m_radius, half, half);
    if (m_side)
        mesh.addTube(m_radius, -half, half);
    addTriangleMesh(model, shapeNumber, nodeOffset, elementOffset, mesh.points, mesh.triangles,
                    mesh.texCoords, {}, true);
}
