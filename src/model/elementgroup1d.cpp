/*
 * Builds a layer's line elements into unique node-pair segments, draws them and lets a dividing
 * line cut and classify them. buildGeometry reads the two nodes of each listed line element and
 * keeps each unordered pair once in m_segments, a flat array of two references per segment slot.
 * divide saves that array and works on a copy with room to grow; the line's cross-section
 * generators then append or replace segments through appendSegment and setSegmentClass, and every
 * slot left is classified by its midpoint. resetDivide brings the saved array back and deletes the
 * section nodes. draw, drawDivided, copyToModel and anchorPoints read the current array, while
 * outputDxf writes the element list's lines directly.
 */
#include "elementgroup1d.h"

#include "analysismodel.h"
#include "anchorpointscan.h"
#include "crosssectiongenerator1d.h"
#include "dividingline.h"
#include "dxfoutput.h"
#include "graphnode.h"
#include "layeroffset.h"
#include "unlitdrawing.h"

#include <QDebug>
#include <QTextStream>
#include <QtGui/qopengl.h>

#include <algorithm>


ElementGroup1D::ElementGroup1D(AnalysisModel *model, int propertyNumber)
    : ElementGroup(model, propertyNumber)
{
}

ElementGroup1D::~ElementGroup1D()
{
    // Brings back any saved segments and deletes the section nodes the group owns.
    resetDivide();
}

void ElementGroup1D::buildGeometry()
{
    // An empty group keeps whatever geometry it had before.
    if (m_elementCount == 0)
        return;
    m_segments.reset();
    m_referenceCount = 0;
    m_segmentCount = 0;
    // At most one segment per element; trimmed below.
    m_segments.reset(new int[2 * size_t(m_elementCount)]);
    // The chain heads cover every model node, with -1 meaning that no segment starts at that node
    // yet.
    const unsigned int nodeCount = m_model->nodeCount();
    m_firstSegmentOf.assign(nodeCount, -1);
    m_nextSegment.clear();

    for (unsigned int i = 0; i < m_elementCount; ++i) {
        const int *nodes = lineNodes(i);
        // Elements that are not lines, or whose ends lie outside the model, add no segment.
        if (!nodes || nodes[0] < 0 || nodes[1] < 0 || unsigned(nodes[0]) >= nodeCount
            || unsigned(nodes[1]) >= nodeCount)
            continue;
        addSegment(unsigned(nodes[0]), unsigned(nodes[1]));
    }

    // When no segment survives, the array is freed so that draw sees null. Otherwise it is copied
    // into one of exactly m_referenceCount ints; for example, 100 elements with 40 unique segments
    // shrink from 200 ints to 80.
    if (m_referenceCount == 0) {
        m_segments.reset();
    } else {
        std::unique_ptr<int[]> trimmed(new int[m_referenceCount]);
        std::copy_n(m_segments.get(), m_referenceCount, trimmed.get());
        m_segments = std::move(trimmed);
    }
    // Swapping with empty vectors frees their capacity, since the chains are needed only while the
    // build runs.
    std::vector<int>().swap(m_firstSegmentOf);
    std::vector<int>().swap(m_nextSegment);
}

// Segments are kept with the smaller node first, so a duplicate in either
// direction is found in the list of its first end.
const int *ElementGroup1D::lineNodes(unsigned int i) const
{
    // The list holds model element indices. The element's row in the node table is returned, and
    // callers use its first two entries; the result is null when the index is out of range or the
    // type is not Line.
    const int element = m_elementIndices[i];
    if (element < 0 || unsigned(element) >= m_model->elementCount()
        || m_model->elementTypes()[element] != Line)
        return nullptr;
    return m_model->elementNodes() + AnalysisModel::MaxElementNodes * size_t(element);
}

void ElementGroup1D::addSegment(unsigned int a, unsigned int b)
{
    // Ordering the ends makes (7, 3) and (3, 7) both become (3, 7), so either direction is
    // searched in the chain of node 3.
    if (a > b)
        std::swap(a, b);
    // Walks the segments that start at a; one whose second end is already b is a duplicate, and
    // the new pair is dropped.
    for (int s = m_firstSegmentOf[a]; s >= 0; s = m_nextSegment[size_t(s)]) {
        if (m_segments[2 * size_t(s) + 1] == int(b))
            return;
    }
    // The new segment becomes the head of a's chain and points to the old head. Segment s keeps
    // its ends at 2s and 2s + 1, because each addition takes exactly two references.
    const int number = int(m_segmentCount++);
    m_nextSegment.push_back(m_firstSegmentOf[a]);
    m_firstSegmentOf[a] = number;
    m_segments[m_referenceCount++] = int(a);
    m_segments[m_referenceCount++] = int(b);
}

bool ElementGroup1D::layerOffsetEnabled() const
{
    return isLayerOffsetEnabled(m_model);
}

void ElementGroup1D::drawEnd(int reference, double shift, const Point3D &offset) const
{
    const Point3D p = vertexPosition(reference);
    glVertex3d(p.x + shift * offset.x, p.y + shift * offset.y, p.z + shift * offset.z);
}

void ElementGroup1D::draw()
{
    if (!m_segments || m_referenceCount == 0)
        return;
    // With the layer offset on, the polygon offset units are -2 per layer number; for example,
    // layer 3 gets -6.
    if (layerOffsetEnabled())
        glPolygonOffset(0.0f, -2.0f * float(m_propertyNumber));
    const UnlitDrawing unlit;
    // The current line width is read here and restored at the end, so later drawing keeps its own
    // width.
    GLfloat previousWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &previousWidth);
    glLineWidth(m_width);

    glColor4f(float(m_color.redF()), float(m_color.greenF()), float(m_color.blueF()), 1.0f);
    const double *coordinates = m_model->nodeCoordinates();
    glBegin(GL_LINES);
    for (unsigned int i = 0; i < m_referenceCount; ++i) {
        // Non-negative references index the coordinate array directly; negative ones are resolved
        // through vertexPosition.
        const int reference = m_segments[i];
        // Section nodes appear only while the group is divided.
        if (reference >= 0)
            glVertex3dv(coordinates + 3 * size_t(reference));
        else
            drawEnd(reference, 0.0, Point3D());
    }
    glEnd();

    glLineWidth(previousWidth);
}

void ElementGroup1D::drawDivided(bool cut, bool fill)
{
    Q_UNUSED(cut);
    Q_UNUSED(fill);
    if (!m_segments)
        return;
    // The offset is used only in offset display. In one-side display the slots of the other side
    // are skipped and nothing is shifted.
    const Point3D offset = m_displayMode == OffsetDisplay ? m_displayOffset : Point3D();
    if (layerOffsetEnabled())
        glPolygonOffset(0.0f, -2.0f * float(m_propertyNumber));
    const UnlitDrawing unlit;
    // A cut keeps the lines as wide as they are whole.
    GLfloat previousWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &previousWidth);
    glLineWidth(m_width);

    glColor4f(float(m_color.redF()), float(m_color.greenF()), float(m_color.blueF()), 1.0f);
    if (m_classes) {
        glBegin(GL_LINES);
        for (unsigned int slot = 0; slot < m_referenceCount / 2; ++slot) {
            // Replaced slots and slots still unclassified (class 2 or -2) are not drawn. Any other
            // positive class counts as side 1 and any negative class as side -1.
            const int segmentClass = m_classes[slot];
            if (segmentClass == Replaced || segmentClass == Unclassified
                || segmentClass == -Unclassified)
                continue;
            const int side = segmentClass > 0 ? 1 : -1;
            if (m_displayMode != OffsetDisplay && side != m_displaySide)
                continue;
            // Both ends of a slot move together: by +offset on side 1 and by -offset on side -1.
            drawEnd(m_segments[2 * slot], side, offset);
            drawEnd(m_segments[2 * slot + 1], side, offset);
        }
        glEnd();
    }
    glLineWidth(previousWidth);

    glPointSize(1.5f);
    // Section nodes show as points only in one-side display with side 0.
    if (m_displayMode == OneSideDisplay && m_displaySide == 0) {
        glBegin(GL_POINTS);
        for (const GraphNode *node : qAsConst(m_sectionNodes)) {
            const Point3D &p = node->position();
            glVertex3d(p.x, p.y, p.z);
        }
        glEnd();
    }
}

void ElementGroup1D::divide(DividingLine *line)
{
    resetDivide();
    // The working arrays get room for twice the current references so generators can append, and
    // every class starts Unclassified. For example, 40 references give room for 80 and 40 class
    // slots.
    if (m_referenceCount != 0) {
        m_savedReferenceCount = m_referenceCount;
        m_savedSegments = std::move(m_segments);
        m_workingCapacity = 2 * m_referenceCount;
        m_segments.reset(new int[m_workingCapacity]);
        std::copy_n(m_savedSegments.get(), m_referenceCount, m_segments.get());
        m_classes.reset(new int[m_workingCapacity / 2]);
        std::fill_n(m_classes.get(), m_workingCapacity / 2, int(Unclassified));
    }
    qDebug("Divide ElementGroup No. = %d", m_propertyNumber);
    if (!line)
        return;
    // The generators are created even when there are no segments to classify.
    line->createCrossSectionGenerators(this);

    if (!m_classes)
        return;
    // Slots the generators marked Replaced keep that class. Every other slot, including appended
    // ones, is set to Inside or Outside by whether its midpoint's x and y lie inside the line,
    // which overwrites any class given at append.
    for (unsigned int slot = 0; slot < m_referenceCount / 2; ++slot) {
        if (m_classes[slot] == Replaced)
            continue;
        const Point3D a = vertexPosition(m_segments[2 * slot]);
        const Point3D b = vertexPosition(m_segments[2 * slot + 1]);
        m_classes[slot] =
            line->contains((a.x + b.x) * 0.5, (a.y + b.y) * 0.5) ? Inside : Outside;
    }
}

void ElementGroup1D::resetDivide()
{
    // Segments are saved only by a divide that had segments, so otherwise m_segments is left as it
    // is.
    if (m_savedSegments) {
        m_segments = std::move(m_savedSegments);
        m_referenceCount = m_savedReferenceCount;
    }
    m_classes.reset();
    m_savedSegments.reset();
    m_savedReferenceCount = 0;
    m_workingCapacity = 0;
    // The section nodes are owned by the group and are deleted together with the division.
    qDeleteAll(m_sectionNodes);
    m_sectionNodes.clear();
}

void ElementGroup1D::appendSegment(int segmentClass, int first, int second)
{
    // Appends are ignored unless the group is divided with segments.
    if (!m_classes)
        return;
    // The room doubles, from at least 2, until two more references fit; for example, capacity 6
    // holding 6 references grows to 12. Both arrays are copied, so existing slot numbers keep
    // their meaning.
    if (m_workingCapacity < m_referenceCount + 2) {
        unsigned int capacity = std::max(2u, m_workingCapacity);
        while (capacity < m_referenceCount + 2)
            capacity *= 2;
        std::unique_ptr<int[]> segments(new int[capacity]);
        std::copy_n(m_segments.get(), m_referenceCount, segments.get());
        std::unique_ptr<int[]> classes(new int[capacity / 2]);
        std::copy_n(m_classes.get(), m_referenceCount / 2, classes.get());
        m_segments = std::move(segments);
        m_classes = std::move(classes);
        m_workingCapacity = capacity;
    }
    m_classes[m_referenceCount / 2] = segmentClass;
    m_segments[m_referenceCount++] = first;
    m_segments[m_referenceCount++] = second;
}

void ElementGroup1D::setSegmentClass(unsigned int slot, int segmentClass)
{
    // Slots past the current count, and calls on an undivided group, are ignored.
    if (m_classes && slot < m_referenceCount / 2)
        m_classes[slot] = segmentClass;
}

CrossSectionGenerator *ElementGroup1D::createCrossSectionGenerator()
{
    return new CrossSectionGenerator1D(this);
}

QList<Point3D> ElementGroup1D::anchorPoints() const
{
    AnchorPointScan scan;
    for (unsigned int i = 0; i < m_referenceCount; ++i)
        scan.take(vertexPosition(m_segments[i]));
    return scan.points();
}

void ElementGroup1D::copyToModel(AnalysisModel *target, int side, QHash<int, int> *copiedNodes,
                                 int *nextNodeNumber, int ignored)
{
    Q_UNUSED(ignored);
    // Only a divided group copies anything, because the side of each segment comes from its class.
    if (!target || !copiedNodes || !nextNodeNumber || !m_classes)
        return;
    // New elements are numbered on from the target's current element count.
    int elementNumber = int(target->elementCount()) + 1;
    QHash<int, int> sectionNodeNumbers;
    const auto targetNodeNumber = [&](int reference) {
        const Point3D p = vertexPosition(reference);
        // A section node gets a fresh number from *nextNodeNumber, once per reference within this
        // call. A model node keeps its own number and is added only once across calls, through
        // copiedNodes, which maps the number to its index in the target.
        if (reference < 0) {
            auto found = sectionNodeNumbers.constFind(reference);
            if (found != sectionNodeNumbers.constEnd())
                return found.value();
            const int number = (*nextNodeNumber)++;
            target->addNode(number, p.x, p.y, p.z);
            sectionNodeNumbers.insert(reference, number);
            return number;
        }
        const int number = m_model->nodeNumbers()[reference];
        if (!copiedNodes->contains(number)) {
            target->addNode(number, p.x, p.y, p.z);
            copiedNodes->insert(number, int(target->nodeCount()) - 1);
        }
        return number;
    };

    for (unsigned int slot = 0; slot < m_referenceCount / 2; ++slot) {
        const int segmentClass = m_classes[slot];
        if (segmentClass == Replaced || segmentClass == Unclassified
            || segmentClass == -Unclassified)
            continue;
        // Only segments on the requested side are copied, and the node row is zero past its two
        // ends.
        if ((segmentClass > 0 ? 1 : -1) != side)
            continue;
        int nodes[AnalysisModel::MaxElementNodes] = {};
        nodes[0] = targetNodeNumber(m_segments[2 * slot]);
        nodes[1] = targetNodeNumber(m_segments[2 * slot + 1]);
        target->addElement(elementNumber++, Line, m_propertyNumber, nodes);
    }
}

// One 3-D polyline per line element; point elements of the group are not lines.
void ElementGroup1D::outputDxf(QTextStream &out, const QString &layer, int *handle,
                               int ownerHandle)
{
    if (!handle || !m_elementIndices)
        return;
    // x and y are shifted by the model offset, and z is written as stored.
    const QPointF origin = m_model->modelOffset();
    const QString layerName = DxfOutput::layerName(layer);
    std::vector<Point3D> ends(2);
    for (unsigned int i = 0; i < m_elementCount; ++i) {
        // Walks the element list rather than the segments, so a repeated line is written once per
        // element and segments added by a cut are never written.
        const int *nodes = lineNodes(i);
        if (!nodes)
            continue;
        for (int end = 0; end < 2; ++end) {
            const Point3D p = vertexPosition(nodes[end]);
            ends[size_t(end)].set(p.x + origin.x(), p.y + origin.y(), p.z);
        }
        DxfOutput::write3dPolyline(out, layerName, handle, ownerHandle, ends, false);
    }
}
