/*
 * Holds one loaded model: node and element buffers with number-to-position tables, layers keyed by
 * property number, and the data sets, markers and textures it owns and deletes. Nodes must be
 * added before the elements that name them, since addElement resolves node numbers through the
 * node table and hands each element to the layer of its property number. After loading,
 * finalizeModel shifts by the plan offset and finalizes the layers, contour layers last because
 * they are built from the finished surfaces. Drawing goes through one display list that updateGL
 * retires and draw recompiles lazily. Cuts, turns, offsets and coordinate conversion rewrite the
 * shared coordinate buffer in place, and visualization layers are made from kind codes, their
 * style saved by a writer chosen by model type.
 */
#include "analysismodel.h"

#include "contourlinelayer.h"
#include "coordinatesystemfactory.h"
#include "dataset.h"
#include "datapath.h"
#include "dividingline.h"
#include "elementlayer.h"
#include "layergrouprecord.h"
#include "layerrecord.h"
#include "marker.h"
#include "modelinfofile.h"
#include "savefile.h"
#include "simplecirclelayer.h"
#include "simplecylinderlayer.h"
#include "simplehexahedronlayer.h"
#include "simpleforminterface.h"
#include "simplepointlayer.h"
#include "simplepolarvectorlayer.h"
#include "simplepolylinelayer.h"
#include "simplequadlayer.h"
#include "simplespherelayer.h"
#include "swexception.h"
#include "texturerecord.h"
#include "txtsurfaceinterface.h"
#include "ucddataset.h"
#include "ucdelementlayer.h"
#include "ucdinterface.h"
#include "ucdnodelayer.h"
#include "waitcursor.h"
#include "zelvointerface.h"
#include "zelvocylinderlayer.h"
#include "zelvodataset.h"
#include "zelvohexalayer.h"
#include "zelvotimeserieslayer.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QSet>

#include <GL/gl.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// The hundreds of a type code must be 0 to 3, and its last two digits, the node count, 1 to
// MaxElementNodes: 204 passes with four nodes, 400 fails with none, 503 fails on its hundreds, and
// any negative code fails.
bool isValidTypeCode(int typeCode)
{
    const int nodeCount = typeCode % 100;
    return typeCode >= 0 && typeCode / 100 <= 3 && nodeCount >= 1
        && nodeCount <= AnalysisModel::MaxElementNodes;
}

} // namespace

// The display name starts as the file name, and the model counts as part of a project whenever a
// project path is given; defaultColor cycles through the thirteen colours.
AnalysisModel::AnalysisModel(const QString &filePath, int modelType, const QString &projectPath)
    : m_projectPath(projectPath),
      m_filePath(filePath),
      m_fileName(DataPath::fileName(filePath)),
      m_name(m_fileName),
      m_inProject(!projectPath.isEmpty()),
      m_modelType(modelType),
      m_defaultColors({QStringLiteral("#ff55ff"), QStringLiteral("#ffff00"),
                       QStringLiteral("#00ff00"), QStringLiteral("#ffaa00"),
                       QStringLiteral("#00ffff"), QStringLiteral("#ff5500"),
                       QStringLiteral("#aaaa00"), QStringLiteral("#5555ff"),
                       QStringLiteral("#00aa00"), QStringLiteral("#aa5500"),
                       QStringLiteral("#005500"), QStringLiteral("#0000ff"),
                       QStringLiteral("#ff0000")}),
      m_modelInfoFile(std::make_unique<ModelInfoFile>(this))
{
}

AnalysisModel::~AnalysisModel()
{
    emit cleared(this);
    // Those told of the reset see the model whole and uncut, turned back if it was
    // turned; a dying model asks for no redraw.
    m_updatesEnabled = false;
    if (m_divided || m_dividingLine || m_rotated)
        resetDivide();
    // resetDivide ran with updates off, so its updateGL did not retire the list; it is queued here
    // by hand and deleted only if its context is current.
    if (m_displayList != 0)
        m_staleDisplayLists.push_back(m_displayList);
    deleteStaleDisplayLists();
    qDeleteAll(m_markers);
    m_markers.clear();
    // Layers are deleted before the data sets, which a layer holds without owning.
    qDeleteAll(m_layers);
    m_layers.clear();
    qDeleteAll(m_textures);
    m_textures.clear();
    qDeleteAll(m_dataSets);
    m_dataSets.clear();
    m_nodeTable.clear();
    m_elementTable.clear();
    m_boundingBox = BoundingBox();
    m_modelInfoFile.reset();
}

void AnalysisModel::createDisplayList(GLWidget *view)
{
    // Lists retired by updateGL are deleted first, while a context may be current.
    deleteStaleDisplayLists();
    if (m_displayList == 0) {
        // The context is remembered so stale names are deleted only where they belong; a zero from
        // glGenLists leaves nothing drawn.
        m_displayList = glGenLists(1);
        m_listContext = QOpenGLContext::currentContext();
    }
    if (m_displayList == 0)
        return;
    const QList<ElementLayer *> layers = layersInNumberOrder();
    // Each layer prepares before glNewList, so whatever GL work it does runs at once and is not
    // recorded in the list.
    for (ElementLayer *layer : layers)
        layer->prepareDraw(view);
    ++m_listCompileCount;
    glNewList(m_displayList, GL_COMPILE);
    // Array pointers are client state that a display list does not keep; array data a layer draws
    // while compiling is copied into the list, so moved nodes show only after the list is compiled
    // again.
    const bool vertexArray = bool(m_nodeCoordinates);
    const bool colorArray = bool(m_nodeColors);
    if (vertexArray) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_DOUBLE, 0, m_nodeCoordinates.get());
    }
    if (colorArray) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(3, GL_FLOAT, 0, m_nodeColors.get());
    }

    // Opaque layers draw at once in property-number order; transparent ones wait.
    QList<ElementLayer *> transparent;
    for (ElementLayer *layer : layers) {
        if (layer->isTransparent())
            transparent.append(layer);
        else
            layer->draw(view);
    }
    // Transparent layers go last, lowest first, without hiding what lies behind them.
    if (!transparent.isEmpty()) {
        // Stable sort on each box's lowest z: boxes starting at z 5, 0 and 0 draw as the two at 0
        // in number order, then the one at 5.
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const ElementLayer *a, const ElementLayer *b) {
                             return a->boundingBox().zmin < b->boundingBox().zmin;
                         });
        // With depth writes off, a transparent face does not stop transparent faces drawn after
        // it.
        glDepthMask(GL_FALSE);
        for (ElementLayer *layer : qAsConst(transparent))
            layer->draw(view);
        glDepthMask(GL_TRUE);
    }

    // Client state is turned off again so it does not carry over into later drawing.
    if (colorArray)
        glDisableClientState(GL_COLOR_ARRAY);
    if (vertexArray)
        glDisableClientState(GL_VERTEX_ARRAY);
    glEndList();
}

void AnalysisModel::draw(GLWidget *view)
{
    // A retired or never made list is compiled on demand; it stays 0 only when glGenLists gave no
    // name.
    if (m_displayList == 0)
        createDisplayList(view);
    if (m_displayList == 0)
        return;
    // The push and pop keep the list from changing the view's matrix.
    glPushMatrix();
    glCallList(m_displayList);
    glPopMatrix();
}

BoundingBox AnalysisModel::boundingBox() const
{
    // With both sides shown apart, an offset of (-2, 0, 3) widens the node extent by 2 in x and 3
    // in z.
    BoundingBox box = m_boundingBox;
    // The two sides are drawn moved by the offset and by its opposite, so the box
    // grows by its size whatever its sign.
    if (m_divided && m_sectionDisplayMode == 1)
        box.grow(std::fabs(m_displayOffset.x), std::fabs(m_displayOffset.y),
                 std::fabs(m_displayOffset.z));
    return box;
}

BoundingBox AnalysisModel::computeBoundingBox() const
{
    // With no layers the node extent stands in; otherwise only visible layers count, and with none
    // visible the result is a default box.
    if (m_layers.isEmpty())
        return m_boundingBox;
    BoundingBox box;
    for (const ElementLayer *layer : m_layers) {
        if (layer->isVisible())
            box = box.united(layer->boundingBox());
    }
    return box;
}

void AnalysisModel::setRenderingMode(int mode)
{
    // Every layer takes the mode, then the list is rebuilt.
    for (ElementLayer *layer : qAsConst(m_layers))
        layer->setRenderingMode(mode);
    updateGL();
}

void AnalysisModel::setShadowMode(int mode, int darkness)
{
    // Darkness is kept separately for modes 1 and 2, so switching back finds each mode's own
    // value; other modes store none.
    m_shadowMode = mode;
    if (mode == 1)
        m_shadowDarkness1 = darkness;
    else if (mode == 2)
        m_shadowDarkness2 = darkness;
    for (ElementLayer *layer : qAsConst(m_layers))
        layer->setShadowMode(mode, darkness);
    updateGL();
}

int AnalysisModel::shadowDarkness(int mode) const
{
    // Any mode other than 2 reads the mode-1 darkness.
    return mode == 2 ? m_shadowDarkness2 : m_shadowDarkness1;
}

void AnalysisModel::drawLayerOutlines()
{
    // Outlines are drawn directly, outside the display list, in property-number order.
    const QList<ElementLayer *> layers = layersInNumberOrder();
    for (ElementLayer *layer : layers)
        layer->drawOutline();
}

// The list may be dropped while no context or another one is current, so it is
// deleted the next time the model compiles inside the view's paint pass.
void AnalysisModel::updateGL()
{
    // Off only in the destructor, so a dying model neither queues its list here nor emits
    // itemChanged.
    if (!m_updatesEnabled)
        return;
    // The name is queued rather than deleted, and m_displayList at 0 makes the next draw compile
    // afresh.
    if (m_displayList != 0)
        m_staleDisplayLists.push_back(m_displayList);
    m_displayList = 0;
    emit itemChanged();
}

bool AnalysisModel::listContextCurrent() const
{
    QOpenGLContext *current = QOpenGLContext::currentContext();
    // False before any list was made, and when no context is current.
    return current && m_listContext
        && (current == m_listContext || QOpenGLContext::areSharing(current, m_listContext));
}

// Names of another context are never deleted here: they may be that context's own lists.
void AnalysisModel::deleteStaleDisplayLists()
{
    if (listContextCurrent()) {
        for (unsigned int list : m_staleDisplayLists)
            glDeleteLists(list, 1);
    }
    // Cleared either way, so a name skipped for want of its context is not tried again.
    m_staleDisplayLists.clear();
}

void AnalysisModel::setCutEnabled(bool on)
{
    m_cutEnabled = on;
    // The list is rebuilt only while divided; otherwise the flag waits for the next cut.
    if (m_divided)
        updateGL();
}

void AnalysisModel::setFillEnabled(bool on)
{
    m_fillEnabled = on;
    if (m_divided)
        updateGL();
}

void AnalysisModel::setCutAll(bool on)
{
    // No redraw is asked for here.
    for (ElementLayer *layer : qAsConst(m_layers))
        layer->setCut(on);
}

void AnalysisModel::setFillAll(bool on)
{
    for (ElementLayer *layer : qAsConst(m_layers))
        layer->setFill(on);
}

void AnalysisModel::setVisibleAll(bool on)
{
    for (ElementLayer *layer : qAsConst(m_layers))
        layer->setVisible(on);
}

void AnalysisModel::divide(const QList<QPointF> &points, bool rotate, double offset,
                           const BoundingBox &sceneBox)
{
    // A cut is always made from the uncut model.
    if (m_divided || m_dividingLine || m_rotated)
        resetDivide();
    // Nodes are turned before the line is made, so the line sees the turned coordinates.
    if (rotate)
        turnNodes();

    // The line spans the scene and the model's own extent, which turnNodes has just recomputed.
    auto line = std::make_unique<DividingLine>(sceneBox.united(m_boundingBox));
    line->setPoints(points);
    if (!line->isValid()) {
        // Refused: the model is shown as it was, not turned.
        if (rotate)
            turnNodesBack();
        throw SwException(tr("The specified cutting plane is invalid."));
    }
    m_dividingLine = std::move(line);
    // An offset of zero keeps the line where its points put it.
    if (offset != 0.0)
        m_dividingLine->setOffset(offset);

    {
        // The wait cursor lasts while each layer is cut in property-number order.
        WaitCursor wait;
        const QList<ElementLayer *> layers = layersInNumberOrder();
        for (ElementLayer *layer : layers)
            layer->divide(m_dividingLine.get());
    }
    // modelDivided is emitted before the list is retired.
    m_divided = true;
    emit modelDivided();
    updateGL();
}

void AnalysisModel::resetDivide()
{
    // Layers drop their cut pieces before the line they were cut by goes; turned nodes then go
    // back and the extent is recomputed.
    const QList<ElementLayer *> layers = layersInNumberOrder();
    for (ElementLayer *layer : layers)
        layer->resetDivide();
    m_dividingLine.reset();
    m_divided = false;
    if (m_rotated)
        turnNodesBack();
    emit divideReset();
    updateGL();
}

void AnalysisModel::moveCuttingPlane(double offset)
{
    // Without a line there is nothing to move.
    if (!m_dividingLine)
        return;
    m_dividingLine->setOffset(offset);
    const QList<ElementLayer *> layers = layersInNumberOrder();
    // Each layer is cut again from its whole state, not from the previous cut.
    for (ElementLayer *layer : layers) {
        layer->resetDivide();
        layer->divide(m_dividingLine.get());
    }
    updateGL();
}

void AnalysisModel::setCutMargins(double dx, double dy, double dz)
{
    // Mode 1 shows both sides moved apart by these margins, which boundingBox also reads through
    // m_displayOffset.
    m_sectionDisplayMode = 1;
    m_displayOffset.set(dx, dy, dz);
    for (ElementLayer *layer : qAsConst(m_layers))
        layer->setCutMargins(dx, dy, dz);
    if (m_divided)
        updateGL();
}

void AnalysisModel::setDivideStep(int side)
{
    // Mode 2 shows one side; the chosen side goes to every layer.
    m_sectionDisplayMode = 2;
    m_displaySide = side;
    for (ElementLayer *layer : qAsConst(m_layers))
        layer->setDisplaySide(side);
    if (m_divided)
        updateGL();
}

BoundingBox AnalysisModel::sectionBox(const QList<AnalysisModel *> &models, bool rotate)
{
    // Joins every model's box as a cut would see it; an empty list gives a default box.
    BoundingBox box;
    for (const AnalysisModel *model : models)
        box = box.united(model->boxToCut(rotate));
    return box;
}

// The model's box upright, then turned as a rotating cut turns the nodes.
BoundingBox AnalysisModel::boxToCut(bool rotate) const
{
    // An invalid box, as for a model without nodes, is returned unturned.
    BoundingBox box = m_boundingBox;
    if (!box.isValid())
        return box;
    // Undoes the turn: turned x 2..5 and z -10..0 give upright x 0..10 and z 2..5.
    if (m_rotated)
        box = BoundingBox(-box.zmax, box.ymin, box.xmin, -box.zmin, box.ymax, box.xmax);
    // Applies the turn (z, y, -x): upright x 0..10 and z 2..5 give x 2..5 and z -10..0; y never
    // changes.
    if (rotate)
        box = BoundingBox(box.zmin, box.ymin, -box.xmax, box.zmax, box.ymax, -box.xmin);
    return box;
}

// (x, y, z) becomes (z, y, -x): a vertical plane x' = c of the turned model is
// the level z = c of the model.
void AnalysisModel::turnNodes()
{
    // The upright coordinates are kept before the turn so restoreOriginalNodes can bring them
    // back.
    saveOriginalNodes();
    double *p = m_nodeCoordinates.get();
    // Node (1, 2, 3) becomes (3, 2, -1).
    for (unsigned int i = 0; i < m_nodeCount; ++i, p += 3) {
        const double x = p[0];
        p[0] = p[2];
        p[2] = -x;
    }
    // Only this many nodes are turned back later.
    m_turnedNodeCount = m_nodeCount;
    m_rotated = true;
    nodesMoved();
    recomputeBoundingBox();
}

// The exact inverse of the turn, over the nodes that were turned: nodes added
// since keep their coordinates, and nothing is read beyond the buffer.
void AnalysisModel::turnNodesBack()
{
    // Node (3, 2, -1) returns to (1, 2, 3).
    const unsigned int count = std::min(m_turnedNodeCount, m_nodeCount);
    double *p = m_nodeCoordinates.get();
    for (unsigned int i = 0; i < count; ++i, p += 3) {
        const double z = p[2];
        p[2] = p[0];
        p[0] = -z;
    }
    m_turnedNodeCount = 0;
    m_rotated = false;
    nodesMoved();
    recomputeBoundingBox();
}

void AnalysisModel::recomputeBoundingBox()
{
    // A model without nodes is left with a default box.
    m_boundingBox = BoundingBox();
    const double *p = m_nodeCoordinates.get();
    for (unsigned int i = 0; i < m_nodeCount; ++i, p += 3)
        m_boundingBox.extend(p[0], p[1], p[2]);
}

QStringList AnalysisModel::finalizeModel()
{
    qDebug("Finalize start");
    // The offset is taken before layers finalize, so they see shifted coordinates.
    if (m_offsetEnabled)
        shiftByOffset();

    qDebug("Layer Finalize start");
    // By pointer, not by name: layers that share a name are each finalized once.
    QList<ElementLayer *> layers = layersInNumberOrder();
    // Case-insensitive name order, stable, so layers whose names match apart from case keep
    // property-number order.
    std::stable_sort(layers.begin(), layers.end(), [](const ElementLayer *a, const ElementLayer *b) {
        return QString::compare(a->getName(), b->getName(), Qt::CaseInsensitive) < 0;
    });
    QList<ElementLayer *> contourLayers;
    for (ElementLayer *layer : qAsConst(layers)) {
        // Contour layers are put aside until every other layer is finalized.
        if (layer->displayCategory() == ElementLayer::ContourCategory)
            contourLayers.append(layer);
        else
            layer->finalize(m_modelInfoFile.get());
    }
    // Contour lines run through the finalized surfaces.
    QStringList problems;
    for (ElementLayer *layer : qAsConst(contourLayers)) {
        auto *contour = qobject_cast<ContourLineLayer *>(layer);
        // A contour-category layer that is not a ContourLineLayer is finalized like any other,
        // only later.
        if (!contour) {
            layer->finalize(m_modelInfoFile.get());
            continue;
        }
        // A failed build is recorded and the loop goes on, so one bad contour layer does not stop
        // the others; the caller gets the messages.
        try {
            buildContourLines(contour, true);
        } catch (const SwException &e) {
            problems << e.message();
        }
    }
    qDebug("Layer Finalize end");

    // Markers update last, against the final coordinates.
    for (Marker *marker : qAsConst(m_markers))
        marker->update();
    qDebug("Finalize end");
    return problems;
}

// An empty model has no plan centre: it takes no offset of its own.
void AnalysisModel::shiftByOffset()
{
    if (!m_hasOffset) {
        // First call: box x 1000..1010 and y 2000..2020 give offset (1005, 2010). Later calls, and
        // an offset set by setOffset, reuse the stored value, and each call subtracts it again.
        const Point3D centre = m_boundingBox.isValid() ? m_boundingBox.center() : Point3D();
        m_offset = QPointF(centre.x, centre.y);
        m_hasOffset = true;
        qDebug("model offset : x = %f, y = %f", m_offset.x(), m_offset.y());
    }
    const double dx = m_offset.x();
    const double dy = m_offset.y();
    double *p = m_nodeCoordinates.get();
    // Node (1000, 2000, 5) becomes (-5, -10, 5); z is never shifted.
    for (unsigned int i = 0; i < m_nodeCount; ++i, p += 3) {
        p[0] -= dx;
        p[1] -= dy;
    }
    m_boundingBox.translate(-dx, -dy, 0.0);
    nodesMoved();
    // Layers are passed (dx, dy), while markers are moved by (-dx, -dy).
    const double offset[2] = {dx, dy};
    const QList<ElementLayer *> layers = layersInNumberOrder();
    for (ElementLayer *layer : layers)
        layer->shiftBoundingBoxes(offset);
    for (Marker *marker : qAsConst(m_markers))
        marker->shiftBy(-dx, -dy, 0.0);
}

QList<ElementLayer *> AnalysisModel::layersInNumberOrder() const
{
    QList<ElementLayer *> layers;
    const QList<int> numbers = elementLayers();
    layers.reserve(numbers.size());
    // Every number comes from the keys of m_layers, so no entry here is null.
    for (int number : numbers)
        layers.append(m_layers.value(number));
    return layers;
}

void AnalysisModel::setOffsetEnabled(bool on)
{
    m_offsetEnabled = on;
    // Turning offsets off forgets the offset, so a later finalize with them on takes the centre
    // again.
    if (!on)
        m_hasOffset = false;
}

void AnalysisModel::setOffset(double x, double y)
{
    // Ignored while offsets are off.
    if (!m_offsetEnabled)
        return;
    m_offset = QPointF(x, y);
    m_hasOffset = true;
}

QPointF AnalysisModel::modelOffset() const
{
    // (0, 0) unless offsets are on and one has been taken or set.
    return m_offsetEnabled && m_hasOffset ? m_offset : QPointF(0.0, 0.0);
}

void AnalysisModel::reserveNodes(unsigned int n, bool withColors)
{
    // Everything about nodes is dropped, kept originals and the number table included, before room
    // is made.
    m_nodeNumbers.reset();
    m_nodeCoordinates.reset();
    m_originalNodes.reset();
    m_originalNodeCount = 0;
    m_nodeColors.reset();
    m_nodeTable.clear();
    m_nodeCount = 0;
    m_nodeCapacity = n;
    nodesMoved();
    // With no room, the first addNode grows the buffers to FirstBufferSize.
    if (n == 0)
        return;
    // Room only: every entry is written when its node is added.
    m_nodeNumbers.allocate(n);
    m_nodeCoordinates.allocate(3 * size_t(n));
    // Colours are kept only when asked for; addNode and setNodes write each new node's entry.
    if (withColors)
        m_nodeColors.allocateZeroed(3 * size_t(n));
    m_nodeTable.reserve(n);
}

// Colours and kept coordinates grow with the buffer, so nodes added later stay covered.
void AnalysisModel::growNodes(unsigned int capacity)
{
    m_nodeNumbers.resize(capacity);
    m_nodeCoordinates.resize(3 * size_t(capacity));
    if (m_nodeColors)
        m_nodeColors.resize(3 * size_t(capacity));
    if (m_originalNodes)
        m_originalNodes.resize(3 * size_t(capacity));
    m_nodeCapacity = capacity;
}

void AnalysisModel::addNode(int number, double x, double y, double z)
{
    if (m_nodeCount == m_nodeCapacity) {
        // Growth doubles: from 0 to FirstBufferSize, then twice that each time the buffer fills.
        const unsigned int capacity = m_nodeCapacity == 0 ? FirstBufferSize : 2 * m_nodeCapacity;
        qDebug("Next Node Buffer Size = %d", int(capacity));
        growNodes(capacity);
    }
    const unsigned int position = m_nodeCount;
    // The number is stored at the node's position, and the table maps it back to that position,
    // which elements store in place of numbers.
    m_nodeNumbers[position] = number;
    double *p = m_nodeCoordinates.get() + 3 * size_t(position);
    p[0] = x;
    p[1] = y;
    p[2] = z;
    // A new node's colour starts at zero, black.
    if (m_nodeColors)
        std::fill_n(m_nodeColors.get() + 3 * size_t(position), 3, 0.0f);
    m_nodeTable.insert(number, int(position));
    ++m_nodeCount;
    // The extent only grows here; nothing resets it.
    m_boundingBox.extend(x, y, z);
}

void AnalysisModel::setNodes(unsigned int n, const double *points, const float *colors,
                             bool append)
{
    unsigned int first = 0;
    // Appending to an empty model is the same as a fresh load.
    if (append && m_nodeCount > 0) {
        first = m_nodeCount;
        const size_t needed = size_t(m_nodeCount) + n;
        if (needed > m_nodeCapacity) {
            size_t capacity = m_nodeCapacity;
            // Capacity doubles until it holds all: 100 nodes at capacity 128 plus 50 new grow it
            // to 256.
            while (capacity < needed)
                capacity *= 2;
            growNodes(unsigned(capacity));
        }
        // Colours that first arrive on an append get a buffer over the whole capacity; only the
        // new nodes' entries are written below.
        if (colors && !m_nodeColors)
            m_nodeColors.allocateZeroed(3 * size_t(m_nodeCapacity));
    } else {
        // A fresh load discards earlier nodes and makes exactly n slots.
        reserveNodes(n, colors != nullptr);
    }

    std::copy_n(points, 3 * size_t(n), m_nodeCoordinates.get() + 3 * size_t(first));
    // Without given colours the new nodes' colours are zeroed.
    if (m_nodeColors) {
        float *target = m_nodeColors.get() + 3 * size_t(first);
        if (colors)
            std::copy_n(colors, 3 * size_t(n), target);
        else
            std::fill_n(target, 3 * size_t(n), 0.0f);
    }
    for (unsigned int position = first; position < first + n; ++position) {
        // Numbers are positions plus one: with 10 nodes, 5 appended get 11 to 15.
        const int number = int(position) + 1;
        m_nodeNumbers[position] = number;
        m_nodeTable.insert(number, int(position));
        const double *p = m_nodeCoordinates.get() + 3 * size_t(position);
        m_boundingBox.extend(p[0], p[1], p[2]);
    }
    m_nodeCount = first + n;
    nodesMoved();
}

// The first copy stays; nodes added since it was taken are appended to it.
void AnalysisModel::saveOriginalNodes()
{
    // Nothing was ever reserved, so there is nothing to keep.
    if (m_nodeCapacity == 0)
        return;
    if (!m_originalNodes) {
        // Sized to the capacity at the time; growNodes resizes it along with the coordinates.
        m_originalNodes.allocate(3 * size_t(m_nodeCapacity));
        m_originalNodeCount = 0;
    }
    // The copy already covers every node.
    if (m_originalNodeCount >= m_nodeCount)
        return;
    // Only nodes added since the last copy are copied: with 80 kept and 100 now, positions 80 to
    // 99 are copied.
    std::copy(m_nodeCoordinates.get() + 3 * size_t(m_originalNodeCount),
              m_nodeCoordinates.get() + 3 * size_t(m_nodeCount),
              m_originalNodes.get() + 3 * size_t(m_originalNodeCount));
    m_originalNodeCount = m_nodeCount;
}

// Nodes added after the copy was taken keep their coordinates.
void AnalysisModel::restoreOriginalNodes()
{
    if (!m_originalNodes)
        return;
    // Copies no more nodes than both counts allow.
    const size_t count = std::min(m_originalNodeCount, m_nodeCount);
    std::copy_n(m_originalNodes.get(), 3 * count, m_nodeCoordinates.get());
    nodesMoved();
}

void AnalysisModel::reserveElements(unsigned int n)
{
    // As in reserveNodes, all elements are dropped before room is made.
    m_elementNumbers.reset();
    m_elementTypes.reset();
    m_elementNodes.reset();
    m_elementTable.clear();
    m_elementCount = 0;
    m_elementCapacity = n;
    if (n == 0)
        return;
    // Room only: every entry is written when its element is added.
    m_elementNumbers.allocate(n);
    m_elementTypes.allocate(n);
    // Each element has MaxElementNodes slots whatever its node count.
    m_elementNodes.allocate(MaxElementNodes * size_t(n));
    m_elementTable.reserve(n);
}

void AnalysisModel::growElements(unsigned int capacity)
{
    m_elementNumbers.resize(capacity);
    m_elementTypes.resize(capacity);
    m_elementNodes.resize(MaxElementNodes * size_t(capacity));
    m_elementCapacity = capacity;
}

void AnalysisModel::addElement(int number, int typeCode, int propertyNumber,
                               const int *nodeNumbers)
{
    // The type code is checked before any node lookup.
    if (!isValidTypeCode(typeCode)) {
        qDebug("Illegal element elem no = %d, type = %d", number, typeCode);
        throw SwException(tr("Element data is invalid."));
    }
    // Resolved before anything is stored, so a failure leaves the buffer as it was.
    int nodeIndices[MaxElementNodes] = {};
    // Only the first typeCode % 100 node numbers are read; for 203 that is three, and slots 3
    // onward stay 0.
    const int nodeCount = typeCode % 100;
    for (int k = 0; k < nodeCount; ++k) {
        // Node numbers become buffer positions; a number never added fails the element.
        const int index = m_nodeTable.value(nodeNumbers[k], -1);
        if (index < 0) {
            qDebug("Illegal element elem no = %d, node no = %d", number, nodeNumbers[k]);
            throw SwException(tr("Element data is invalid."));
        }
        nodeIndices[k] = index;
    }

    // Grows by doubling, as addNode does.
    if (m_elementCount == m_elementCapacity) {
        const unsigned int capacity =
            m_elementCapacity == 0 ? FirstBufferSize : 2 * m_elementCapacity;
        qDebug("Next Element Buffer Size = %d", int(capacity));
        growElements(capacity);
    }
    const unsigned int position = m_elementCount;
    m_elementNumbers[position] = number;
    m_elementTypes[position] = typeCode;
    int *stored = m_elementNodes.get() + MaxElementNodes * size_t(position);
    // Positions, not numbers, are stored, so drawing needs no lookup.
    std::copy_n(nodeIndices, MaxElementNodes, stored);
    m_elementTable.insert(number, int(position));

    // The element goes to its property number's layer, made plain and white if new, before the
    // count includes it.
    plainLayer(propertyNumber)->addElement(int(position), typeCode, stored);
    ++m_elementCount;
}

void AnalysisModel::setElements(unsigned int n, const int *faces, bool append)
{
    // Faces give node positions, not numbers: 0 up to the node count.
    const auto isNode = [this](int position) {
        return position >= 0 && unsigned(position) < m_nodeCount;
    };
    // Every face is checked before anything is stored, so a bad face throws with the model
    // unchanged.
    for (size_t i = 0; i < n; ++i) {
        const int *face = faces + 4 * i;
        if (!isNode(face[0]) || !isNode(face[1]) || !isNode(face[2])
            || (face[3] != -1 && !isNode(face[3]))) {
            // Reports the face as its 1-based index in faces.
            qDebug("Illegal element elem no = %d", int(i) + 1);
            throw SwException(tr("Element data is invalid."));
        }
    }

    unsigned int first = 0;
    if (append && m_elementCount > 0) {
        first = m_elementCount;
        const size_t needed = size_t(m_elementCount) + n;
        if (needed > m_elementCapacity) {
            // Doubles unless that is still short, then takes twice the need: 100 elements at
            // capacity 128 plus 300 new grow it to 800.
            size_t capacity = 2 * size_t(m_elementCapacity);
            if (capacity < needed)
                capacity = 2 * needed;
            growElements(unsigned(capacity));
        }
    } else {
        reserveElements(n);
    }

    for (unsigned int position = first; position < first + n; ++position) {
        const int *face = faces + 4 * size_t(position - first);
        int *stored = m_elementNodes.get() + MaxElementNodes * size_t(position);
        // Slots past the face's nodes are zeroed.
        std::fill_n(stored, MaxElementNodes, 0);
        std::copy_n(face, 3, stored);
        // A fourth entry of -1 marks a triangle, typed 203; any other makes a quad, typed 204.
        if (face[3] == -1) {
            m_elementTypes[position] = 203;
        } else {
            stored[3] = face[3];
            m_elementTypes[position] = 204;
        }
        // Numbers are positions plus one, as in setNodes; unlike addElement, no layer receives
        // these elements.
        const int number = int(position) + 1;
        m_elementNumbers[position] = number;
        m_elementTable.insert(number, int(position));
    }
    m_elementCount = first + n;
}

void AnalysisModel::enterLayer(ElementLayer *layer)
{
    // A layer whose number is already present replaces the map's entry.
    m_layers.insert(layer->propertyNumber(), layer);
    // The first layer sets the maximum even when it is lower than a stale value left by deleted
    // layers.
    if (m_layers.size() == 1 || layer->propertyNumber() > m_maxPropertyNumber)
        m_maxPropertyNumber = layer->propertyNumber();
    qDebug("Element Layer prop no = %d", layer->propertyNumber());
    // Any layer update retires the model's list.
    connect(layer, &ElementLayer::updated, this, &AnalysisModel::updateGL);
}

// The layer of the number; a new one is white, unnamed and has no settings record.
ElementLayer *AnalysisModel::plainLayer(int propertyNumber)
{
    ElementLayer *layer = m_layers.value(propertyNumber);
    if (layer)
        return layer;
    layer = new ElementLayer(this, propertyNumber);
    layer->setColor(Qt::white);
    enterLayer(layer);
    return layer;
}

ElementLayer *AnalysisModel::createElementLayer(int propertyNumber, const QString &name,
                                                const float *rgba)
{
    // An existing layer is returned as it is; its name and colour are not changed.
    if (ElementLayer *existing = m_layers.value(propertyNumber))
        return existing;
    auto *layer = new ElementLayer(this, propertyNumber);
    layer->setName(name);
    if (rgba)
        layer->setColorRgba(rgba);
    else
        layer->setColor(Qt::white);
    enterLayer(layer);
    // When a layer record is made for the name, it supplies the default colour.
    if (LayerRecord *record = m_modelInfoFile->addLayerRecord(name))
        layer->defaultColor(record->color);
    return layer;
}

void AnalysisModel::addText(int propertyNumber, int nodeNumber, const QString &text)
{
    // Text goes through plainLayer, so an unknown number gets a new layer.
    plainLayer(propertyNumber)->addText(nodeNumber, text);
}

QList<int> AnalysisModel::elementLayers() const
{
    QList<int> numbers = m_layers.keys();
    // Ascending: the order every ordered walk over the layers uses.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QStringList AnalysisModel::layerNames() const
{
    QStringList names;
    const QList<int> numbers = elementLayers();
    for (int number : numbers)
        names << m_layers.value(number)->getName();
    return names;
}

// Layers are searched in ascending property-number order, so the answer is repeatable.
ElementLayer *AnalysisModel::findLayer(const QString &name) const
{
    const QList<int> numbers = elementLayers();
    for (int number : numbers) {
        ElementLayer *layer = m_layers.value(number);
        // Exact, case-sensitive match; among shared names the lowest number wins.
        if (layer->getName() == name)
            return layer;
    }
    return nullptr;
}

int AnalysisModel::maxPropertyNumber() const
{
    // 0 when empty, whatever stale value m_maxPropertyNumber holds, so the first new layer is
    // number 1.
    return m_layers.isEmpty() ? 0 : m_maxPropertyNumber;
}

void AnalysisModel::deleteLayer(ElementLayer *layer)
{
    // A null layer, or one that is not the entry for its own number, is ignored.
    if (!layer || m_layers.value(layer->propertyNumber()) != layer)
        return;
    // Listeners hear of the layer while it still exists.
    emit layerDeleted(layer);
    disconnect(this, nullptr, layer, nullptr);
    m_layers.remove(layer->propertyNumber());
    // Only deleting the highest number needs a new maximum; after the last layer goes,
    // maxPropertyNumber reports 0.
    if (layer->propertyNumber() == m_maxPropertyNumber && !m_layers.isEmpty()) {
        const QList<int> numbers = m_layers.keys();
        m_maxPropertyNumber = *std::max_element(numbers.begin(), numbers.end());
    }
    delete layer;
    updateGL();
}

QColor AnalysisModel::defaultColor(int i) const
{
    const int count = m_defaultColors.size();
    // Wraps both ways over the thirteen colours: 14 gives entry 1 and -1 the last entry.
    return QColor(m_defaultColors.at(((i % count) + count) % count));
}

bool AnalysisModel::hasVisibleUcdLayer() const
{
    return std::any_of(m_layers.cbegin(), m_layers.cend(), [](const ElementLayer *layer) {
        return layer->displayCategory() == ElementLayer::UcdCategory && layer->isVisible();
    });
}

bool AnalysisModel::hasVisibleContourLines() const
{
    return std::any_of(m_layers.cbegin(), m_layers.cend(), [](const ElementLayer *layer) {
        return layer->displayCategory() == ElementLayer::ContourCategory && layer->isVisible()
            && layer->usedElementCount() > 0;
    });
}

void AnalysisModel::addDataSet(DataSet *dataSet)
{
    if (dataSet)
        m_dataSets.append(dataSet);
}

DataSet *AnalysisModel::dataSet(int i) const
{
    // Null for an index out of range.
    return i >= 0 && i < m_dataSets.size() ? m_dataSets.at(i) : nullptr;
}

DataSet *AnalysisModel::dataSetOfKind(int kind) const
{
    // The first data set of that kind, in the order they were added.
    for (DataSet *dataSet : m_dataSets) {
        if (dataSet->kind() == kind)
            return dataSet;
    }
    return nullptr;
}

void AnalysisModel::addMarker(Marker *marker)
{
    // Null is ignored; the model deletes its markers.
    if (marker)
        m_markers.append(marker);
}

void AnalysisModel::setModelInfoFile(ModelInfoFile *file)
{
    if (!file)
        return;
    // The model takes ownership of a new file and deletes the one it had.
    if (file != m_modelInfoFile.get())
        m_modelInfoFile.reset(file);
    file->setModel(this);
    // Every layer, also one whose name another layer shares, takes its record's flag.
    const QList<int> numbers = elementLayers();
    for (int number : numbers) {
        ElementLayer *layer = m_layers.value(number);
        layer->setVisible(file->isLayerVisible(layer->getName()));
    }
    if (file->needsCoordinateConversion())
        setCoordinateConversion();
}

void AnalysisModel::setCoordinateConversion()
{
    const ModelInfoFile *file = m_modelInfoFile.get();
    if (!file || !file->needsCoordinateConversion())
        return;
    // A missing or unparsable setting reads as 0.
    const auto setting = [file](const char *key) {
        bool ok = false;
        const int value = file->coordinateSetting(QLatin1String(key), QString())
                              .toString().trimmed().toInt(&ok);
        return ok ? value : 0;
    };
    const int originalKind = setting("OriginalCoordinate");
    const int originalDatum = setting("OriginalDatum");
    // The zone number is read only for a nonzero kind.
    const int originalZone = originalKind != 0 ? setting("OriginalCoordinateNo") : 0;
    const int displayKind = setting("DisplayCoordinate");
    const int displayDatum = setting("DisplayDatum");
    const int displayZone = displayKind != 0 ? setting("DisplayCoordinateNo") : 0;

    const CoordinateSystemFactory factory;
    std::unique_ptr<CoordinateSystem> original;
    std::unique_ptr<CoordinateSystem> display;
    // Factory errors come back with the settings message first.
    try {
        original = factory.createCoordinateSystem(originalDatum, originalKind, originalZone);
        display = factory.createCoordinateSystem(displayDatum, displayKind, displayZone);
    } catch (const SwException &e) {
        throw SwException(tr("Illegal coordinate conversion settings.") + QLatin1Char('\n')
                          + e.message());
    }

    // Converted into a copy, so a node that cannot be converted leaves the model as it was.
    std::unique_ptr<double[]> converted(new double[3 * size_t(m_nodeCount)]);
    BoundingBox box;
    for (size_t i = 0; i < m_nodeCount; ++i) {
        const double *node = m_nodeCoordinates.get() + 3 * i;
        double *target = converted.get() + 3 * i;
        double lon, lat;
        // Each node goes through geographic longitude and latitude; z is copied unchanged.
        original->toGeographic(node[0], node[1], &lon, &lat);
        display->toProjected(lon, lat, &target[0], &target[1]);
        target[2] = node[2];
        box.extend(target[0], target[1], target[2]);
    }
    std::copy_n(converted.get(), 3 * size_t(m_nodeCount), m_nodeCoordinates.get());
    // The extent is rebuilt from the converted nodes.
    m_boundingBox = box;
}

QString AnalysisModel::iniFilePath() const
{
    // The file name starts after the last separator of either kind: "C:\data\model.txt" becomes
    // "C:\data\model.ini"; a dot is replaced only if it lies in the file name.
    const int nameStart = std::max(m_filePath.lastIndexOf(QLatin1Char('/')),
                                   m_filePath.lastIndexOf(QLatin1Char('\\'))) + 1;
    const int dot = m_filePath.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= nameStart ? m_filePath.left(dot + 1) : m_filePath;
    return stem + QLatin1String("ini");
}

QString AnalysisModel::linkFolder() const
{
    // The folder of the project file when the model came from a project, else of the model file.
    return QFileInfo(m_inProject ? m_projectPath : m_filePath).absolutePath();
}

// Each group is visited once, so a parent cycle made at run time cannot recurse forever.
bool AnalysisModel::isLayerGroupVisible(int groupId) const
{
    const ModelInfoFile *settings = m_modelInfoFile.get();
    // Breadth-first over the group and its descendants; true as soon as any member layer found by
    // name is visible.
    QList<int> pending{groupId};
    QSet<int> seen{groupId};
    while (!pending.isEmpty()) {
        const int id = pending.takeFirst();
        if (const LayerGroupRecord *group = settings->layerGroup(id)) {
            for (int member : group->members) {
                // Members are ids resolved to names; an id without a name is skipped.
                const QString name = settings->layerName(member);
                const ElementLayer *layer = name.isNull() ? nullptr : findLayer(name);
                if (layer && layer->isVisible())
                    return true;
            }
        }
        // Every group whose parent is this one is queued once.
        for (int i = 0; i < settings->layerGroupCount(); ++i) {
            const LayerGroupRecord *child = settings->layerGroupAt(i);
            if (child->parentId == id && !seen.contains(child->id)) {
                seen.insert(child->id);
                pending << child->id;
            }
        }
    }
    return false;
}

TextureRecord *AnalysisModel::addTexture(int texCoordCount, const double *texCoords,
                                         int triangleCount, const int *triangles,
                                         const QImage &image)
{
    // The model owns and deletes the texture.
    auto *texture = new TextureRecord(texCoordCount, texCoords, triangleCount, triangles, image);
    m_textures.append(texture);
    return texture;
}

namespace {

const int PointCloudModelType = 1;
const int SimpleFormModelType = 4;
const int UcdModelType = 5;
const int ZelvoModelType = 8;

// value in fixed notation with three decimals, exactly as std::to_chars writes it. Values
// of ordinary size that are not near a tie of the fourth decimal take an integer road,
// which is several times faster.
char *writeFixed3(char *out, char *end, double value)
{
    const double scaled = value * 1000.0;
    // Below 1e12 the scaled value fits an unsigned long long, and a fraction more than 0.001 away
    // from a tie rounds the same way to_chars does.
    if (std::abs(scaled) < 1e12) {
        // 12.3456 scales to 12345.6, rounds to 12346 and writes "12.346"; 1.2345 lies within the
        // margin of a tie and goes to to_chars.
        const double whole = std::nearbyint(scaled);
        if (std::abs(scaled - whole) < 0.499) {
            // The sign comes from value, so -0.0004 writes "-0.000" as to_chars does.
            if (std::signbit(value))
                *out++ = '-';
            const auto thousandths = static_cast<unsigned long long>(std::abs(whole));
            out = std::to_chars(out, end, thousandths / 1000).ptr;
            const auto fraction = unsigned(thousandths % 1000);
            *out++ = '.';
            *out++ = char('0' + fraction / 100);
            *out++ = char('0' + fraction / 10 % 10);
            *out++ = char('0' + fraction % 10);
            return out;
        }
    }
    return std::to_chars(out, end, value, std::chars_format::fixed, 3).ptr;
}

} // namespace

bool AnalysisModel::hasSurfaceLayer() const
{
    // Any layer of dimension 2 counts.
    return std::any_of(m_layers.cbegin(), m_layers.cend(),
                       [](const ElementLayer *layer) { return layer->dimension() == 2; });
}

bool AnalysisModel::hasContourLineLayer() const
{
    return std::any_of(m_layers.cbegin(), m_layers.cend(), [](const ElementLayer *layer) {
        return layer->displayCategory() == ElementLayer::ContourCategory;
    });
}

bool AnalysisModel::hasVisualizationLayer() const
{
    return std::any_of(m_layers.cbegin(), m_layers.cend(),
                       [](const ElementLayer *layer) { return layer->isVisualizationLayer(); });
}

// The one table of layer kinds. Kinds whose layer class is not built yet make no
// layer, like a kind that has none.
std::unique_ptr<VisualizationLayer> AnalysisModel::newVisualizationLayer(DataSet *dataSet, int kind,
                                                                         int propertyNumber)
{
    // Contour lines need no data set.
    if (kind == ContourLineLayer::KindCode)
        return std::make_unique<ContourLineLayer>(this, propertyNumber);
    // The other kinds show a data set; the UCD and Zelvo kinds only one of their own.
    if (!dataSet)
        return nullptr;
    // UCD and Zelvo kinds give null for a data set of another type.
    const bool zelvoData = dynamic_cast<ZelvoDataSet *>(dataSet) != nullptr;
    const bool ucdData = dynamic_cast<UcdDataSet *>(dataSet) != nullptr;
    switch (kind) {
    case SimplePointLayer::KindCode:
        return std::make_unique<SimplePointLayer>(this, dataSet, propertyNumber);
    case SimplePolylineLayer::KindCode:
        return std::make_unique<SimplePolylineLayer>(this, dataSet, propertyNumber);
    case SimpleQuadLayer::KindCode:
        return std::make_unique<SimpleQuadLayer>(this, dataSet, propertyNumber);
    case SimpleCircleLayer::KindCode:
        return std::make_unique<SimpleCircleLayer>(this, dataSet, propertyNumber);
    case SimpleSphereLayer::KindCode:
        return std::make_unique<SimpleSphereLayer>(this, dataSet, propertyNumber);
    case SimpleCylinderLayer::KindCode:
        return std::make_unique<SimpleCylinderLayer>(this, dataSet, propertyNumber);
    case SimpleHexaHedronLayer::KindCode:
        return std::make_unique<SimpleHexaHedronLayer>(this, dataSet, propertyNumber);
    case SimplePolarVectorLayer::KindCode:
        return std::make_unique<SimplePolarVectorLayer>(this, dataSet, propertyNumber);
    case UcdElementLayer::KindCode:
        return ucdData ? std::make_unique<UcdElementLayer>(this, dataSet, propertyNumber) : nullptr;
    case UcdNodeLayer::KindCode:
        return ucdData ? std::make_unique<UcdNodeLayer>(this, dataSet, propertyNumber) : nullptr;
    case ZelvoTimeSeriesLayer::KindCode:
        return zelvoData ? std::make_unique<ZelvoTimeSeriesLayer>(this, dataSet, propertyNumber)
                         : nullptr;
    case ZelvoCylinderLayer::KindCode:
        return zelvoData ? std::make_unique<ZelvoCylinderLayer>(this, dataSet, propertyNumber)
                         : nullptr;
    case ZelvoHexaLayer::KindCode:
        return zelvoData ? std::make_unique<ZelvoHexaLayer>(this, dataSet, propertyNumber)
                         : nullptr;
    default:
        return nullptr;
    }
}

VisualizationLayer *AnalysisModel::createVisualizationLayer(DataSet *dataSet, int kind,
                                                            const QString &name,
                                                            const QStringList &settings,
                                                            bool notify)
{
    // Refused at INT_MAX, where one more would overflow the number.
    if (!m_layers.isEmpty() && m_maxPropertyNumber == INT_MAX)
        return nullptr;
    // The next number after the highest: layers 1, 2 and 7 give 8, and no layers give 1.
    const int number = maxPropertyNumber() + 1;
    std::unique_ptr<VisualizationLayer> made = newVisualizationLayer(dataSet, kind, number);
    if (!made)
        return nullptr;
    made->setInitialName(name);
    // Settings are read before the layer is entered, so it is complete before it is registered and
    // announced.
    if (!settings.isEmpty())
        made->readSettings(settings);
    VisualizationLayer *layer = made.release();
    enterLayer(layer);
    qDebug("Visualization layer created. prop no = %d", number);
    // The record carries the layer's style, so finalizing the layer keeps it.
    LayerRecord *record = m_modelInfoFile->layerRecord(layer->getName());
    // A record of that name is reused before a new one is added.
    if (!record)
        record = m_modelInfoFile->addLayerRecord(layer->getName());
    layer->defaultColor(record->color);
    // Silent when notify is false; no redraw and no layerAdded.
    if (notify) {
        updateGL();
        emit layerAdded(layer);
    }
    return layer;
}

void AnalysisModel::buildContourLines(ContourLineLayer *layer, bool rebuild)
{
    if (!layer)
        return;
    // A rebuild clears the old lines first.
    if (rebuild)
        layer->clearElements();
    try {
        // Levels span the model's node heights, and all layers are passed in number order.
        layer->generateContours(m_boundingBox.zmin, m_boundingBox.zmax, layersInNumberOrder());
    } catch (const SwException &) {
        // A failed build leaves the layer empty and finalized before the error goes on.
        layer->clearElements();
        layer->finalize(m_modelInfoFile.get());
        throw;
    }
    layer->finalize(m_modelInfoFile.get());
    // Only a new layer is announced.
    if (!rebuild)
        emit layerAdded(layer);
}

QString AnalysisModel::contourRefusal(int span) const
{
    const double min = m_boundingBox.zmin;
    const double max = m_boundingBox.zmax;
    // An empty string means the span is accepted.
    if (ContourLineLayer::levelCount(min, max, span) > ContourLineLayer::MaxLevels)
        return ContourLineLayer::tooManyLevelsMessage(min, max, span);
    return QString();
}

// Simple forms keep one file beside their index, whatever the index is named. Beside
// other data, an existing file, or the "_vis.csv" read in its absence, is rewritten even
// without contour layers, so layers the user deleted do not come back at the next load:
// a "_vis.ini" written beside a "_vis.csv" is the one read from then on.
QString AnalysisModel::visualizationSettingsPath() const
{
    // A model read from a project has no folder of its own to write into.
    if (m_inProject)
        return QString();
    // The folder keeps its trailing separator.
    const QString folder = m_filePath.left(m_filePath.size() - DataPath::fileName(m_filePath).size());
    switch (m_modelType) {
    case SimpleFormModelType:
        // A boring folder shares the type but keeps no visualization settings.
        if (!DataPath::fileName(m_filePath).endsWith(QLatin1String("simple_form.csv"),
                                                     Qt::CaseInsensitive))
            return QString();
        return folder + QLatin1String("simple_vis.ini");
    case UcdModelType:
    case ZelvoModelType:
        return DataPath::visualizationFileOf(m_filePath);
    default:
        break;
    }
    const QString stem = DataPath::withoutSuffix(m_filePath);
    const QString path = stem + QLatin1String("_vis.ini");
    const auto existing = [&](const QString &name) {
        // Empty for a path without a folder; otherwise whatever DataPath::resolve finds for the
        // bare name there.
        return folder.isEmpty() ? QString() : DataPath::resolve(folder, DataPath::fileName(name));
    };
    const QString ini = existing(path);
    // An existing "_vis.ini" always wins, as a cleaned path.
    if (!ini.isEmpty())
        return QDir::cleanPath(ini);
    // Without an ini, one is written only when there are contour layers or an old csv to replace;
    // otherwise nothing is saved.
    if (hasContourLineLayer() || !existing(stem + QLatin1String("_vis.csv")).isEmpty())
        return path;
    return QString();
}

std::unique_ptr<SourceInterface> AnalysisModel::settingsWriter() const
{
    switch (m_modelType) {
    case SimpleFormModelType:
        // The writer is made with no parent.
        return std::make_unique<SimpleFormInterface>(nullptr);
    case UcdModelType:
        return std::make_unique<UcdInterface>(nullptr, false);
    case ZelvoModelType:
        return std::make_unique<ZelvoInterface>(nullptr);
    default:
        return std::make_unique<TxtSurfaceInterface>(nullptr, false, false);
    }
}

bool AnalysisModel::saveVisualizationSettings()
{
    const QString path = visualizationSettingsPath();
    // No path means nothing is kept for this model, which counts as success.
    if (path.isEmpty())
        return true;
    try {
        settingsWriter()->saveVisualizationSettings(this, path);
    } catch (const SwException &e) {
        qDebug("Visualization settings not saved: %s", qPrintable(e.message()));
        return false;
    }
    return true;
}

void AnalysisModel::exportLayerData(const QString &path)
{
    // Only point-cloud models export.
    if (m_modelType != PointCloudModelType)
        return;
    // The range is 100 steps, and pointCloudRows reports one step per hundredth of the nodes.
    emit operationOpened(tr("Exporting data..."), 100);
    QByteArray rows;
    const bool formatted = pointCloudRows(&rows);
    // Running out of room while formatting and a failed write end the same way.
    if (!formatted || !SaveFile::write(path, rows)) {
        emit operationClosed(tr("Data export failed."), true, true);
        return;
    }
    emit operationClosed(tr("Data export has been completed."), true, false);
}

// One row per node, "x,y,z,r,g,b": the coordinates before the model offset was taken
// off, the colour in 0..255. Without node colours every row takes layer 1's colour.
bool AnalysisModel::pointCloudRows(QByteArray *rows)
{
    // Room for the longest row: three doubles in fixed notation and three integers.
    constexpr int MaxRow = 1200;
    // The offset is added back to x and y, so exported coordinates match the source.
    const QPointF offset = modelOffset();
    const ElementLayer *first = elementLayer(1);
    const QColor flat = first ? first->color() : QColor(Qt::white);
    const float flatColor[3] = {float(flat.redF()), float(flat.greenF()), float(flat.blueF())};
    // Progress fires every step nodes: 250 nodes give a step of 2, and under 200 nodes give a step
    // of 1.
    const unsigned int step = std::max(1u, m_nodeCount / 100);
    int progress = 0;
    // About 40 bytes per row, capped at INT_MAX / 2 so the doubling below cannot overflow an int.
    rows->resize(int(std::min<qint64>(qint64(m_nodeCount) * 40 + MaxRow, INT_MAX / 2)));
    int used = 0;
    for (unsigned int i = 0; i < m_nodeCount; ++i) {
        // Each row gets MaxRow bytes of room; the buffer doubles before a row could run past it,
        // and formatting gives up once it is past INT_MAX / 2.
        if (rows->size() - used < MaxRow) {
            if (rows->size() > INT_MAX / 2)
                return false;
            rows->resize(rows->size() * 2);
        }
        const double *p = m_nodeCoordinates.get() + 3 * size_t(i);
        const float *c = m_nodeColors ? m_nodeColors.get() + 3 * size_t(i) : flatColor;
        char *const start = rows->data() + used;
        char *const end = start + MaxRow;
        char *out = writeFixed3(start, end, p[0] + offset.x());
        *out++ = ',';
        out = writeFixed3(out, end, p[1] + offset.y());
        *out++ = ',';
        out = writeFixed3(out, end, p[2]);
        for (int k = 0; k < 3; ++k) {
            *out++ = ',';
            // Colours from 0 to 1 are scaled and rounded to 0..255: 0.5 gives 128.
            out = std::to_chars(out, end, std::lround(double(c[k]) * 255.0)).ptr;
        }
        *out++ = '\n';
        used += int(out - start);
        if ((i + 1) % step == 0)
            emit operationProcessed(++progress);
    }
    // Trimmed to the bytes written.
    rows->resize(used);
    return true;
}
