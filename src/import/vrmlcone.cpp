/*
 * Turns a Cone node into a triangle mesh. While the file is read, parseField fills the radius, the
 * height and the two part flags. Later, createElements builds the side and bottom rings through
 * VrmlMesh and hands them to addTriangleMesh.
 */
#include "vrmlcone.h"

#include "vrmlinterface.h"
#include "vrmlmesh.h"

VrmlCone::VrmlCone(VrmlInterface *reader)
    : VrmlGeometry(reader)
{
}

QString VrmlCone::nodeTypeName() const
{
    return QStringLiteral("Cone");
}

bool VrmlCone::parseField(std::string_view field)
{
    if (field == "bottomRadius" || field == "height") {
        const std::string_view token = m_reader->nextToken();
        if (!token.empty())
            (field == "height" ? m_height : m_bottomRadius) = VrmlInterface::toDouble(token);
    } else if (field == "side") {
        // The flag is ANDed in, so once a part is switched off, a later repeat of the field cannot
        // switch it back on.
        m_side = m_side && !VrmlInterface::isFalse(m_reader->nextToken());
    } else if (field == "bottom") {
        m_bottom = m_bottom && !VrmlInterface::isFalse(m_reader->nextToken());
    }
    return true;
}

void VrmlCone::createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                              int elementOffset)
{
    if (!m_side && !m_bottom)
        return;
    VrmlMesh mesh;
    if (m_side)
        mesh.addRings(m_bottomRadius, -m_height / 2.0, m_height / 2.0);
    if (m_bottom)
        mesh.addRings(m_bottomRadius, -m_height / 2.0, -m_height / 2.0);
    addTriangleMesh(model, shapeNumber, nodeOffset, elementOffset, mesh.points, mesh.triangles,
                    mesh.texCoords, {}, true);
}
