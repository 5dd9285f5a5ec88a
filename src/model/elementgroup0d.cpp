/*
 * Draws a layer's point elements as GL points at model nodes. addElement keeps each element's node
 * indices as the group's index list, and each draw reads the point size and the always-on-top flag
 * from the model info file first. draw and drawByValue both go through drawIndexed, which makes
 * one glDrawElements call over the model's vertex array; drawableIndices validates the indices for
 * it and keeps the result until the list or the node count changes. divide tags every listed point
 * 1 or -1 against the dividing line, and drawDivided then draws the shown side's points one vertex
 * at a time, or both sides shifted apart in offset display.
 */
#include "elementgroup0d.h"

#include "analysismodel.h"
#include "anchorpointscan.h"
#include "colorscale.h"
#include "dataset.h"
#include "dividingline.h"
#include "modelinfofile.h"

#include <QtGui/qopengl.h>

#include <algorithm>

namespace {

// The size used when there is no model info file, or when its value does not parse or is not
// positive.
constexpr double DefaultPointSize = 1.5;

// Puts the client arrays back as they were found.
class ClientArrayGuard
{
public:
    // Records whether both client arrays are enabled, so drawIndexed can change them freely and
    // the destructor restores them on every return path, including the early ones.
    ClientArrayGuard()
        : m_vertexArray(glIsEnabled(GL_VERTEX_ARRAY)), m_colorArray(glIsEnabled(GL_COLOR_ARRAY))
    {
    }
    ~ClientArrayGuard()
    {
        restore(GL_VERTEX_ARRAY, m_vertexArray);
        restore(GL_COLOR_ARRAY, m_colorArray);
    }
    ClientArrayGuard(const ClientArrayGuard &) = delete;
    ClientArrayGuard &operator=(const ClientArrayGuard &) = delete;

private:
    static void restore(GLenum array, GLboolean enabled)
    {
        if (enabled)
            glEnableClientState(array);
        else
            glDisableClientState(array);
    }

    GLboolean m_vertexArray;
    GLboolean m_colorArray;
};

} // namespace

ElementGroup0D::ElementGroup0D(AnalysisModel *model, int propertyNumber)
    : ElementGroup(model, propertyNumber)
{
}

ElementGroup0D::~ElementGroup0D() = default;

void ElementGroup0D::addElement(int elementIndex, int typeCode, const int *nodeIndices)
{
    Q_UNUSED(elementIndex);
    // The node count is the type code modulo 100, so a type code of 102 appends two indices. Each
    // node index is also passed to extendByNode; indices are not checked here but only when
    // drawing.
    const int nodeCount = typeCode % 100;
    for (int k = 0; k < nodeCount; ++k) {
        appendIndex(nodeIndices[k]);
        extendByNode(nodeIndices[k]);
    }
}

ElementGroup0D::PointSettings ElementGroup0D::readSettings() const
{
    // The defaults are size 1.5 with depth testing left on, and they come back unchanged when
    // there is no model or no info file.
    PointSettings settings{DefaultPointSize, false};
    ModelInfoFile *file = m_model ? m_model->modelInfoFile() : nullptr;
    if (!file)
        return settings;
    bool ok = false;
    const double size =
        file->pointCloudValue(QStringLiteral("PointCloudPointSize"), DefaultPointSize)
            .toDouble(&ok);
    // A value that fails to parse, or is zero or negative, leaves the default size in place.
    if (ok && size > 0.0)
        settings.size = size;
    settings.alwaysOnTop =
        file->pointCloudValue(QStringLiteral("PointCloudAlwaysTop"), QString()).toBool();
    return settings;
}

bool ElementGroup0D::isNode(int index) const
{
    // Only 0 .. nodeCount - 1 name model nodes. A negative index fails the first test before the
    // unsigned cast, so it cannot wrap round to a large index.
    return index >= 0 && unsigned(index) < m_model->nodeCount();
}

const unsigned int *ElementGroup0D::drawableIndices(unsigned int *count)
{
    const int *list = m_elementIndices.get();
    // The list is scanned again only when its pointer, its length or the model's node count
    // changes; otherwise the last result is reused. A list edited in place at the same address and
    // length is not rescanned.
    if (list != m_checkedList || m_elementCount != m_checkedCount
        || m_model->nodeCount() != m_checkedNodeCount) {
        m_checkedList = list;
        m_checkedCount = m_elementCount;
        m_checkedNodeCount = m_model->nodeCount();
        // When every index is valid, the list itself goes to GL, reinterpreted as unsigned because
        // all its values are non-negative. Otherwise only the valid indices are copied to
        // m_validIndices, in list order.
        m_allIndicesValid = std::all_of(list, list + m_elementCount,
                                        [this](int index) { return isNode(index); });
        m_validIndices.clear();
        if (!m_allIndicesValid) {
            for (unsigned int i = 0; i < m_elementCount; ++i) {
                if (isNode(list[i]))
                    m_validIndices.push_back(unsigned(list[i]));
            }
        }
    }
    if (m_allIndicesValid) {
        *count = m_elementCount;
        return reinterpret_cast<const unsigned int *>(list);
    }
    *count = unsigned(m_validIndices.size());
    return m_validIndices.data();
}

// colors: one triple per model node, or null for the group colour.
void ElementGroup0D::drawIndexed(const PointSettings &settings, const float *colors)
{
    unsigned int count = 0;
    const unsigned int *indices = drawableIndices(&count);
    // An empty list, or one with no valid index, draws nothing and leaves GL state untouched.
    if (count == 0)
        return;
    ClientArrayGuard guard;
    glEnableClientState(GL_VERTEX_ARRAY);
    // Vertices come straight from the model's coordinate array, three doubles per node, so the
    // indices address model nodes directly with no local renumbering.
    glVertexPointer(3, GL_DOUBLE, 0, m_model->nodeCoordinates());
    if (colors) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(3, GL_FLOAT, 0, colors);
    } else {
        // A uniform colour needs no array, so no index can read past one.
        glDisableClientState(GL_COLOR_ARRAY);
        glColor3f(float(m_color.redF()), float(m_color.greenF()), float(m_color.blueF()));
    }
    glPointSize(float(settings.size));
    // Points are drawn unlit, and lighting is switched back on afterwards.
    glDisable(GL_LIGHTING);
    glDrawElements(GL_POINTS, GLsizei(count), GL_UNSIGNED_INT, indices);
    glEnable(GL_LIGHTING);
}

void ElementGroup0D::draw()
{
    if (!m_elementIndices || m_elementCount == 0)
        return;
    const PointSettings settings = readSettings();
    // With always-on-top, depth testing is off only for this draw, so the points show through
    // surfaces; it is switched back on after.
    if (settings.alwaysOnTop)
        glDisable(GL_DEPTH_TEST);
    drawIndexed(settings, m_model->nodeColors());
    if (settings.alwaysOnTop)
        glEnable(GL_DEPTH_TEST);
}

// The colours cover every model node, so any listed node gets its own value.
void ElementGroup0D::drawByValue(DataSet *source, ColorScale *scale)
{
    if (!m_elementIndices || m_elementCount == 0 || !source || !scale)
        return;
    const PointSettings settings = readSettings();
    if (settings.alwaysOnTop)
        glDisable(GL_DEPTH_TEST);

    // The colour array spans every model node and starts zero-filled, because the indexed draw
    // reads colours by model node index. For example, a 1000-node model gives 3000 floats even for
    // a group of ten points.
    std::vector<float> colors(3 * size_t(m_model->nodeCount()), 0.0f);
    const int *numbers = m_model->nodeNumbers();
    for (unsigned int i = 0; i < m_elementCount; ++i) {
        const int node = m_elementIndices[i];
        if (!isNode(node))
            continue;
        // The data set is looked up by the node's number, taken from the model's number array, not
        // by its index.
        const QColor color = scale->color(source->currentValue(numbers[node]));
        float *rgb = colors.data() + 3 * size_t(node);
        rgb[0] = float(color.redF());
        rgb[1] = float(color.greenF());
        rgb[2] = float(color.blueF());
    }
    drawIndexed(settings, colors.data());

    if (settings.alwaysOnTop)
        glEnable(GL_DEPTH_TEST);
}

void ElementGroup0D::drawDivided(bool cut, bool fill)
{
    Q_UNUSED(cut);
    Q_UNUSED(fill);
    if (!m_elementIndices || m_elementCount == 0)
        return;
    const PointSettings settings = readSettings();
    if (settings.alwaysOnTop)
        glDisable(GL_DEPTH_TEST);
    // The offset is used only in offset display. Otherwise there is no shift, and only points
    // whose side equals m_displaySide are drawn.
    const Point3D offset = m_displayMode == OffsetDisplay ? m_displayOffset : Point3D();
    const double *coordinates = m_model->nodeCoordinates();
    const float *nodeColors = m_model->nodeColors();

    glDisable(GL_LIGHTING);
    glPointSize(float(settings.size));
    glColor3f(float(m_color.redF()), float(m_color.greenF()), float(m_color.blueF()));
    glBegin(GL_POINTS);
    for (unsigned int i = 0; i < m_elementCount; ++i) {
        const int node = m_elementIndices[i];
        if (!isNode(node))
            continue;
        // Without classes, as before divide has run, every point counts as side 1; a class of 0
        // also counts as 1.
        const int side = m_classes && m_classes[i] < 0 ? -1 : 1;
        if (m_displayMode != OffsetDisplay && side != m_displaySide)
            continue;
        // Where the model has per-node colours, they replace the group colour vertex by vertex.
        if (nodeColors)
            glColor3fv(nodeColors + 3 * size_t(node));
        const double *p = coordinates + 3 * size_t(node);
        // The sides move in opposite directions: side 1 by +offset and side -1 by -offset.
        glVertex3d(p[0] + side * offset.x, p[1] + side * offset.y, p[2] + side * offset.z);
    }
    glEnd();
    glEnable(GL_LIGHTING);

    if (settings.alwaysOnTop)
        glEnable(GL_DEPTH_TEST);
}

void ElementGroup0D::divide(DividingLine *line)
{
    resetDivide();
    if (m_elementCount == 0)
        return;
    // The classes start zero-filled, so with no line or no index list every entry stays 0, which
    // drawDivided treats as side 1; invalid indices keep 0 as well.
    m_classes.reset(new int[m_elementCount]());
    if (!m_elementIndices || !line)
        return;
    const double *coordinates = m_model->nodeCoordinates();
    for (unsigned int i = 0; i < m_elementCount; ++i) {
        const int node = m_elementIndices[i];
        if (!isNode(node))
            continue;
        const double *p = coordinates + 3 * size_t(node);
        // Only x and y are tested against the line: inside gives 1 and outside gives -1.
        m_classes[i] = line->contains(p[0], p[1]) ? 1 : -1;
    }
}

void ElementGroup0D::resetDivide()
{
    m_classes.reset();
}

QList<Point3D> ElementGroup0D::anchorPoints() const
{
    AnchorPointScan scan;
    for (unsigned int i = 0; i < m_elementCount; ++i) {
        // Only valid node indices reach the scan, so an invalid entry never adds an anchor.
        if (isNode(m_elementIndices[i]))
            scan.take(vertexPosition(m_elementIndices[i]));
    }
    return scan.points();
}
