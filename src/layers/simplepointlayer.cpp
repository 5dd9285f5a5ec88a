/*
 * Draws the records of each visible point layer's table as GL points on that layer's used nodes,
 * record i on node i, under the data set's search filter. A fixed size draws all points in one
 * indexed call from a per-node colour cache that update empties and the next draw rebuilds. A size
 * field instead draws record by record, each point with its own size and colour. In fixed-size
 * drawing, selected records also get yellow wire cubes, and the selection boundary spans their
 * nodes.
 */
#include "simplepointlayer.h"

#include "analysismodel.h"
#include "colorscale.h"
#include "simpledataset.h"
#include "simpleobjdata.h"
#include "simplestepdata.h"
#include "unlitdrawing.h"

#include <QtGui/qopengl.h>

namespace {

// Only a data set of this kind gets per-node colours by value and a selection boundary.
const int PointDataKind = 3;

// The 12 edges of the axis-aligned cube of half-size h around the point.
void cubeEdges(const double *p, double h)
{
    const float x0 = float(p[0] - h), x1 = float(p[0] + h);
    const float y0 = float(p[1] - h), y1 = float(p[1] + h);
    const float z0 = float(p[2] - h), z1 = float(p[2] + h);
    const float corners[8][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                                 {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    // Corners 0 to 3 ring the z0 face and 4 to 7 the z1 face; each pass emits one bottom edge, one
    // top edge and one upright, so four passes give 12 line pairs.
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        glVertex3fv(corners[i]);
        glVertex3fv(corners[next]);
        glVertex3fv(corners[i + 4]);
        glVertex3fv(corners[next + 4]);
        glVertex3fv(corners[i]);
        glVertex3fv(corners[i + 4]);
    }
}

} // namespace

SimplePointLayer::SimplePointLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber)
    : SimpleLayer(model, dataSet, KindCode, propertyNumber)
{
}

bool SimplePointLayer::coloursByValue() const
{
    return m_colorField >= 0 && colorScale();
}

void SimplePointLayer::draw(GLWidget *)
{
    if (!simpleDataSet() || !isVisible())
        return;
    const SimpleStepData *step = currentStepData();
    if (!step)
        return;
    const SearchFilter filter = searchFilter(step);
    std::vector<ObjectRecords> objects;
    for (const ObjectRecords &object : objectLayers(step, true)) {
        // Dimension 0 keeps point layers only; with the filter on, an object without a search
        // result drops out.
        if (object.layer->dimension() == 0 && filter.showsObject(object.layer->getName()))
            objects.push_back(object);
    }
    const UnlitDrawing unlit;
    // Colour and point size are the model's again afterwards.
    glPushAttrib(GL_CURRENT_BIT | GL_POINT_BIT);
    // A fixed size draws every point in one call from per-node colour arrays; a size field needs a
    // point size per record.
    if (m_sizeField == -1)
        drawFixedSize(objects, filter);
    else
        drawVariableSize(objects, filter);
    glPopAttrib();
}

void SimplePointLayer::drawFixedSize(const std::vector<ObjectRecords> &objects,
                                     const SearchFilter &filter)
{
    // The cache is rebuilt when update has emptied it or the model's node count has changed.
    if (m_colors.size() != 4 * size_t(model()->nodeCount()))
        buildColorArray();
    size_t points = 0;
    for (const ObjectRecords &object : objects)
        points += size_t(object.layer->usedNodeCount());
    std::vector<GLuint> indices;
    indices.reserve(points);
    bool selection = false;
    for (const ObjectRecords &object : objects) {
        const int *nodes = object.layer->usedNodes();
        const int records = placedRecordCount(object);
        const int firstRow = object.records->firstRow();
        for (int i = 0; i < object.layer->usedNodeCount(); ++i) {
            // Under the filter a point needs a record of the search result.
            if (filter.isOn() && (i >= records || !filter.accepts(firstRow + i)))
                continue;
            indices.push_back(GLuint(nodes[i]));
            selection = selection || (i < records && object.records->isSelected(i));
        }
    }
    // The model's own node colours and arrays come back after the draw.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Node numbers index both arrays: three doubles of position and four floats of colour per
    // node.
    glVertexPointer(3, GL_DOUBLE, 0, model()->nodeCoordinates());
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, m_colors.data());
    glPointSize(GLfloat(m_fixedSize));
    if (!indices.empty())
        glDrawElements(GL_POINTS, GLsizei(indices.size()), GL_UNSIGNED_INT, indices.data());
    glPopClientAttrib();
    if (selection)
        drawSelectionCubes(objects, filter);
}

void SimplePointLayer::drawSelectionCubes(const std::vector<ObjectRecords> &objects,
                                          const SearchFilter &filter)
{
    // The half-size is twice the point size, so the default 1.5 gives cubes 6 across.
    const double h = 2.0 * m_fixedSize;
    const double *coordinates = model()->nodeCoordinates();
    sendColor(Qt::yellow);
    glBegin(GL_LINES);
    for (const ObjectRecords &object : objects) {
        const int *nodes = object.layer->usedNodes();
        const int firstRow = object.records->firstRow();
        // Each placed, selected record that the filter accepts gets a cube.
        for (int a = 0; a < placedRecordCount(object); ++a) {
            if (filter.accepts(firstRow + a) && object.records->isSelected(a))
                cubeEdges(coordinates + 3 * size_t(nodes[a]), h);
        }
    }
    glEnd();
}

// A point of no size cannot be drawn, and glPointSize refuses it, so a record
// without a positive size draws nothing.
void SimplePointLayer::drawVariableSize(const std::vector<ObjectRecords> &objects,
                                        const SearchFilter &filter)
{
    const double *coordinates = model()->nodeCoordinates();
    const ColorScale *scale = coloursByValue() ? colorScale() : nullptr;
    // This colour is sent once, so without a scale every point keeps it.
    sendColor(m_fixedColor);
    for (const ObjectRecords &object : objects) {
        const int *nodes = object.layer->usedNodes();
        const int firstRow = object.records->firstRow();
        for (int i = 0; i < placedRecordCount(object); ++i) {
            if (!filter.accepts(firstRow + i))
                continue;
            bool number = false;
            // The value is read as text: 2 with factor 3 gives size 6, while -1, 0 or a non-number
            // skips the record.
            const double size =
                object.records->getValue(i, m_sizeField).toDouble(&number) * m_scaleFactor;
            if (!number || !(size > 0.0))
                continue;
            glPointSize(GLfloat(size));
            if (scale)
                sendColor(fieldColor(scale, object.records, i, m_colorField, m_fixedColor));
            // Each point gets its own begin and end pair, since glPointSize cannot change between
            // glBegin and glEnd.
            glBegin(GL_POINTS);
            glVertex3dv(coordinates + 3 * size_t(nodes[i]));
            glEnd();
        }
    }
}

void SimplePointLayer::buildColorArray()
{
    const size_t nodes = model()->nodeCount();
    // Colouring by value starts every node blue, so nodes without a record show blue; otherwise
    // all nodes take the fixed colour.
    const QColor base = coloursByValue() ? QColor(Qt::blue) : m_fixedColor;
    const float rgba[4] = {float(base.redF()), float(base.greenF()), float(base.blueF()),
                           float(base.alphaF())};
    m_colors.resize(4 * nodes);
    for (size_t n = 0; n < nodes; ++n)
        std::copy(rgba, rgba + 4, m_colors.begin() + std::ptrdiff_t(4 * n));
    // A data set of another kind keeps the uniform base.
    if (!coloursByValue() || dataSet()->kind() != PointDataKind)
        return;
    const ColorScale *scale = colorScale();
    // Hidden layers are coloured too, so showing one later needs no rebuild; a node shared by two
    // objects takes the later object's colour.
    for (const ObjectRecords &object : objectLayers(currentStepData(), false)) {
        const int *layerNodes = object.layer->usedNodes();
        for (int j = 0; j < placedRecordCount(object); ++j) {
            const QColor c = fieldColor(scale, object.records, j, m_colorField, base);
            float *entry = m_colors.data() + 4 * size_t(layerNodes[j]);
            entry[0] = float(c.redF());
            entry[1] = float(c.greenF());
            entry[2] = float(c.blueF());
            entry[3] = float(c.alphaF());
        }
    }
}

void SimplePointLayer::update()
{
    // shrink_to_fit releases the memory, and the size check in drawFixedSize then forces a
    // rebuild.
    m_colors.clear();
    m_colors.shrink_to_fit();
    SimpleLayer::update();
}

BoundingBox SimplePointLayer::getSelectedBoundary() const
{
    BoundingBox box;
    // This works only for a point data set; hidden point layers count, and the search filter does
    // not apply.
    if (!simpleDataSet() || simpleDataSet()->kind() != PointDataKind)
        return box;
    const double *coordinates = model()->nodeCoordinates();
    for (const ObjectRecords &object : objectLayers(currentStepData(), false)) {
        if (object.layer->dimension() != 0)
            continue;
        const int *nodes = object.layer->usedNodes();
        for (int a = 0; a < placedRecordCount(object); ++a) {
            if (object.records->isSelected(a)) {
                const double *p = coordinates + 3 * size_t(nodes[a]);
                box.extend(p[0], p[1], p[2]);
            }
        }
    }
    return box;
}

void SimplePointLayer::readSettings(const QStringList &fields)
{
    readStyleFields(fields, styleFields(), true);
}

void SimplePointLayer::writeSettings(QStringList &fields)
{
    writeStyleFields(fields, styleFields());
}

SimpleLayer::StyleFields SimplePointLayer::styleFields()
{
    // These are references to the layer's own members and are valid only while the layer lives.
    return {m_colorField, m_fixedColor, m_fixedSize, m_scaleFactor, m_sizeField};
}
