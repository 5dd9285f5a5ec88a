/*
 * Reads a PointSet node's Coordinate list and optional Color list. createElements then places the
 * points with the shape's transform, turns them into model nodes, and adds one point-slot entry to
 * the shape's element layer that lists every point by number.
 */
#include "vrmlpointset.h"

#include "analysismodel.h"
#include "elementlayer.h"
#include "vrmlinterface.h"

#include <QDebug>

#include <numeric>

VrmlPointSet::VrmlPointSet(VrmlInterface *reader)
    : VrmlGeometry(reader)
{
}

QString VrmlPointSet::nodeTypeName() const
{
    return QStringLiteral("PointSet");
}

bool VrmlPointSet::parseField(std::string_view field)
{
    // Each list is read only when the node that follows has the expected type; Coordinate values
    // fill m_points as x, y, z triples.
    if (field == "coord") {
        if (nextNodeIs("Coordinate"))
            parseCoordinate(m_points);
    } else if (field == "color") {
        if (nextNodeIs("Color"))
            parseColor(m_colors, "Vertex color size = %d, vertex count = %d");
    }
    // Every field gets true, whether it was known or not.
    return true;
}

// Colours that do not cover every point are not used: the layer colour shows.
void VrmlPointSet::createElements(AnalysisModel *model, int shapeNumber, int nodeOffset, int)
{
    const size_t count = m_points.size() / 3;
    transformPoints(count, m_points.data());
    // Colours need three floats per point: 10 points need at least 30 values, so 29 values give no
    // colours at all rather than colours for the first nine.
    const bool colored = !m_colors.empty() && m_colors.size() >= 3 * count;
    if (count > 0)
        model->setNodes(unsigned(count), m_points.data(), colored ? m_colors.data() : nullptr,
                        true);
    ElementLayer *layer = elementLayer(model, shapeNumber);
    // Indices count up from nodeOffset, one per point: offset 5 with three points gives 5, 6, 7.
    // With no points the layer gets an empty list.
    std::vector<int> indices(count);
    std::iota(indices.begin(), indices.end(), nodeOffset);
    layer->setElements(ElementLayer::PointSlot, indices.data(), unsigned(count));
}
