/*
 * Builds and runs one model layer. The constructor creates a point, line and surface group, and
 * importers fill them through setElements and addElement. finalize must run afterwards: it drops
 * empty groups, joins their bounding boxes, collects the used nodes and elements, and applies the
 * layer's settings record and texture models. Drawing, dividing, contour tracing and DXF output
 * are forwarded to the remaining groups in the order surface, line, point, and labels follow the
 * groups. The visibility, cut, fill and colour setters also write to the settings record when the
 * model has one, then emit updated.
 */
#include "elementlayer.h"

#include "analysismodel.h"
#include "dxfoutput.h"
#include "elementgroup0d.h"
#include "elementgroup1d.h"
#include "elementgroup2d.h"
#include "glwidget.h"
#include "indexranks.h"
#include "layerinfoconfig.h"
#include "layerrecord.h"
#include "modelinfofile.h"

#include <QTextStream>
#include <QtGui/qopengl.h>

#include <algorithm>
#include <cmath>

using DxfOutput::fixed;
using DxfOutput::writePair;

namespace {

// Each channel is clamped to 0..1 before fromRgbF, which expects fractions in that range; a stored
// 1.2 becomes 1.0 and a stored -0.1 becomes 0.
QColor colorFromFractions(const float rgba[4])
{
    const auto fraction = [](float f) { return qBound(0.0, double(f), 1.0); };
    return QColor::fromRgbF(fraction(rgba[0]), fraction(rgba[1]), fraction(rgba[2]),
                            fraction(rgba[3]));
}

} // namespace

ElementLayer::ElementLayer(AnalysisModel *model, int propertyNumber)
    : m_model(model), m_propertyNumber(propertyNumber)
{
    // All three slots start filled. finalize later destroys the empty ones, so every other method
    // checks a slot for null before using it.
    m_groups[PointSlot] = std::make_unique<ElementGroup0D>(model, propertyNumber);
    m_groups[LineSlot] = std::make_unique<ElementGroup1D>(model, propertyNumber);
    m_groups[SurfaceSlot] = std::make_unique<ElementGroup2D>(model, propertyNumber);
}

ElementLayer::~ElementLayer() = default;

// With slot -1 all three groups are destroyed. m_keptGroup then stays -1, so finalize exempts no
// group from removal.
void ElementLayer::keepOnlyGroup(int slot)
{
    for (int i = PointSlot; i <= SurfaceSlot; ++i) {
        if (i != slot)
            m_groups[i].reset();
    }
    m_keptGroup = slot;
}

ElementGroup *ElementLayer::group(int slot) const
{
    // Solids (class 3) live in the surface group. Any other class outside 0..2 gives null, so
    // callers silently ignore it.
    if (slot == SolidSlot)
        slot = SurfaceSlot;
    if (slot < PointSlot || slot > SurfaceSlot)
        return nullptr;
    return m_groups[slot].get();
}

std::vector<ElementGroup *> ElementLayer::groupsTopDown() const
{
    std::vector<ElementGroup *> groups;
    // Built fresh on each call from the slots that still hold a group. The vector is empty when
    // finalize dropped all three.
    for (int slot = SurfaceSlot; slot >= PointSlot; --slot) {
        if (m_groups[slot])
            groups.push_back(m_groups[slot].get());
    }
    return groups;
}

void ElementLayer::setElements(int elementClass, const int *indices, unsigned int count)
{
    // Class 3 is turned away here even though group() maps it to the surface slot. Solids
    // therefore reach the surface group only through addElement.
    if (ElementGroup *target = elementClass == SolidSlot ? nullptr : group(elementClass))
        target->setElements(indices, count);
}

void ElementLayer::addElement(int elementIndex, int typeCode, const int *nodeIndices)
{
    // The hundreds of the type code select the group: 103 goes to the line group and 308 to the
    // surface group through the solid mapping. The remainder is the corner count that collectUsed
    // reads.
    if (ElementGroup *target = group(typeCode / 100))
        target->addElement(elementIndex, typeCode, nodeIndices);
}

void ElementLayer::clearElements()
{
    for (auto &g : m_groups) {
        if (g)
            g->clearElements();
    }
    // Assigning fresh empty vectors releases their storage, which clear() would keep.
    m_usedNodes = std::vector<int>();
    m_usedElements = std::vector<int>();
}

void ElementLayer::shiftBoundingBoxes(const double offset[2])
{
    for (auto &g : m_groups) {
        if (g)
            g->shiftBoundingBox(offset);
    }
}

void ElementLayer::finalize(ModelInfoFile *settings)
{
    // The display name is reset to the raw name. applyRecord may then replace it with the record's
    // text.
    m_displayName = m_name;
    m_boundingBox = BoundingBox();
    for (auto &g : m_groups) {
        if (!g)
            continue;
        // An empty group is destroyed unless it is the kept one. Later passes skip it, and
        // dimension() and color() fall to the next lower group.
        if (g->elementCount() == 0) {
            if (m_keptGroup < 0 || g != m_groups[m_keptGroup])
                g.reset();
            continue;
        }
        g->finalize();
        m_boundingBox = m_boundingBox.united(g->boundingBox());
    }
    // This order matters. The used lists and the record's default colour must see only the groups
    // that survived. takeTextureModels needs the finished bounding box for its anchor centre.
    collectUsed();
    applyRecord(settings);
    takeTextureModels(settings);
}

// Sorted lists of what the groups reference: the cost follows the layer's own
// size, never the model's node count.
void ElementLayer::collectUsed()
{
    // Indices outside the model's node or element counts are skipped. A corrupt index therefore
    // cannot read past the model's arrays.
    const unsigned int modelNodes = m_model->nodeCount();
    const unsigned int modelElements = m_model->elementCount();
    const int *types = m_model->elementTypes();
    const int *elementNodes = m_model->elementNodes();
    const auto isNode = [modelNodes](int node) { return node >= 0 && unsigned(node) < modelNodes; };
    const auto forEachElement = [&](auto visit) {
        for (ElementGroup *g : {lineGroup(), surfaceGroup()}) {
            if (!g)
                continue;
            const int *indices = g->elementIndices();
            for (unsigned int i = 0; i < g->elementCount(); ++i) {
                if (indices[i] >= 0 && unsigned(indices[i]) < modelElements)
                    visit(indices[i]);
            }
        }
    };

    IndexRanks nodes([&](auto add) {
        const auto addNode = [&](int node) {
            if (isNode(node))
                add(node);
        };
        // Point group entries are node indices, so they join the node list and not the element
        // list.
        if (ElementGroup *points = pointGroup())
            std::for_each(points->elementIndices(),
                          points->elementIndices() + points->elementCount(), addNode);
        forEachElement([&](int element) {
            // Element rows have a fixed width of MaxElementNodes. Type 204 reads the first 4
            // entries of its row, and a remainder above the width is capped to it.
            const int *corners = elementNodes + AnalysisModel::MaxElementNodes * size_t(element);
            const int count = std::min(types[element] % 100, int(AnalysisModel::MaxElementNodes));
            std::for_each(corners, corners + count, addNode);
        });
    });
    // The element visitor is reused as the producer: its visit parameter is IndexRanks' add
    // callback, so each in-range element index is added as it is.
    IndexRanks elements(forEachElement);
    m_usedNodes = nodes.takeValues();
    m_usedElements = elements.takeValues();
}

// A null settings file leaves the colour, name and visibility as finalize set them.
void ElementLayer::applyRecord(ModelInfoFile *settings)
{
    if (!settings)
        return;
    const QString key = getName();
    // A known record overrides colour, display name and visibility. Cut and fill are not read
    // here.
    if (LayerRecord *record = settings->layerRecord(key)) {
        const QColor c = colorFromFractions(record->color);
        for (auto &g : m_groups) {
            if (g)
                g->setColor(c);
        }
        if (!record->text.isEmpty())
            m_displayName = record->text;
        m_visible = record->visible;
        return;
    }
    // A new record is seeded with the colour of the highest surviving group, so a later save keeps
    // it.
    LayerRecord *record = settings->addLayerRecord(key);
    defaultColor(record->color);
}

void ElementLayer::takeTextureModels(ModelInfoFile *settings)
{
    // Every entry is anchored at the bounding-box centre. Anchor points are fetched from the
    // highest group only when there are entries to use them.
    m_textureModels = settings ? settings->textureModels(getName()) : QList<LayerInfoConfig *>();
    const Point3D centre = m_boundingBox.center();
    for (LayerInfoConfig *entry : qAsConst(m_textureModels))
        entry->anchor = centre;
    if (m_textureModels.isEmpty())
        return;
    const std::vector<ElementGroup *> groups = groupsTopDown();
    if (!groups.empty())
        m_anchorPoints = groups.front()->anchorPoints();
}

void ElementLayer::addText(int nodeNumber, const QString &text)
{
    // A plain label is opaque white at size 1.
    addColorEntry(nodeNumber, text, QColor(255, 255, 255, 255), 1.0f);
}

void ElementLayer::addColorEntry(int nodeNumber, const QString &text, const QColor &color,
                                 float size)
{
    // All three maps share the node number as key, so a second label at the same node replaces the
    // first in each map.
    m_labelTexts.insert(nodeNumber, text);
    m_labelColors.insert(nodeNumber, color);
    m_labelSizes.insert(nodeNumber, size);
}

QString ElementLayer::getName() const
{
    // An unnamed layer with property number 12 is named "12", and settings records are looked up
    // under that key.
    return m_name.isEmpty() ? QString::number(m_propertyNumber) : m_name;
}

QString ElementLayer::dxfLayerName(int index) const
{
    // A layer writes one DXF layer (dxfLayerCount is 1), so the index is not needed.
    Q_UNUSED(index);
    return getName();
}

int ElementLayer::dimension() const
{
    // Slot numbers double as dimensions, so the first filled slot from the top is the answer.
    for (int slot = SurfaceSlot; slot >= PointSlot; --slot) {
        if (m_groups[slot])
            return slot;
    }
    return -1;
}

QColor ElementLayer::color() const
{
    const std::vector<ElementGroup *> groups = groupsTopDown();
    return groups.empty() ? QColor(0, 0, 0) : groups.front()->color();
}

QColor ElementLayer::color(int index) const
{
    Q_UNUSED(index);
    return color();
}

void ElementLayer::defaultColor(float rgba[4]) const
{
    const QColor c = color();
    rgba[0] = float(c.redF());
    rgba[1] = float(c.greenF());
    rgba[2] = float(c.blueF());
    rgba[3] = float(c.alphaF());
}

bool ElementLayer::isTransparent() const
{
    // The alpha is compared exactly: 254 out of 255 already counts as transparent.
    return color().alphaF() != 1.0;
}

QList<LayerInfoConfig *> ElementLayer::textureModels(int box) const
{
    // Nonzero boxes keep only the entries whose level equals the box number.
    if (box == 0)
        return m_textureModels;
    QList<LayerInfoConfig *> entries;
    for (LayerInfoConfig *entry : m_textureModels) {
        if (entry->level == box)
            entries.append(entry);
    }
    return entries;
}

// A linear scan by plan distance. On ties the first anchor is kept. Without anchors the result is
// the bounding-box centre.
Point3D ElementLayer::nearestPoint(double x, double y) const
{
    if (m_anchorPoints.isEmpty())
        return m_boundingBox.center();
    const Point3D *nearest = &m_anchorPoints.first();
    double best = nearest->distance2D(x, y);
    for (const Point3D &p : m_anchorPoints) {
        const double d = p.distance2D(x, y);
        if (d < best) {
            best = d;
            nearest = &p;
        }
    }
    return *nearest;
}

double ElementLayer::heightAt(double x, double y, bool *found) const
{
    // Without a surface group this returns NoHeight and leaves found untouched.
    return surfaceGroup() ? surfaceGroup()->heightAt(x, y, found) : NoHeight;
}

int ElementLayer::surfacePointCount() const
{
    return surfaceGroup() ? surfaceGroup()->sectionNodes().size() : 0;
}

GraphNode *ElementLayer::surfacePoint(int i) const
{
    if (!surfaceGroup() || i < 0 || i >= surfaceGroup()->sectionNodes().size())
        return nullptr;
    return surfaceGroup()->sectionNodes().at(i);
}

int ElementLayer::surfacePointIndex(GraphNode *node) const
{
    // The cast holds because the constructor creates only an ElementGroup2D for the surface slot.
    auto *surfaces = static_cast<ElementGroup2D *>(surfaceGroup());
    return surfaces ? surfaces->sectionNodeElement(node) : -1;
}

QList<int> ElementLayer::surfacePointText(GraphNode *node) const
{
    auto *surfaces = static_cast<ElementGroup2D *>(surfaceGroup());
    return surfaces ? surfaces->sectionNodeFaces(node) : QList<int>();
}

LayerRecord *ElementLayer::layerRecord() const
{
    // Null when the model has no settings file or no record under the layer's name. The setters
    // then change only the layer.
    ModelInfoFile *settings = m_model ? m_model->modelInfoFile() : nullptr;
    return settings ? settings->layerRecord(getName()) : nullptr;
}

void ElementLayer::setVisible(bool visible)
{
    m_visible = visible;
    if (LayerRecord *record = layerRecord())
        record->visible = visible;
    emit updated();
}

void ElementLayer::setCut(bool cut)
{
    m_cut = cut;
    if (LayerRecord *record = layerRecord())
        record->cut = cut;
    emit updated();
}

void ElementLayer::setFill(bool fill)
{
    m_fill = fill;
    if (LayerRecord *record = layerRecord())
        record->fill = fill;
    emit updated();
}

void ElementLayer::setColor(const QColor &c)
{
    // An unchanged colour returns before any signal. The comparison is with the colour of the
    // highest group.
    if (color() == c)
        return;
    for (auto &g : m_groups) {
        if (g)
            g->setColor(c);
    }
    if (LayerRecord *record = layerRecord())
        defaultColor(record->color);
    emit updated();
    emit colorUpdated(c);
}

void ElementLayer::setColorRgba(const float rgba[4])
{
    setColor(colorFromFractions(rgba));
}

void ElementLayer::setDisplayName(const QString &text)
{
    if (text == m_displayName)
        return;
    // The early return compares the raw text. Empty text then falls back to the layer's name.
    m_displayName = text.isEmpty() ? m_name : text;
    // For visualization layers the shown name becomes the name itself, and the settings file
    // renames its entry by property number.
    if (isVisualizationLayer()) {
        m_name = m_displayName;
        if (ModelInfoFile *settings = m_model ? m_model->modelInfoFile() : nullptr)
            settings->renameLayer(m_propertyNumber, m_name);
    }
    emit displayNameUpdated(m_displayName);
}

void ElementLayer::setWidth(float width)
{
    if (lineGroup())
        lineGroup()->setWidth(width);
}

void ElementLayer::setRenderingMode(int mode)
{
    for (ElementGroup *g : groupsTopDown())
        g->setRenderingMode(mode);
}

void ElementLayer::setCutMargins(double dx, double dy, double dz)
{
    for (ElementGroup *g : groupsTopDown())
        g->setDisplayOffset(dx, dy, dz);
}

void ElementLayer::setDisplaySide(int side)
{
    for (ElementGroup *g : groupsTopDown())
        g->setDisplaySide(side);
}

void ElementLayer::setShadowMode(int mode, int darkness)
{
    if (auto *surfaces = static_cast<ElementGroup2D *>(surfaceGroup()))
        surfaces->setShadowMode(mode, darkness);
}

void ElementLayer::setSurfaceTexture(TextureRecord *texture, const int *triangleIndices)
{
    if (auto *surfaces = static_cast<ElementGroup2D *>(surfaceGroup()))
        surfaces->setSurfaceTexture(texture, triangleIndices);
}

bool ElementLayer::cutShown() const
{
    // Cut faces show only when both the layer and the model enable them; fill works the same way.
    return m_cut && m_model->isCutEnabled();
}

bool ElementLayer::fillShown() const
{
    return m_fill && m_model->isFillEnabled();
}

void ElementLayer::drawDividedGroups()
{
    // Only the surface group follows the layer's cut and fill switches. The line and point groups
    // always get true for both.
    if (surfaceGroup())
        surfaceGroup()->drawDivided(cutShown(), fillShown());
    if (lineGroup())
        lineGroup()->drawDivided(true, true);
    if (pointGroup())
        pointGroup()->drawDivided(true, true);
}

void ElementLayer::draw(GLWidget *view)
{
    // A visible UCD layer anywhere in the model suppresses every plain layer.
    if (!m_visible || m_model->hasVisibleUcdLayer())
        return;
    // A divided layer draws no labels.
    if (m_divided) {
        drawDividedGroups();
        return;
    }
    for (ElementGroup *g : groupsTopDown())
        g->draw();
    if (!m_labelTexts.isEmpty())
        drawTexts(view);
}

void ElementLayer::drawByValue(GLWidget *view, DataSet *data, ColorScale *scale)
{
    if (m_divided) {
        if (surfaceGroup())
            surfaceGroup()->drawByValueDivided(data, scale, cutShown(), fillShown());
        if (lineGroup())
            lineGroup()->drawByValueDivided(data, scale, true, true);
        if (pointGroup())
            pointGroup()->drawByValueDivided(data, scale, true, true);
        return;
    }
    for (ElementGroup *g : groupsTopDown())
        g->drawByValue(data, scale);
    if (!m_labelTexts.isEmpty())
        drawTexts(view);
}

void ElementLayer::drawSelected(GLWidget *view, DataSet *data, const QColor &color)
{
    // While divided, the data set and highlight colour are ignored and the plain divided drawing
    // is used.
    if (m_divided) {
        drawDividedGroups();
        return;
    }
    for (ElementGroup *g : groupsTopDown())
        g->drawSelected(data, color);
    if (!m_labelTexts.isEmpty())
        drawTexts(view);
}

void ElementLayer::drawOutline()
{
    if (!m_visible)
        return;
    // The surface contributes only its feature edges, while the line and point groups draw in
    // full.
    if (surfaceGroup())
        surfaceGroup()->drawFeatureEdges();
    if (lineGroup())
        lineGroup()->draw();
    if (pointGroup())
        pointGroup()->draw();
}

// A node number the model does not know has no position: its label is skipped.
const double *ElementLayer::nodeOfNumber(int nodeNumber) const
{
    const int index = m_model->nodeIndex(nodeNumber);
    if (index < 0 || unsigned(index) >= m_model->nodeCount())
        return nullptr;
    return m_model->nodeCoordinates() + 3 * size_t(index);
}

void ElementLayer::drawTexts(GLWidget *view)
{
    // Lighting and blending are switched off so that each label shows its own colour unshaded.
    // Only the states that were on beforehand are re-enabled.
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool blending = glIsEnabled(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    for (auto it = m_labelTexts.constBegin(); it != m_labelTexts.constEnd(); ++it) {
        const double *p = nodeOfNumber(it.key());
        if (!p)
            continue;
        const QColor c = m_labelColors.value(it.key());
        const float size = m_labelSizes.value(it.key(), 0.0f);
        glColor4f(float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF()));
        // The size is rounded to the nearest whole number: 1.4 gives 1 and 1.5 gives 2.
        drawLabel(view, p[0], p[1], p[2], it.value().toLatin1(), int(std::floor(size + 0.5f)));
    }
    if (lighting)
        glEnable(GL_LIGHTING);
    if (blending)
        glEnable(GL_BLEND);
}

void ElementLayer::drawLabel(GLWidget *view, double x, double y, double z,
                             const QByteArray &text, int size)
{
    // Without a view nothing is drawn. Subclasses may override this to draw labels their own way.
    if (view)
        view->drawText(x, y, z, text.constData(), size);
}

void ElementLayer::divide(DividingLine *line)
{
    // Each group cuts itself along the line, and m_divided switches the draw paths to the divided
    // variants.
    for (ElementGroup *g : groupsTopDown())
        g->divide(line);
    m_divided = true;
}

void ElementLayer::resetDivide()
{
    for (ElementGroup *g : groupsTopDown())
        g->resetDivide();
    m_divided = false;
}

void ElementLayer::traceContours(int propertyNumber, int, void *, int,
                                 const QList<double> &levels)
{
    // Only surfaces are contoured; the other parameters are not used.
    if (auto *surfaces = static_cast<ElementGroup2D *>(surfaceGroup()))
        surfaces->traceContours(propertyNumber, levels);
}

void ElementLayer::outputDxf(QTextStream &out, int *handle, int ownerHandle)
{
    // The point group writes nothing to DXF.
    const QString layerName = DxfOutput::layerName(dxfLayerName(0));
    if (surfaceGroup())
        surfaceGroup()->outputDxf(out, layerName, handle, ownerHandle);
    if (lineGroup())
        lineGroup()->outputDxf(out, layerName, handle, ownerHandle);
    if (!m_labelTexts.isEmpty())
        outputDxfTexts(out, handle, ownerHandle);
}

// Each MTEXT takes the next handle and skips one more.
void ElementLayer::outputDxfTexts(QTextStream &out, int *handle, int ownerHandle)
{
    const QPointF offset = m_model->modelOffset();
    const QString layerName = DxfOutput::layerName(dxfLayerName(0));
    for (auto it = m_labelTexts.constBegin(); it != m_labelTexts.constEnd(); ++it) {
        const double *p = nodeOfNumber(it.key());
        if (!p)
            continue;
        // The entity takes *handle + 1, and the counter then moves on by 2: with a counter of 100
        // this MTEXT is 101 and the next starts from 102.
        DxfOutput::writeEntityStart(out, "MTEXT", *handle + 1, ownerHandle, layerName);
        *handle += 2;
        writePair(out, "100", QStringLiteral("AcDbMText"));
        // Plan coordinates get the model offset added back, while z is written unchanged.
        writePair(out, " 10", fixed(p[0] + offset.x()));
        writePair(out, " 20", fixed(p[1] + offset.y()));
        writePair(out, " 30", fixed(p[2]));
        writePair(out, " 40", QStringLiteral("12.0"));
        writePair(out, " 41", QStringLiteral("20.0"));
        writePair(out, " 71", QStringLiteral("     7"));
        writePair(out, " 72", QStringLiteral("     1"));
        writePair(out, "  1", DxfOutput::mtextValue(it.value()));
    }
}
