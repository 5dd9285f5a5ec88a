/*
 * Turns an IndexedLineSet node into two-node line elements, added to the model one at a time after
 * every index is checked against the set's points. It then colors the shape's layer from the first
 * color read.
 */
#include "vrmlindexedlineset.h"

#include "analysismodel.h"
#include "elementlayer.h"
#include "swexception.h"
#include "vrmlinterface.h"

#include <QCoreApplication>
#include <QDebug>

VrmlIndexedLineSet::VrmlIndexedLineSet(VrmlInterface *reader)
    : VrmlGeometry(reader)
{
}

QString VrmlIndexedLineSet::nodeTypeName() const
{
    return QStringLiteral("IndexedLineSet");
}

bool VrmlIndexedLineSet::parseField(std::string_view field)
{
    if (field == "coord") {
        if (nextNodeIs("Coordinate"))
            parseCoordinate(m_points);
    } else if (field == "color") {
        if (nextNodeIs("Color"))
            parseColor(m_colors, "Color size = %d, vertex count = %d");
    } else if (field == "coordIndex") {
        m_reader->readList([this](std::string_view value) {
            m_coordIndex.push_back(VrmlInterface::toInt(value));
        });
    } else if (field == "colorIndex") {
        // Color indices are read only to consume the list; they are discarded.
        m_reader->readList([](std::string_view) {});
    }
    return true;
}

// An index must name one of the set's own points.
void VrmlIndexedLineSet::createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                                        int elementOffset)
{
    const int count = int(m_points.size() / 3);
    for (int index : m_coordIndex) {
        if (index < -1 || index >= count) {
            qDebug("Illegal line index %d of %d points", index, count);
            throw SwException(QCoreApplication::translate("AnalysisModel", "Element data is invalid."));
        }
    }
    transformPoints(size_t(count), m_points.data());
    if (count > 0)
        model->setNodes(unsigned(count), m_points.data(), nullptr, true);

    int number = elementOffset;
    int previous = -1;
    for (int index : m_coordIndex) {
        // A -1 resets previous, so no line joins the end of one polyline to the start of the next.
        if (index != -1 && previous != -1) {
            // Node numbers here are 1-based: with nodeOffset 10, the indices {0,1,2,-1} give lines
            // (11,12) and (12,13).
            const int nodes[2] = {nodeOffset + previous + 1, nodeOffset + index + 1};
            // The pre-increment makes the first element number elementOffset + 1.
            model->addElement(++number, 102, shapeNumber, nodes);
        }
        previous = index;
    }
    ElementLayer *layer = model->elementLayer(shapeNumber);
    // The layer may not exist; only the first RGB triple is used, with alpha 1.
    if (layer && m_colors.size() >= 3) {
        const float rgba[4] = {m_colors[0], m_colors[1], m_colors[2], 1.0f};
        layer->setColorRgba(rgba);
    }
}
