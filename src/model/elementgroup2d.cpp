/*
 * Turns a layer's triangle, quadrilateral and solid elements into a drawable triangle surface,
 * draws it in several colouring modes, cuts it with a dividing line and writes it to DXF.
 * buildGeometry enters every face of each usable element into temporary BuildTables and keeps only
 * the faces met once. It then computes face normals and averaged node normals, marks boundary and
 * sharp edges, and leaves per-corner arrays behind: corner nodes with flat and smooth normal
 * indices, the element and face code of each triangle, and the feature-edge node pairs. The
 * drawing methods walk those arrays. divide saves them and lets the line's generators append cut
 * triangles, section faces and section lines through the add and record methods; it then gives
 * each triangle a side, and resetDivide restores the saved arrays. Texture entries, shadow colours
 * and the plan grid are all derived from the same arrays and are rebuilt when they change.
 */
#include "elementgroup2d.h"

#include "analysismodel.h"
#include "colorscale.h"
#include "crosssectiongenerator2d.h"
#include "dataset.h"
#include "dividingline.h"
#include "dxfoutput.h"
#include "graphnode.h"
#include "indexranks.h"
#include "largeblock.h"
#include "layeroffset.h"
#include "litmaterial.h"
#include "podbuffer.h"
#include "texturerecord.h"
#include "trianglegeometry.h"
#include "unlitdrawing.h"

#include <QDebug>
#include <QTextStream>
#include <QtGui/qopengl.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <limits>

namespace {

// An element's row in the model's node table has this many entries, so the nodes of element e
// start at MaxNodes * e.
constexpr int MaxNodes = AnalysisModel::MaxElementNodes;

// The polygon offset of a group's faces while they are drawn: with the model's
// layer offset, the given units. Contour lines lie on the faces they were traced on:
// under them the faces also give way by their slope, so that the lines show whole
// where nothing stands in front of them. An offset set for the lines alone is taken
// back afterwards.
class FaceOffset
{
public:
    // Two units per layer number, in float: material numbers of UCD cells reach it unchanged.
    FaceOffset(const AnalysisModel *model, int propertyNumber)
    {
        // For example, layer 5 gets 10 units when the layer offset is on. Without it, contour
        // lines alone give a slope of 1 with one unit, which the destructor clears.
        const GLfloat units = 2.0f * GLfloat(propertyNumber);
        const GLfloat slope = model && model->hasVisibleContourLines() ? 1.0f : 0.0f;
        if (isLayerOffsetEnabled(model)) {
            glPolygonOffset(slope, units);
        } else if (slope != 0.0f) {
            glPolygonOffset(slope, 1.0f);
            m_reset = true;
        }
    }
    ~FaceOffset()
    {
        // Only an offset this object set on its own is cleared; an offset set for the layer stays
        // in force for later draws.
        if (m_reset)
            glPolygonOffset(0.0f, 0.0f);
    }
    FaceOffset(const FaceOffset &) = delete;
    FaceOffset &operator=(const FaceOffset &) = delete;

private:
    bool m_reset = false;
};

// The faces of one element type as node positions of the element; the fourth
// position is -1 for a triangular face. Face numbers run from firstFace on.
struct FaceTable
{
    int typeCode;
    int firstFace;
    int faceCount;
    int faces[6][4];
};

// A planar element has one face numbered 0. Each solid lists its outer faces numbered from 1, with
// four positions for a quadrilateral face and a final -1 for a triangular one.
const FaceTable FaceTables[] = {
    {ElementGroup::Triangle, 0, 1, {{0, 1, 2, -1}}},
    {ElementGroup::Quadrilateral, 0, 1, {{0, 1, 2, 3}}},
    {ElementGroup::Tetrahedron, 1, 4, {{0, 1, 2, -1}, {3, 0, 1, -1}, {3, 1, 2, -1}, {3, 2, 0, -1}}},
    {ElementGroup::Pyramid, 1, 5,
     {{0, 1, 2, 3}, {4, 0, 1, -1}, {4, 1, 2, -1}, {4, 2, 3, -1}, {4, 3, 0, -1}}},
    {ElementGroup::Prism, 1, 5,
     {{0, 1, 2, -1}, {3, 4, 5, -1}, {0, 1, 4, 3}, {1, 2, 5, 4}, {2, 0, 3, 5}}},
    {ElementGroup::Hexahedron, 1, 6,
     {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}}},
};

// Room for count entries; a large block is filled with few page faults.
template <typename T>
void reserveLarge(std::vector<T> &values, size_t count)
{
    // After reserve, data() points at the whole capacity, so the advice covers the full block
    // before push_back fills it.
    values.reserve(count);
    LargeBlock::adviseHugePages(values.data(), values.capacity() * sizeof(T));
}

const FaceTable *faceTable(int typeCode)
{
    // A linear search over the six tables. It returns null for any type without faces, and callers
    // treat such an element as unusable.
    for (const FaceTable &table : FaceTables) {
        if (table.typeCode == typeCode)
            return &table;
    }
    return nullptr;
}

Point3D operator-(const Point3D &a, const Point3D &b)
{
    return Point3D(a.x - b.x, a.y - b.y, a.z - b.z);
}

Point3D cross(const Point3D &a, const Point3D &b)
{
    return Point3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double dot(const Point3D &a, const Point3D &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A degenerate face (collinear nodes) gets the zero normal rather than NaN.
Point3D unitNormal(const Point3D &p0, const Point3D &p1, const Point3D &p2)
{
    // Only the first three nodes count, so a quadrilateral gets the normal of its first triangle,
    // and the normal points the way the node order turns.
    const Point3D n = cross(p1 - p0, p2 - p0);
    const double length = std::sqrt(dot(n, n));
    if (length == 0.0)
        return Point3D();
    return Point3D(n.x / length, n.y / length, n.z / length);
}

// The shift of the divided group for one side (1 or -1; 0 for none).
Point3D sideOffset(const Point3D &shift, int side)
{
    // Side 1 keeps the shift, -1 negates it and 0 gives no shift.
    return Point3D(shift.x * side, shift.y * side, shift.z * side);
}

void glVertex(const Point3D &p, const Point3D &shift)
{
    glVertex3d(p.x + shift.x, p.y + shift.y, p.z + shift.z);
}

// Positions on the colour ramp of the nodes' values: a node's value goes through the
// scale once, however many corners share the node.
class NodeRampPositions
{
public:
    // The ramp position of the value the data set returns for -1 becomes the fallback for nodes
    // outside the value array.
    NodeRampPositions(const std::vector<double> &values, DataSet *source, ColorScale *scale)
        : m_values(values)
        , m_scale(scale)
        , m_positions(values.size(), Unknown)
        , m_outside(of(source->currentValue(-1).toDouble()))
    {
    }

    float of(double value) const { return float(m_scale->textureCoordinate(QVariant(value))); }
    // The position of a value the data set does not hold.
    float outside() const { return m_outside; }
    float ofNode(int node)
    {
        // Positions are computed on first use and cached by node index, so a node shared by many
        // corners is looked up in the scale once.
        if (node < 0 || size_t(node) >= m_positions.size())
            return m_outside;
        float &known = m_positions[size_t(node)];
        if (known == Unknown)
            known = of(m_values[size_t(node)]);
        return known;
    }

private:
    static constexpr float Unknown = -1.0f;
    const std::vector<double> &m_values;
    ColorScale *m_scale;
    std::vector<float> m_positions;
    float m_outside;
};

} // namespace

// Working tables of buildGeometry. Nodes are numbered locally, 0 .. n - 1 in
// the order of their model indices, so that the tables cost what the group's
// own nodes cost whatever the size of the model. Per-node lists are laid out
// one after another, each with the room counted before it is filled.
struct ElementGroup2D::BuildTables
{
    // Maps model node indices to local numbers 0 .. n - 1 and back: rank gives the local number
    // and value gives the model index.
    std::unique_ptr<IndexRanks> ranks;
    // The local nodes of each entered face, with -1 in the fourth slot for a triangle; this also
    // gives each face its number.
    std::vector<std::array<int, 4>> faceNodes;
    std::vector<int> faceElements;
    std::vector<int> faceCodes;
    // How often each face was met, while the faces are entered.
    std::vector<int> faceUses;
    // Then the faces met once are counted: each one's place among them, -1 for the others.
    std::vector<int> countedFace;
    int countedFaces = 0;
    // By counted face.
    PodBuffer<Point3D> faceNormals;
    // Per face: bit k marks side k as a boundary, bit 4 + k as the sharp edge it closes.
    std::vector<unsigned char> sideMarks;
    // Per local node: the index of its normal, or -1 where its corners take
    // their faces' normals (on a sharp edge, or without faces).
    std::vector<int> nodeNormals;
    int keptNodeNormals = 0;
    // The face lists are laid out end to end: node n's faces are faceLists[faceListStart[n] ..
    // faceListStart[n] + faceListSize[n]). During entry the sizes also serve as fill counters.
    PodBuffer<unsigned int> faceListStart;
    std::vector<unsigned int> faceListSize;
    PodBuffer<int> faceLists;

    int local(int node) const { return ranks->rank(node); }
    int model(int local) const { return ranks->value(size_t(local)); }
    bool faceHasNode(int face, int node) const
    {
        const std::array<int, 4> &f = faceNodes[size_t(face)];
        return f[0] == node || f[1] == node || f[2] == node || f[3] == node;
    }
    // Whether the two nodes are neighbours on the face's rim.
    bool faceHasSide(int face, int a, int c) const
    {
        const std::array<int, 4> &f = faceNodes[size_t(face)];
        // The sides wrap round, so a triangle (p, q, r) has the sides pq, qr and rp, and either
        // direction of a pair matches.
        const int sides = f[3] < 0 ? 3 : 4;
        for (int k = 0; k < sides; ++k) {
            const int p = f[size_t(k)];
            const int q = f[size_t((k + 1) % sides)];
            if ((p == a && q == c) || (p == c && q == a))
                return true;
        }
        return false;
    }
};

ElementGroup2D::ElementGroup2D(AnalysisModel *model, int propertyNumber)
    : ElementGroup(model, propertyNumber)
{
}

// The texture belongs to the model, which may be going too: only the section
// nodes, which are the group's own, are deleted here.
ElementGroup2D::~ElementGroup2D()
{
    qDeleteAll(m_sectionNodes);
    m_sectionNodes.clear();
}

void ElementGroup2D::setColor(const QColor &color)
{
    m_color = color;
    // Shadow colours are derived from the group colour, so they are recomputed while shadows are
    // on.
    if (m_shadowMode != NoShadow)
        computeShadowColors();
}

void ElementGroup2D::setShadowMode(int mode, int darkness)
{
    // A negative mode is clamped to 0. Line and light shadows compute their colours at once, and
    // NoShadow frees them.
    m_shadowMode = unsigned(std::max(mode, 0));
    m_darkness = darkness;
    if (mode == LineShadow || mode == LightShadow)
        computeShadowColors();
    else if (mode == NoShadow)
        m_shadowColors = {};
}

// Sized to the corners there are now, also while divided, when the working
// corners outnumber those of the undivided group.
void ElementGroup2D::computeShadowColors()
{
    if (m_shadowMode != LineShadow && m_shadowMode != LightShadow)
        return;
    // One RGB triple per current corner.
    const unsigned int corners = cornerCount();
    m_shadowColors.resize(3 * size_t(corners));
    if (m_shadowMode == LineShadow) {
        // Corners at feature nodes take a darker shade; for example, darkness 25 gives
        // darker(150), which divides the brightness by 1.5.
        const QColor dark = m_color.darker(100 + 2 * m_darkness);
        for (unsigned int i = 0; i < corners; ++i) {
            const QColor &c = m_featureNodes.contains(m_cornerNodes[i]) ? dark : m_color;
            m_shadowColors[3 * i] = c.redF();
            m_shadowColors[3 * i + 1] = c.greenF();
            m_shadowColors[3 * i + 2] = c.blueF();
        }
        return;
    }
    // Light shadow darkens each corner by how far its normal turns from a fixed light direction,
    // whose z component is the sine of the angle.
    const double angle = 0.785398175;
    const Point3D light(std::cos(angle) * std::cos(angle), std::cos(angle) * std::sin(angle),
                        std::sin(angle));
    // The largest amount subtracted from each channel. For example, darkness 40 gives 255 -
    // int(0.6 * 255) = 255 - 153 = 102.
    const int reduction = 255 - int((1.0 - m_darkness / 100.0) * 255.0);
    const int channels[3] = {m_color.red(), m_color.green(), m_color.blue()};
    for (unsigned int i = 0; i < corners; ++i) {
        const double u = qBound(0.0, dot(cornerNormal(i), light), 1.0);
        // A normal along the light (u = 1) keeps the colour, and u = 0, facing away or sideways,
        // loses the full reduction. For example, u = 0.5 with a reduction of 102 gives int(51.5) =
        // 51 per channel.
        const int step = int((1.0 - u) * reduction + 0.5);
        // Each channel is clamped to 0 .. 255 before it is scaled to 0 .. 1.
        for (int k = 0; k < 3; ++k)
            m_shadowColors[3 * i + k] = qBound(0, channels[k] - step, 255) / 255.0;
    }
}

void ElementGroup2D::setSurfaceTexture(TextureRecord *texture, const int *triangleIndices)
{
    m_texture = texture;
    // One texture entry per element list position, taken from the caller's array.
    if (triangleIndices && m_elementCount > 0)
        m_elementTextureTriangles.assign(triangleIndices, triangleIndices + m_elementCount);
    else
        m_elementTextureTriangles.clear();
    remapTextureTriangles();
}

// The list given with the texture follows the element list; the triangles
// follow the faces that survived buildGeometry, which may be fewer. The second
// triangle of a quadrilateral, its corners 2, 3 and 0, takes the texture entry
// of those corners, so that every triangle's entry lists its own corners in order.
void ElementGroup2D::remapTextureTriangles()
{
    m_textureTriangles.clear();
    if (!m_texture)
        return;
    const unsigned int triangles = triangleCount();
    m_textureTriangles.assign(triangles, -1);
    QHash<int, int> listPosition;
    // Walking backwards lets an element listed twice map to its first list position.
    for (unsigned int i = m_elementCount; i-- > 0;)
        listPosition.insert(m_elementIndices[i], int(i));
    for (unsigned int t = 0; t < triangles; ++t) {
        // Triangles of elements outside the list, or beyond the given entries, keep -1.
        const int position = listPosition.value(m_triangleElements[t], -1);
        if (position < 0 || size_t(position) >= m_elementTextureTriangles.size())
            continue;
        const int entry = m_elementTextureTriangles[size_t(position)];
        // A units digit of 1 in the face code marks the second half of a quadrilateral, as
        // appendFaceTriangles adds it.
        const bool secondHalf = m_triangleFaceCodes[t] % 10 == 1;
        m_textureTriangles[t] = secondHalf ? m_texture->secondHalf(entry) : entry;
    }
}

// ---------------------------------------------------------------------------
// Geometry

void ElementGroup2D::clearGeometry()
{
    // Assigning {} frees capacity as well, where clear would keep it.
    m_cornerNodes = {};
    m_normals = {};
    m_flatNormals = {};
    m_smoothNormals = {};
    m_triangleElements = {};
    m_triangleFaceCodes = {};
    m_featureEdgeNodes = {};
    m_featureNodes.clear();
}

void ElementGroup2D::buildGeometry()
{
    // An empty group keeps the geometry it had before.
    if (m_elementCount == 0)
        return;
    clearGeometry();
    m_build = std::make_unique<BuildTables>();
    BuildTables &b = *m_build;

    const int *elementNodes = m_model->elementNodes();
    const int *types = m_model->elementTypes();
    // An element is usable when its index is in range, its type has a face table and all its nodes
    // are model nodes; the later passes all skip the same elements.
    const auto usable = [&](int e, const FaceTable **table) {
        if (e < 0 || unsigned(e) >= m_model->elementCount())
            return false;
        *table = faceTable(types[e]);
        if (!*table)
            return false;
        const int *nodes = elementNodes + MaxNodes * size_t(e);
        for (int k = 0; k < nodeCount(types[e]); ++k) {
            if (nodes[k] < 0 || unsigned(nodes[k]) >= m_model->nodeCount())
                return false;
        }
        return true;
    };

    // The group's own nodes, and room in each node's face list for every face
    // that could enter it.
    const auto forEachUsable = [&](auto visit) {
        for (unsigned int i = 0; i < m_elementCount; ++i) {
            const FaceTable *table = nullptr;
            const int e = m_elementIndices[i];
            if (usable(e, &table))
                visit(e, table, elementNodes + MaxNodes * size_t(e));
        }
    };
    // Built from every node of every usable element, so local numbers follow model index order and
    // their count is the number of distinct nodes.
    b.ranks = std::make_unique<IndexRanks>([&](auto add) {
        forEachUsable([&](int e, const FaceTable *, const int *nodes) {
            std::for_each(nodes, nodes + nodeCount(types[e]), add);
        });
    });
    const size_t nodeTotal = b.ranks->size();
    b.faceListSize.assign(nodeTotal, 0);
    // The first pass counts, per local node, every face that could enter its list, and totals the
    // faces as an upper bound for the reservations below.
    size_t faceRoom = 0;
    forEachUsable([&](int, const FaceTable *table, const int *nodes) {
        faceRoom += size_t(table->faceCount);
        for (int f = 0; f < table->faceCount; ++f) {
            for (int position : table->faces[f]) {
                if (position >= 0)
                    ++b.faceListSize[size_t(b.local(nodes[position]))];
            }
        }
    });
    b.faceListStart.allocate(nodeTotal);
    unsigned int room = 0;
    // Prefix sums turn the counts into start offsets, and the sizes go back to 0 to serve as fill
    // counters for addFace. For example, counts 3, 1 and 2 give starts 0, 3 and 4 and a room of 6.
    for (size_t n = 0; n < nodeTotal; ++n) {
        b.faceListStart[n] = room;
        room += b.faceListSize[n];
        b.faceListSize[n] = 0;
    }
    b.faceLists.allocate(room);
    reserveLarge(b.faceNodes, faceRoom);
    reserveLarge(b.faceElements, faceRoom);
    reserveLarge(b.faceCodes, faceRoom);
    reserveLarge(b.faceUses, faceRoom);

    // enterElementFaces checks each element again, so unusable ones add nothing.
    for (unsigned int i = 0; i < m_elementCount; ++i)
        enterElementFaces(m_elementIndices[i]);
    // The order matters. Counted numbers come before normals, face normals before side marks (the
    // sharp test reads them), and side marks before node normals (sharp nodes are already -1). All
    // of these run before the face lists are freed and the triangles are appended.
    numberCountedFaces();
    computeFaceNormals();
    markSides();
    computeNodeNormals();
    // The per-node face lists have served their purpose.
    b.faceListStart.reset();
    b.faceListSize = {};
    b.faceLists.reset();
    appendFaceTriangles();
    b.faceElements = {};
    b.faceCodes = {};
    b.countedFace = {};
    b.nodeNormals = {};
    // collectFeatureEdges still needs faceNodes and sideMarks, and frees them itself.
    collectFeatureEdges();
    m_build.reset();

    // The triangle count may have changed, so texture entries and shadow colours are derived
    // again.
    remapTextureTriangles();
    if (m_shadowMode != NoShadow)
        computeShadowColors();
}

void ElementGroup2D::enterElementFaces(int elementIndex)
{
    BuildTables &b = *m_build;
    if (elementIndex < 0 || unsigned(elementIndex) >= m_model->elementCount())
        return;
    const int typeCode = m_model->elementTypes()[elementIndex];
    const FaceTable *table = faceTable(typeCode);
    if (!table)
        return;
    const int *nodes = m_model->elementNodes() + MaxNodes * size_t(elementIndex);
    for (int k = 0; k < nodeCount(typeCode); ++k) {
        if (nodes[k] < 0 || unsigned(nodes[k]) >= m_model->nodeCount())
            return;
    }
    // Faces of Triangle elements are never matched against earlier faces. Faces of other types
    // are, and may match a triangle face that was entered before them.
    const bool allowDuplicate = typeCode == Triangle;
    for (int f = 0; f < table->faceCount; ++f) {
        const int *positions = table->faces[f];
        int local[4];
        // A position of -1 stays -1; the others become local node numbers.
        for (int k = 0; k < 4; ++k)
            local[k] = positions[k] < 0 ? -1 : b.local(nodes[positions[k]]);
        // The face code is typeCode * 10 + firstFace + f: a planar element gets typeCode * 10, and
        // the third face of a Prism gets Prism * 10 + 3.
        addFace(elementIndex, typeCode * 10 + table->firstFace + f, local[0], local[1],
                local[2], local[3], allowDuplicate);
    }
}

// Nodes are the group's local node numbers; the log shows model indices.
bool ElementGroup2D::addFace(int elementIndex, int faceCode, int node1, int node2, int node3,
                             int node4, bool allowDuplicate)
{
    if (!m_build)
        return false;
    BuildTables &b = *m_build;
    const int nodes[4] = {node1, node2, node3, node4};
    // Any repeated node rejects the face without entering it; the -1 in a triangle's fourth slot
    // is not counted as a repeat.
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            if (nodes[i] == nodes[j] && nodes[i] >= 0) {
                const auto model = [&b](int n) { return n < 0 ? -1 : b.model(n); };
                qDebug("Duplicate Surface Node n1 = %d, n2 = %d, n3 = %d, n4 = %d", model(node1),
                       model(node2), model(node3), model(node4));
                return false;
            }
        }
    }
    // Only node1's list is searched. A match is any earlier face that holds node1, node2 and
    // node3, in any order, so two neighbouring solids listing their shared face in opposite order
    // still match.
    if (!allowDuplicate) {
        const unsigned int start = b.faceListStart[size_t(node1)];
        const unsigned int size = b.faceListSize[size_t(node1)];
        for (unsigned int k = start; k < start + size; ++k) {
            const int face = b.faceLists[k];
            if (b.faceHasNode(face, node2) && b.faceHasNode(face, node3)) {
                // The earlier face is counted once more, and the new one is not entered at all.
                ++b.faceUses[size_t(face)];
                return false;
            }
        }
    }
    const int face = int(b.faceNodes.size());
    b.faceNodes.push_back({node1, node2, node3, node4});
    b.faceElements.push_back(elementIndex);
    b.faceCodes.push_back(faceCode);
    b.faceUses.push_back(1);
    // Each node's slot lies within the room counted for it, because the first pass counted every
    // face this element could add.
    for (int node : nodes) {
        if (node >= 0)
            b.faceLists[b.faceListStart[size_t(node)] + b.faceListSize[size_t(node)]++] = face;
    }
    return true;
}

// A face met more than once lies inside the group or repeats an earlier one;
// only the faces met once are drawn.
void ElementGroup2D::numberCountedFaces()
{
    BuildTables &b = *m_build;
    // faceUses is moved here and is gone afterwards. For example, uses 1, 2, 1 become 0, -1, 1
    // with countedFaces = 2.
    b.countedFace = std::move(b.faceUses);
    int counted = 0;
    for (int &uses : b.countedFace)
        uses = uses == 1 ? counted++ : -1;
    b.countedFaces = counted;
}

void ElementGroup2D::computeFaceNormals()
{
    BuildTables &b = *m_build;
    const double *coordinates = m_model->nodeCoordinates();
    const auto position = [&](int local) {
        const double *p = coordinates + 3 * size_t(b.model(local));
        return Point3D(p[0], p[1], p[2]);
    };
    // Normals are stored by counted number, and only for drawn faces.
    b.faceNormals.allocate(size_t(b.countedFaces));
    for (size_t f = 0; f < b.faceNodes.size(); ++f) {
        const int counted = b.countedFace[f];
        if (counted < 0)
            continue;
        const std::array<int, 4> &nodes = b.faceNodes[f];
        b.faceNormals[size_t(counted)] =
            unitNormal(position(nodes[0]), position(nodes[1]), position(nodes[2]));
    }
}

// The drawn faces that have the same two nodes next to each other share a
// side. A side of one face only lies on the boundary. The second face on a
// side closes the edge, which is sharp when the two faces' normals part by
// more than the sharp angle; further faces on it change nothing. Nodes on a
// sharp edge keep no normal of their own.
void ElementGroup2D::markSides()
{
    BuildTables &b = *m_build;
    // Node normals start at 0 here. This pass sets -1 on sharp nodes, and computeNodeNormals
    // replaces every other entry.
    b.sideMarks.assign(b.faceNodes.size(), 0);
    b.nodeNormals.assign(b.ranks->size(), 0);
    for (size_t f = 0; f < b.faceNodes.size(); ++f) {
        const int counted = b.countedFace[f];
        if (counted < 0)
            continue;
        const std::array<int, 4> &n = b.faceNodes[f];
        const int sides = n[3] < 0 ? 3 : 4;
        for (int k = 0; k < sides; ++k) {
            const int a = n[size_t(k)];
            const int c = n[size_t((k + 1) % sides)];
            // The node's faces are listed in face order.
            int earlier = -1;
            int earlierCount = 0;
            bool later = false;
            const unsigned int start = b.faceListStart[size_t(a)];
            const unsigned int end = start + b.faceListSize[size_t(a)];
            // Stops after two earlier faces on the side, because the decisions below only ask
            // whether there are none, one or more.
            for (unsigned int i = start; i < end && earlierCount < 2; ++i) {
                const int other = b.faceLists[i];
                if (size_t(other) == f || b.countedFace[size_t(other)] < 0
                    || !b.faceHasSide(other, a, c))
                    continue;
                // Faces further on in the list come after this face, so one found there is enough
                // to show that the side is no boundary.
                if (size_t(other) > f) {
                    later = true;
                    break;
                }
                if (earlierCount++ == 0)
                    earlier = other;
            }
            // No other drawn face shares the side, so it lies on the boundary and is marked in bit
            // k.
            if (earlierCount == 0 && !later) {
                b.sideMarks[f] |= 1 << k;
            } else if (earlierCount == 1) {
                // Exactly one earlier face means this face closes the edge; with two or more
                // earlier faces, the edge was judged by the second.
                const Point3D &first = b.faceNormals[size_t(b.countedFace[size_t(earlier)])];
                // The absolute value ignores winding, so two faces in one plane with opposite node
                // order count as smooth. Only a cosine below SharpEdgeCosine marks the edge sharp.
                if (std::fabs(dot(first, b.faceNormals[size_t(counted)])) < SharpEdgeCosine) {
                    b.sideMarks[f] |= 16 << k;
                    b.nodeNormals[size_t(a)] = -1;
                    b.nodeNormals[size_t(c)] = -1;
                }
            }
        }
    }
}

// Sums start from (0, 0, 1), so a node whose faces cancel out can sum to zero.
// The group's normals are those of the nodes off sharp edges, by local node,
// then each drawn face's normal.
void ElementGroup2D::computeNodeNormals()
{
    BuildTables &b = *m_build;
    const size_t nodes = b.ranks->size();
    const auto hasDrawnFace = [&b](size_t n) {
        const unsigned int start = b.faceListStart[n];
        for (unsigned int k = start; k < start + b.faceListSize[n]; ++k) {
            if (b.countedFace[size_t(b.faceLists[k])] >= 0)
                return true;
        }
        return false;
    };
    int sharpNodes = 0;
    int kept = 0;
    // Nodes that are not sharp and have a drawn face get consecutive normal indices. For example,
    // states ok, sharp, ok and faceless give 0, -1, 1 and -1, with kept = 2.
    for (size_t n = 0; n < nodes; ++n) {
        if (b.nodeNormals[n] < 0)
            ++sharpNodes;
        else
            b.nodeNormals[n] = hasDrawnFace(n) ? kept++ : -1;
    }
    b.keptNodeNormals = kept;

    m_normals.clear();
    reserveLarge(m_normals, size_t(kept) + size_t(b.countedFaces));
    for (size_t n = 0; n < nodes; ++n) {
        // Sharp nodes and nodes without a drawn face keep no normal.
        if (b.nodeNormals[n] < 0)
            continue;
        Point3D sum(0.0, 0.0, 1.0);
        const unsigned int start = b.faceListStart[n];
        for (unsigned int k = start; k < start + b.faceListSize[n]; ++k) {
            const int counted = b.countedFace[size_t(b.faceLists[k])];
            if (counted < 0)
                continue;
            const Point3D &normal = b.faceNormals[size_t(counted)];
            sum.x += normal.x;
            sum.y += normal.y;
            sum.z += normal.z;
        }
        // A zero length is only logged, and the unnormalised sum is stored as it is.
        const float length = float(std::sqrt(dot(sum, sum)));
        if (length == 0.0f) {
            qDebug("normal vector is zero.");
        } else {
            sum.x /= length;
            sum.y /= length;
            sum.z /= length;
        }
        m_normals.push_back(sum);
    }
    // Face normals follow the node normals, so the normal of counted face c sits at
    // keptNodeNormals + c.
    m_normals.insert(m_normals.end(), b.faceNormals.get(),
                     b.faceNormals.get() + b.countedFaces);
    b.faceNormals.reset();
    qDebug("FeatureEdgeNodes count = %d", sharpNodes);
}

void ElementGroup2D::appendFaceTriangles()
{
    BuildTables &b = *m_build;
    // A quadrilateral face gives two triangles and a triangular face gives one.
    size_t triangles = 0;
    for (size_t f = 0; f < b.faceNodes.size(); ++f) {
        if (b.countedFace[f] >= 0)
            triangles += b.faceNodes[f][3] < 0 ? 1 : 2;
    }
    reserveLarge(m_cornerNodes, 3 * triangles);
    reserveLarge(m_flatNormals, triangles);
    reserveLarge(m_smoothNormals, 3 * triangles);
    reserveLarge(m_triangleElements, triangles);
    reserveLarge(m_triangleFaceCodes, triangles);

    for (size_t f = 0; f < b.faceNodes.size(); ++f) {
        if (b.countedFace[f] < 0)
            continue;
        // The face's own normal in m_normals, shared by both triangles of a quadrilateral.
        const int flat = b.keptNodeNormals + b.countedFace[f];
        const auto appendTriangle = [&](int n0, int n1, int n2, int codeAdd) {
            for (int local : {n0, n1, n2}) {
                m_cornerNodes.push_back(b.model(local));
                const int smooth = b.nodeNormals[size_t(local)];
                // Corners at sharp or faceless nodes fall back to the face normal, which is what
                // keeps sharp edges visibly sharp.
                m_smoothNormals.push_back(smooth >= 0 ? smooth : flat);
            }
            m_flatNormals.push_back(flat);
            m_triangleElements.push_back(b.faceElements[f]);
            // A face code F gives 10F for the first triangle and 10F + 1 for the second.
            m_triangleFaceCodes.push_back(b.faceCodes[f] * 10 + codeAdd);
        };
        const std::array<int, 4> &n = b.faceNodes[f];
        // The second half, (n2, n3, n0), keeps the winding and splits along n0 - n2; isQuadStart
        // and emitUnlitFaces rely on this layout.
        appendTriangle(n[0], n[1], n[2], 0);
        if (n[3] >= 0)
            appendTriangle(n[2], n[3], n[0], 1);
    }
}

// Sharp edges come first, each where its second face was met, then the
// boundary; both in face order.
void ElementGroup2D::collectFeatureEdges()
{
    BuildTables &b = *m_build;
    size_t edges = 0;
    for (unsigned char marks : b.sideMarks)
        edges += size_t(std::bitset<8>(marks).count());
    reserveLarge(m_featureEdgeNodes, 2 * edges);
    const auto collect = [&](int shift) {
        for (size_t f = 0; f < b.faceNodes.size(); ++f) {
            // A shift of 4 picks the sharp marks and 0 the boundary marks, so sharp edges are
            // collected first.
            const int marks = (b.sideMarks[f] >> shift) & 15;
            if (marks == 0)
                continue;
            const std::array<int, 4> &n = b.faceNodes[f];
            const int sides = n[3] < 0 ? 3 : 4;
            for (int k = 0; k < sides; ++k) {
                if (!(marks & (1 << k)))
                    continue;
                const int a = n[size_t(k)];
                const int c = n[size_t((k + 1) % sides)];
                // The smaller local number goes first, and since local numbers follow model index
                // order, the smaller model index comes first as well.
                m_featureEdgeNodes.push_back(b.model(std::min(a, c)));
                m_featureEdgeNodes.push_back(b.model(std::max(a, c)));
            }
        }
    };
    collect(4);
    collect(0);
    b.faceNodes = {};
    b.sideMarks = {};
    // The feature node set holds the distinct model indices of the edge list, sorted, for quick
    // lookups in computeShadowColors.
    IndexRanks featureNodes([this](auto add) {
        std::for_each(m_featureEdgeNodes.begin(), m_featureEdgeNodes.end(), add);
    });
    m_featureNodes = SortedIntSet(featureNodes.takeValues());
}

// ---------------------------------------------------------------------------
// Queries

// The triangles of the element list with valid nodes, in list order.
std::vector<PlanTriangleGrid::Triangle> ElementGroup2D::planTriangles() const
{
    std::vector<PlanTriangleGrid::Triangle> triangles;
    // The reservation is one triangle per element; quadrilaterals push a second one.
    triangles.reserve(m_elementCount);
    for (unsigned int i = 0; i < m_elementCount; ++i) {
        const int e = m_elementIndices[i];
        if (e < 0 || unsigned(e) >= m_model->elementCount())
            continue;
        const int typeCode = m_model->elementTypes()[e];
        const int *nodes = m_model->elementNodes() + MaxNodes * size_t(e);
        // Types with fewer than three nodes are skipped, and a solid contributes only the triangle
        // of its first three nodes.
        const int count = std::min(nodeCount(typeCode), MaxNodes);
        if (count < 3)
            continue;
        bool valid = true;
        for (int k = 0; k < count; ++k)
            valid = valid && nodes[k] >= 0 && unsigned(nodes[k]) < m_model->nodeCount();
        if (!valid)
            continue;
        // A quadrilateral splits along n0 - n2, the same diagonal the drawn triangles use.
        triangles.push_back({nodes[0], nodes[1], nodes[2]});
        if (typeCode == Quadrilateral)
            triangles.push_back({nodes[0], nodes[2], nodes[3]});
    }
    return triangles;
}

// Built on the first query; nodes that moved or elements added since make it stale.
const PlanTriangleGrid &ElementGroup2D::planGrid() const
{
    // The key holds the node generation, both model counts and the group size; a change in any of
    // them rebuilds the grid.
    const PlanGridKey key{m_model->nodeGeneration(), m_model->nodeCount(), m_model->elementCount(),
                          m_elementCount};
    if (!m_planGrid || !(m_planGridKey == key)) {
        m_planGrid.reset();
        m_planGrid = std::make_unique<PlanTriangleGrid>(planTriangles(), m_model->nodeCoordinates());
        m_planGridKey = key;
    }
    return *m_planGrid;
}

double ElementGroup2D::heightAt(double x, double y, bool *found) const
{
    // Where triangles overlap in plan, the highest z wins. A non-finite z, as from a vertical
    // triangle, is skipped.
    double best = NoHeight;
    bool hit = false;
    const double *coordinates = m_model->nodeCoordinates();
    planGrid().forEachCandidate(x, y, [&](const PlanTriangleGrid::Triangle &t) {
        const double *a = coordinates + 3 * size_t(t.a);
        const double *b = coordinates + 3 * size_t(t.b);
        const double *c = coordinates + 3 * size_t(t.c);
        if (!pointInPlanTriangle(x, y, a[0], a[1], b[0], b[1], c[0], c[1]))
            return;
        const double z = planeZ(x, y, Point3D(a[0], a[1], a[2]), Point3D(b[0], b[1], b[2]),
                                Point3D(c[0], c[1], c[2]));
        if (!std::isfinite(z))
            return;
        hit = true;
        if (z > best)
            best = z;
    });
    if (found)
        *found = hit;
    // With no triangle covering the point, found is set false and NoHeight is returned.
    return hit ? best : NoHeight;
}

QList<Point3D> ElementGroup2D::anchorPoints() const
{
    struct Direction
    {
        int low = -1;
        int high = -1;
    };
    // Direction 0 takes the least x (ties: least y), 1 the least y (ties: greatest x), 2 the
    // greatest x (ties: greatest y) and 3 the greatest y (ties: least x). Full ties keep both the
    // lowest and the highest z.
    Direction directions[4];
    // > 0: the candidate beats the current one on the primary key or its tie-break.
    const auto compare = [](int direction, const Point3D &c, const Point3D &best) {
        switch (direction) {
        case 0:
            return c.x != best.x ? (c.x < best.x ? 1 : -1) : c.y != best.y ? (c.y < best.y ? 1 : -1) : 0;
        case 1:
            return c.y != best.y ? (c.y < best.y ? 1 : -1) : c.x != best.x ? (c.x > best.x ? 1 : -1) : 0;
        case 2:
            return c.x != best.x ? (c.x > best.x ? 1 : -1) : c.y != best.y ? (c.y > best.y ? 1 : -1) : 0;
        default:
            return c.y != best.y ? (c.y > best.y ? 1 : -1) : c.x != best.x ? (c.x < best.x ? 1 : -1) : 0;
        }
    };
    // Only feature-edge nodes are candidates, so the anchors lie on boundary or sharp edges. A
    // node repeats once for each edge it ends.
    for (int node : m_featureEdgeNodes) {
        if (node < 0 || unsigned(node) >= m_model->nodeCount())
            continue;
        const Point3D p = vertexPosition(node);
        for (int d = 0; d < 4; ++d) {
            Direction &best = directions[d];
            if (best.low < 0) {
                best.low = best.high = node;
                continue;
            }
            const int order = compare(d, p, vertexPosition(best.low));
            if (order > 0) {
                best.low = best.high = node;
            } else if (order == 0) {
                if (p.z < vertexPosition(best.low).z)
                    best.low = node;
                if (p.z > vertexPosition(best.high).z)
                    best.high = node;
            }
        }
    }
    QList<Point3D> anchors;
    for (const Direction &d : directions) {
        if (d.low >= 0 && d.high >= 0) {
            const Point3D a = vertexPosition(d.low), b = vertexPosition(d.high);
            // The anchor lies midway between the lowest and highest tied nodes; for example, z
            // values 2 and 6 give 4.
            anchors << Point3D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
        } else if (d.low >= 0 || d.high >= 0) {
            anchors << vertexPosition(std::max(d.low, d.high));
        }
    }
    return anchors;
}

void ElementGroup2D::traceContours(int propertyNumber, const QList<double> &levels)
{
    if (levels.isEmpty())
        return;
    // While divided, the original triangles are traced, not the cut ones.
    const std::vector<int> &corners = m_divided ? m_savedCornerNodes : m_cornerNodes;
    // Interpolates linearly at the level. For example, za = 0, zb = 10 and level 4 give 0.6 a +
    // 0.4 b; callers pass only za < zb.
    const auto between = [](const Point3D &a, double za, const Point3D &b, double zb, double level) {
        const double span = zb - za;
        return Point3D((a.x * (zb - level) + b.x * (level - za)) / span,
                       (a.y * (zb - level) + b.y * (level - za)) / span,
                       (a.z * (zb - level) + b.z * (level - za)) / span);
    };
    for (size_t t = 0; t + 2 < corners.size(); t += 3) {
        Point3D p[3];
        bool valid = true;
        for (int j = 0; j < 3; ++j) {
            const int node = corners[t + size_t(j)];
            valid = valid && node >= 0 && unsigned(node) < m_model->nodeCount();
            if (valid)
                p[j] = vertexPosition(node);
        }
        if (!valid)
            continue;
        int low = 0, high = 0;
        for (int j = 1; j < 3; ++j) {
            if (p[j].z < p[low].z)
                low = j;
            if (p[j].z > p[high].z)
                high = j;
        }
        // low equals high only when all three z values are equal, and such a flat triangle crosses
        // no level.
        if (low == high)
            continue;
        const int middle = 3 - low - high;
        const Point3D pl = p[low], pm = p[middle], ph = p[high];
        // The levels must be sorted ascending: first, last and lower_bound all rely on it.
        if (pl.z > levels.last() || ph.z < levels.first())
            continue;
        // Each level from the first one at or above the lowest z up to the highest z gives one
        // segment. Its end a lies on the low-high edge, and its end b on whichever edge through
        // the middle corner spans the level.
        for (auto it = std::lower_bound(levels.begin(), levels.end(), pl.z);
             it != levels.end() && *it <= ph.z; ++it) {
            const double level = *it;
            const Point3D a = between(pl, pl.z, ph, ph.z, level);
            Point3D b;
            if (level > pm.z)
                b = between(pm, pm.z, ph, ph.z, level);
            else if (pm.z > pl.z)
                b = between(pl, pl.z, pm, pm.z, level);
            else
                b = pm; // the level runs along the flat low edge
            int numbers[2];
            // Each segment adds two nodes and one Line element to the model, numbered count + 1.
            // The element refers to its nodes by the numbers just given, and carries the given
            // property number.
            m_model->addNode(int(m_model->nodeCount()) + 1, a.x, a.y, a.z);
            numbers[0] = int(m_model->nodeCount());
            m_model->addNode(int(m_model->nodeCount()) + 1, b.x, b.y, b.z);
            numbers[1] = int(m_model->nodeCount());
            m_model->addElement(int(m_model->elementCount()) + 1, Line, propertyNumber, numbers);
        }
    }
}

int ElementGroup2D::sectionNodeElement(GraphNode *node) const
{
    // Gives -1 for nodes that recordSectionNode has never seen.
    return m_sectionNodeElements.value(node, -1);
}

QList<int> ElementGroup2D::sectionNodeFaces(GraphNode *node) const
{
    // The face values recorded for the node by recordSectionNode.
    return m_sectionNodeFaces.values(node);
}

// ---------------------------------------------------------------------------
// Drawing

int ElementGroup2D::elementNumber(int elementIndex) const
{
    // Gives -1 for indices outside the model's element list.
    if (elementIndex < 0 || unsigned(elementIndex) >= m_model->elementCount())
        return -1;
    return m_model->elementNumbers()[elementIndex];
}

int ElementGroup2D::nodeNumber(int nodeIndex) const
{
    if (nodeIndex < 0 || unsigned(nodeIndex) >= m_model->nodeCount())
        return -1;
    return m_model->nodeNumbers()[nodeIndex];
}

const Point3D &ElementGroup2D::cornerNormal(unsigned int corner) const
{
    // Rendering mode 1 gives all three corners the triangle's flat normal; any other mode uses
    // each corner's smooth normal.
    return m_renderingMode == 1 ? m_normals[size_t(m_flatNormals[corner / 3])]
                                : m_normals[size_t(m_smoothNormals[corner])];
}

void ElementGroup2D::applyPolygonOffset(int unitsPerProperty) const
{
    // Applies only with the layer offset on, scaled by the layer number; for example, 6 units on
    // layer 2 gives 12.
    if (isLayerOffsetEnabled(m_model))
        glPolygonOffset(0.0f, float(unitsPerProperty) * float(m_propertyNumber));
}

void ElementGroup2D::emitCorner(unsigned int corner, const Point3D &shift) const
{
    const Point3D &n = cornerNormal(corner);
    glNormal3d(n.x, n.y, n.z);
    glVertex(vertexPosition(m_cornerNodes[corner]), shift);
}

// All triangles unshifted, or while divided the kept triangles of the shown
// sides, each shifted by its side times the shift.
void ElementGroup2D::drawTexturedTriangles(const Point3D &shift, bool divided, bool cut) const
{
    const float specular[4] = {0.1f, 0.1f, 0.1f, 0.1f};
    const float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float ambient[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    const float emission[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    // The texture is bound for the whole batch and unbound afterwards, so untextured drawing is
    // unaffected.
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture->textureName());
    glBegin(GL_TRIANGLES);
    const unsigned int triangles = triangleCount();
    for (unsigned int t = 0; t < triangles; ++t) {
        int side = 0;
        // Undivided drawing shows every triangle at side 0, which gives a zero offset.
        if (divided && !isTriangleShown(t, cut, &side))
            continue;
        const Point3D offset = sideOffset(shift, side);
        // Triangles beyond the texture list get -1, and a null coordinate set sends (0, 0) for
        // each corner.
        const int textureTriangle = t < m_textureTriangles.size() ? m_textureTriangles[t] : -1;
        const int *coordinates = m_texture->triangle(textureTriangle);
        for (unsigned int j = 0; j < 3; ++j) {
            double s = 0.0, u = 0.0;
            if (coordinates)
                m_texture->texCoord(coordinates[j], &s, &u);
            glTexCoord2d(s, u);
            emitCorner(3 * t + j, offset);
        }
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void ElementGroup2D::draw()
{
    const FaceOffset faceOffset(m_model, m_propertyNumber);
    // The face offset is in force for every return below, and is undone on leaving where this
    // object set it.
    if (!hasTriangles())
        return;
    if (m_texture) {
        drawTexturedTriangles(Point3D(), false, false);
        return;
    }
    const Point3D none;
    const unsigned int corners = cornerCount();
    // Shadow colours are used only when sized for the current corners; otherwise the lit material
    // path below draws instead.
    if (m_shadowMode != NoShadow && m_shadowColors.size() >= 3 * size_t(corners)) {
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Every shadowed corner takes the group colour's alpha, so transparency does not depend on
        // the shading.
        const double alpha = m_color.alphaF();
        glBegin(GL_TRIANGLES);
        for (unsigned int i = 0; i < corners; ++i) {
            glColor4d(m_shadowColors[3 * i], m_shadowColors[3 * i + 1], m_shadowColors[3 * i + 2],
                      alpha);
            emitCorner(i, none);
        }
        glEnd();
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    LitMaterial::apply(m_color);
    glBegin(GL_TRIANGLES);
    for (unsigned int i = 0; i < corners; ++i)
        emitCorner(i, none);
    glEnd();
    glDisable(GL_BLEND);
}

void ElementGroup2D::drawSelected(DataSet *source, const QColor &color)
{
    const FaceOffset faceOffset(m_model, m_propertyNumber);
    if (!hasTriangles() || !source)
        return;
    LitMaterial::apply(color);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_TRIANGLES);
    const Point3D none;
    for (unsigned int t = 0; t < triangleCount(); ++t) {
        if (!source->hasCurrentValue(elementNumber(m_triangleElements[t])))
            continue;
        for (unsigned int j = 0; j < 3; ++j)
            emitCorner(3 * t + j, none);
    }
    glEnd();
    glDisable(GL_BLEND);
}

void ElementGroup2D::drawByValue(DataSet *source, ColorScale *scale)
{
    const FaceOffset faceOffset(m_model, m_propertyNumber);
    if (!hasTriangles())
        return;
    if (m_texture) {
        drawTexturedTriangles(Point3D(), false, false);
        return;
    }
    if (!source || !scale)
        return;
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Kind 6 colours each element flat. Kind 1 places node values, and any other kind element
    // values, on the bound ramp texture through the texture coordinate.
    if (source->kind() == 6) {
        drawElementColours(source, scale);
    } else {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        if (source->kind() == 1)
            drawNodeTexturePositions(source, scale);
        else
            drawElementTexturePositions(source, scale);
        glDisable(GL_TEXTURE_2D);
    }
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
}

// The halves of a quadrilateral face, (n0, n1, n2) and (n2, n3, n0), stand side by side.
bool ElementGroup2D::isQuadStart(unsigned int triangle) const
{
    const size_t c = 3 * size_t(triangle);
    // A triangle starts a quad when the next one has the same element and its first and third
    // corners are this one's third and first, which is the layout appendFaceTriangles writes.
    return c + 6 <= m_cornerNodes.size()
        && m_triangleElements[triangle] == m_triangleElements[triangle + 1]
        && m_cornerNodes[c + 3] == m_cornerNodes[c + 2] && m_cornerNodes[c + 5] == m_cornerNodes[c];
}

// Every triangle that keep(t) accepts, unlit and without normals. A split quadrilateral
// goes as one quad, four vertices instead of six, which makes the display list of a large
// hexahedral mesh much cheaper to compile. Mesa's lists split a quad from its second
// vertex to its fourth: starting at n3 keeps our diagonal, n0 - n2.
template<typename Keep, typename Vertex>
void ElementGroup2D::emitUnlitFaces(Keep keep, Vertex vertex) const
{
    bool begun = false;
    GLenum open = GL_TRIANGLES;
    const auto switchTo = [&](GLenum mode) {
        if (begun && mode == open)
            return;
        if (begun)
            glEnd();
        glBegin(mode);
        open = mode;
        begun = true;
    };
    const unsigned int triangles = triangleCount();
    for (unsigned int t = 0; t < triangles; ++t) {
        const bool quad = isQuadStart(t);
        // keep runs once for a quad, with the first half's index, so its test or colour covers
        // both halves.
        if (keep(t)) {
            const unsigned int c = 3 * t;
            if (quad) {
                switchTo(GL_QUADS);
                // The order n3, n0, n1, n2 comes from corners c + 4, c, c + 1 and c + 2.
                for (unsigned int corner : {c + 4, c, c + 1, c + 2})
                    vertex(corner);
            } else {
                switchTo(GL_TRIANGLES);
                for (unsigned int corner : {c, c + 1, c + 2})
                    vertex(corner);
            }
        }
        // The second half is skipped whether or not the quad was kept, so it is never drawn twice.
        if (quad)
            ++t;
    }
    if (begun)
        glEnd();
}

void ElementGroup2D::emitUnlitCorner(unsigned int corner) const
{
    const int node = m_cornerNodes[corner];
    // Model nodes read their coordinates directly; any other reference goes through
    // vertexPosition.
    if (node >= 0 && unsigned(node) < m_model->nodeCount())
        glVertex3dv(m_model->nodeCoordinates() + 3 * size_t(node));
    else
        glVertex(vertexPosition(node), Point3D());
}

void ElementGroup2D::drawElementColours(DataSet *source, ColorScale *scale) const
{
    emitUnlitFaces(
        [&](unsigned int t) {
            const int element = elementNumber(m_triangleElements[t]);
            if (!source->hasCurrentValue(element))
                return false;
            // The colour is set before the corners go out, so the whole face takes one colour.
            const QColor c = scale->color(QVariant(source->currentValue(element).toDouble()));
            glColor4d(c.redF(), c.greenF(), c.blueF(), c.alphaF());
            return true;
        },
        [this](unsigned int corner) { emitUnlitCorner(corner); });
}

// UCD element data gives every element a value; other kinds only where one is stored.
void ElementGroup2D::drawElementTexturePositions(DataSet *source, ColorScale *scale) const
{
    // Kind 2 draws every element, even ones without a stored value.
    const bool everyElement = source->kind() == 2;
    emitUnlitFaces(
        [&](unsigned int t) {
            const int element = elementNumber(m_triangleElements[t]);
            if (!everyElement && !source->hasCurrentValue(element))
                return false;
            // The ramp runs along the texture's second axis; s stays 0, and the face's single t
            // value colours it flat.
            glTexCoord2f(0.0f, float(scale->textureCoordinate(
                                   QVariant(source->currentValue(element).toDouble()))));
            return true;
        },
        [this](unsigned int corner) { emitUnlitCorner(corner); });
}

// A node's value goes through the scale once, however many corners share the node.
void ElementGroup2D::drawNodeTexturePositions(DataSet *source, ColorScale *scale) const
{
    // The current value of every model node, by index, looked up once for the whole draw.
    const std::vector<double> values = nodeValues(source);
    NodeRampPositions positions(values, source, scale);
    emitUnlitFaces([](unsigned int) { return true; },
                   [&](unsigned int corner) {
                       glTexCoord2f(0.0f, positions.ofNode(m_cornerNodes[corner]));
                       emitUnlitCorner(corner);
                   });
}

// For lines and faces in the group colour, drawn unlit.
void ElementGroup2D::sendFlatColour(float alpha) const
{
    glColor4f(float(m_color.redF()), float(m_color.greenF()), float(m_color.blueF()), alpha);
}

void ElementGroup2D::drawFeatureEdges()
{
    const UnlitDrawing unlit;
    sendFlatColour(1.0f);
    glBegin(GL_LINES);
    const Point3D none;
    // The list holds two nodes per edge, so GL_LINES pairs them up directly.
    for (int node : m_featureEdgeNodes)
        glVertex(vertexPosition(node), none);
    glEnd();
}

// ---------------------------------------------------------------------------
// Dividing

unsigned int ElementGroup2D::originalCornerCount() const
{
    // Original means as built, before any cut added or replaced triangles.
    return unsigned(m_divided ? m_savedCornerNodes.size() : m_cornerNodes.size());
}

const int *ElementGroup2D::originalCornerNodes() const
{
    return m_divided ? m_savedCornerNodes.data() : m_cornerNodes.data();
}

CrossSectionGenerator *ElementGroup2D::createCrossSectionGenerator()
{
    return new CrossSectionGenerator2D(this);
}

void ElementGroup2D::divide(DividingLine *line)
{
    resetDivide();
    if (hasTriangles()) {
        const unsigned int corners = cornerCount();
        // The working room is twice the current corners, so cut triangles can be appended without
        // reallocating at first.
        m_workingCapacity = 2 * corners;
        // The saved vector takes over the current array, and the working one gets a copy with room
        // to grow; resetDivide moves the saved array back.
        const auto workOnCopy = [](auto &working, auto &saved, size_t capacity) {
            saved = std::move(working);
            working.clear();
            working.reserve(capacity);
            working.insert(working.end(), saved.begin(), saved.end());
        };
        workOnCopy(m_cornerNodes, m_savedCornerNodes, m_workingCapacity);
        workOnCopy(m_flatNormals, m_savedFlatNormals, m_workingCapacity / 3);
        workOnCopy(m_smoothNormals, m_savedSmoothNormals, m_workingCapacity);
        workOnCopy(m_triangleElements, m_savedTriangleElements, m_workingCapacity / 3);
        workOnCopy(m_triangleFaceCodes, m_savedTriangleFaceCodes, m_workingCapacity / 3);
        m_triangleStates.reserve(m_workingCapacity / 3);
        // Every original triangle starts Undecided, and the generators may change that.
        m_triangleStates.assign(corners / 3, Undecided);
        m_sectionCornerCapacity = m_workingCapacity;
        m_sectionCornerIds.reserve(m_sectionCornerCapacity);
        m_sectionNormals.reserve(m_sectionCornerCapacity);
        m_sectionTriangleElements.reserve(m_sectionCornerCapacity / 3);
        m_sectionLineCapacity = m_workingCapacity;
        m_sectionLineIds.reserve(m_sectionLineCapacity);
        m_divided = true;
        if (m_texture) {
            m_savedTextureTriangles = m_textureTriangles;
            m_hasSavedTextureTriangles = true;
            // Room for two texture entries per element, for appended cut triangles.
            m_textureTriangles.reserve(2 * size_t(m_elementCount));
            m_texture->saveOriginal();
        }
    }
    // The generators are created even when the group has no triangles.
    if (line)
        line->createCrossSectionGenerators(this);
    if (!hasTriangles() || !line)
        return;
    // Runs after the generators, skipping the triangles they marked Removed.
    classifyTriangles(*line);
    if (m_shadowMode != NoShadow)
        computeShadowColors();
}

// Each model node is tested once, however many triangles share it: the
// answers are kept over the span of node indices the triangles use.
void ElementGroup2D::classifyTriangles(const DividingLine &line)
{
    // Finds the span of node indices in use; negative corners, which are section nodes, are not
    // cached.
    int lowest = 0, highest = -1;
    for (int corner : m_cornerNodes) {
        if (corner < 0)
            continue;
        if (highest < lowest) {
            lowest = highest = corner;
        } else {
            lowest = std::min(lowest, corner);
            highest = std::max(highest, corner);
        }
    }
    // Each entry is -1 for unknown, 0 for outside and 1 for inside. For example, corners at nodes
    // 500 .. 520 need 21 entries, whatever the model's size.
    std::vector<signed char> nodeInside(size_t(highest - lowest + 1), -1);
    const auto inside = [&](int corner, const Point3D &p) {
        if (corner < 0)
            return line.contains(p.x, p.y);
        signed char &known = nodeInside[size_t(corner - lowest)];
        if (known < 0)
            known = line.contains(p.x, p.y) ? 1 : 0;
        return known == 1;
    };
    const unsigned int triangles = triangleCount();
    for (unsigned int t = 0; t < triangles; ++t) {
        if (m_triangleStates[t] == Removed)
            continue;
        int cornersInside = 0;
        double cx = 0.0, cy = 0.0;
        for (unsigned int j = 0; j < 3; ++j) {
            const int corner = m_cornerNodes[3 * t + j];
            const Point3D p = vertexPosition(corner);
            cornersInside += inside(corner, p) ? 1 : 0;
            cx += p.x;
            cy += p.y;
        }
        // The centroid alone decides the side; the corner tests only log a disagreement.
        if (line.contains(cx / 3.0, cy / 3.0)) {
            m_triangleStates[t] = FirstSide;
            if (cornersInside < 3)
                qDebug("Inout region decision is different(final region = 1). : %d", int(t));
        } else {
            m_triangleStates[t] = SecondSide;
            if (cornersInside == 3)
                qDebug("Inout region decision is different(final region = -1). : %d", int(t));
        }
    }
}

void ElementGroup2D::resetDivide()
{
    // Only arrays that divide saved are moved back.
    if (m_divided) {
        m_cornerNodes = std::move(m_savedCornerNodes);
        m_flatNormals = std::move(m_savedFlatNormals);
        m_smoothNormals = std::move(m_savedSmoothNormals);
        m_triangleElements = std::move(m_savedTriangleElements);
        m_triangleFaceCodes = std::move(m_savedTriangleFaceCodes);
        m_savedCornerNodes = {};
        m_savedFlatNormals = {};
        m_savedSmoothNormals = {};
        m_savedTriangleElements = {};
        m_savedTriangleFaceCodes = {};
        m_divided = false;
    }
    m_triangleStates = {};
    m_workingCapacity = 0;
    m_sectionCornerIds = {};
    m_sectionNormals = {};
    m_sectionTriangleElements = {};
    m_sectionCornerCapacity = 0;
    m_sectionLineIds = {};
    m_sectionLineCapacity = 0;
    // Section nodes belong to the group and are deleted here.
    while (!m_sectionNodes.isEmpty())
        delete m_sectionNodes.takeLast();
    m_sectionNodeElements.clear();
    m_sectionNodeFaces.clear();
    m_sectionNodeEdges.clear();
    // The texture triangle list and the texture's own state are both restored.
    if (m_texture && m_hasSavedTextureTriangles) {
        m_textureTriangles = std::move(m_savedTextureTriangles);
        m_savedTextureTriangles = {};
        m_hasSavedTextureTriangles = false;
        m_texture->restoreOriginal();
    }
    // Shadow colours are resized back to the original corners.
    if (m_shadowMode != NoShadow)
        computeShadowColors();
}

void ElementGroup2D::setTriangleState(unsigned int triangle, int state)
{
    if (triangle < m_triangleStates.size())
        m_triangleStates[triangle] = state;
}

void ElementGroup2D::addCutTriangle(const int corners[3], int state, unsigned int source,
                                    int textureTriangle)
{
    if (source >= triangleCount())
        return;
    // The room grows to at least double; for example, 120 corners in a room of 120 grow it to 240.
    if (cornerCount() + 3 > m_workingCapacity) {
        m_workingCapacity = std::max(2 * m_workingCapacity, cornerCount() + 3);
        qDebug("expanded!");
        m_cornerNodes.reserve(m_workingCapacity);
        m_flatNormals.reserve(m_workingCapacity / 3 + 1);
        m_smoothNormals.reserve(m_workingCapacity);
        m_triangleElements.reserve(m_workingCapacity / 3 + 1);
        m_triangleFaceCodes.reserve(m_workingCapacity / 3 + 1);
        m_triangleStates.reserve(m_workingCapacity / 3 + 1);
    }
    const size_t first = 3 * size_t(source);
    const int flat = m_flatNormals[source];
    for (int j = 0; j < 3; ++j) {
        int smooth = flat;
        for (size_t k = first; k < first + 3; ++k) {
            // A new corner that matches a corner of the source triangle keeps that corner's smooth
            // normal; section corners (negative) and any others take the flat normal.
            if (corners[j] >= 0 && corners[j] == m_cornerNodes[k]) {
                smooth = m_smoothNormals[k];
                break;
            }
        }
        m_cornerNodes.push_back(corners[j]);
        m_smoothNormals.push_back(smooth);
    }
    m_flatNormals.push_back(flat);
    // A cut triangle inherits its source's element and face code, so value lookups and texture
    // remapping treat it as part of the same element.
    m_triangleElements.push_back(m_triangleElements[source]);
    m_triangleFaceCodes.push_back(m_triangleFaceCodes[source]);
    m_triangleStates.push_back(state);
    if (m_texture)
        m_textureTriangles.push_back(textureTriangle);
}

void ElementGroup2D::addSectionLine(int id1, int id2)
{
    if (m_sectionLineIds.size() + 2 > m_sectionLineCapacity) {
        // The line room doubles, starting from 16 ids.
        m_sectionLineCapacity = std::max(2 * m_sectionLineCapacity, 16u);
        m_sectionLineIds.reserve(m_sectionLineCapacity);
    }
    m_sectionLineIds.push_back(id1);
    m_sectionLineIds.push_back(id2);
}

void ElementGroup2D::addSectionTriangle(const int ids[3], const Point3D &normal, int element)
{
    if (m_sectionCornerIds.size() + 3 > m_sectionCornerCapacity) {
        m_sectionCornerCapacity = std::max(2 * m_sectionCornerCapacity, 24u);
        m_sectionCornerIds.reserve(m_sectionCornerCapacity);
        m_sectionNormals.reserve(m_sectionCornerCapacity);
        m_sectionTriangleElements.reserve(m_sectionCornerCapacity / 3);
    }
    for (int j = 0; j < 3; ++j) {
        m_sectionCornerIds.push_back(ids[j]);
        m_sectionNormals.push_back(normal);
    }
    m_sectionTriangleElements.push_back(element);
}

void ElementGroup2D::recordSectionNode(GraphNode *node, int element, int faceValue)
{
    // The first element recorded for a node is kept, while face values build up.
    if (!m_sectionNodeElements.contains(node))
        m_sectionNodeElements.insert(node, element);
    m_sectionNodeFaces.insert(node, faceValue);
}

void ElementGroup2D::recordSectionNodeEdge(GraphNode *node, int from, int to)
{
    // Only the first edge recorded for a node is kept.
    if (!node || m_sectionNodeEdges.contains(node))
        return;
    const Point3D start = vertexPosition(from);
    const double length = start.distance(vertexPosition(to));
    // The fraction is the distance from the start over the edge length, capped at 1; a zero-length
    // edge gives 0. For example, 3 along an edge of 4 gives 0.75.
    const double fraction =
        length > 0.0 ? std::min(1.0, start.distance(node->position()) / length) : 0.0;
    m_sectionNodeEdges.insert(node, {from, to, fraction});
}

// Copies the kept triangles of the display side and the section faces as
// triangle elements; section nodes become new nodes, numbered on from the
// given next number, each once.
void ElementGroup2D::copyToModel(AnalysisModel *target, int, QHash<int, int> *nodeMap,
                                 int *nextNodeNumber, int)
{
    if (!target || !nodeMap || !nextNodeNumber)
        return;
    int elementNumber = int(target->elementCount()) + 1;
    QHash<int, int> sectionNumbers;
    // Negative vertices are section nodes, numbered once per call. Model nodes keep their numbers
    // and are added only once across calls, through nodeMap.
    const auto numberOf = [&](int vertex) {
        if (vertex < 0) {
            const auto found = sectionNumbers.constFind(-vertex);
            if (found != sectionNumbers.constEnd())
                return found.value();
            const Point3D p = vertexPosition(vertex);
            const int number = (*nextNodeNumber)++;
            target->addNode(number, p.x, p.y, p.z);
            sectionNumbers.insert(-vertex, number);
            return number;
        }
        const int number = m_model->nodeNumbers()[vertex];
        if (!nodeMap->contains(number)) {
            const Point3D p = vertexPosition(vertex);
            target->addNode(number, p.x, p.y, p.z);
            nodeMap->insert(number, int(target->nodeCount()) - 1);
        }
        return number;
    };
    const auto validVertex = [this](int vertex) {
        // A negative vertex is valid only when it names an existing section node.
        return vertex < 0 ? sectionNode(vertex) != nullptr : unsigned(vertex) < m_model->nodeCount();
    };
    const auto copy = [&](const int *vertices) {
        if (!validVertex(vertices[0]) || !validVertex(vertices[1]) || !validVertex(vertices[2]))
            return;
        const int numbers[3] = {numberOf(vertices[0]), numberOf(vertices[1]), numberOf(vertices[2])};
        target->addElement(elementNumber++, Triangle, m_propertyNumber, numbers);
    };
    for (unsigned int t = 0; t < m_triangleStates.size(); ++t) {
        const int state = m_triangleStates[t];
        // Only triangles on a side equal to m_displaySide are copied.
        if ((state == FirstSide || state == SecondSide) && state == m_displaySide)
            copy(m_cornerNodes.data() + 3 * size_t(t));
    }
    for (size_t c = 0; c + 2 < m_sectionCornerIds.size(); c += 3) {
        // Section ids are stored positive; negated, they take the vertex form numberOf expects.
        const int vertices[3] = {-m_sectionCornerIds[c], -m_sectionCornerIds[c + 1],
                                 -m_sectionCornerIds[c + 2]};
        copy(vertices);
    }
}

// ---------------------------------------------------------------------------
// Divided drawing

bool ElementGroup2D::isTriangleShown(unsigned int triangle, bool cut, int *side) const
{
    // Undivided, every triangle is shown at side 0.
    if (m_triangleStates.empty()) {
        *side = 0;
        return true;
    }
    const int state = m_triangleStates[triangle];
    if (state != FirstSide && state != SecondSide)
        return false;
    *side = state;
    // Offset display shows both sides, and one-side display hides the other side only when cut.
    return m_displayMode == OffsetDisplay || state == m_displaySide || !cut;
}

Point3D ElementGroup2D::dividedShift(bool cut) const
{
    // The shift applies only in offset display while cut.
    return m_displayMode == OffsetDisplay && cut ? m_displayOffset : Point3D();
}

Point3D ElementGroup2D::sectionNodePosition(int id) const
{
    // Ids are positive and sectionNode takes the negative form; an unknown id gives the origin.
    const GraphNode *node = sectionNode(-id);
    return node ? node->position() : Point3D();
}

// The triangles of the shown sides, each moved to its side. keep(t) may pass over a
// triangle, or set its colour.
template<typename Keep>
void ElementGroup2D::emitShownTriangles(const Point3D &shift, bool cut, Keep keep) const
{
    emitShownTriangles(shift, cut, keep, [](unsigned int, unsigned int) {});
}

// As above; corner(t, c) runs before corner c of triangle t goes out.
template<typename Keep, typename Corner>
void ElementGroup2D::emitShownTriangles(const Point3D &shift, bool cut, Keep keep,
                                        Corner corner) const
{
    glBegin(GL_TRIANGLES);
    for (unsigned int t = 0; t < triangleCount(); ++t) {
        int side = 0;
        if (!isTriangleShown(t, cut, &side) || !keep(t))
            continue;
        const Point3D offset = sideOffset(shift, side);
        for (unsigned int c = 3 * t; c < 3 * t + 3; ++c) {
            corner(t, c);
            emitCorner(c, offset);
        }
    }
    glEnd();
}

void ElementGroup2D::drawDivided(bool cut, bool fill)
{
    const FaceOffset faceOffset(m_model, m_propertyNumber);
    if (!hasTriangles())
        return;
    const Point3D shift = dividedShift(cut);
    if (m_texture) {
        drawTexturedTriangles(shift, true, cut);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        LitMaterial::apply(m_color);
        emitShownTriangles(shift, cut, [](unsigned int) { return true; });
        glDisable(GL_BLEND);
    }
    drawSectionFaces(shift, cut, fill);
    drawSectionSliceAndLines(cut);
}

void ElementGroup2D::drawSelectedDivided(DataSet *source, const QColor &color, bool cut, bool fill)
{
    const FaceOffset faceOffset(m_model, m_propertyNumber);
    if (!hasTriangles())
        return;
    const Point3D shift = dividedShift(cut);
    if (!m_texture && source) {
        LitMaterial::apply(m_color);
        glColor4d(color.redF(), color.greenF(), color.blueF(), color.alphaF());
        emitShownTriangles(shift, cut, [this, source](unsigned int t) {
            return source->hasCurrentValue(elementNumber(m_triangleElements[t]));
        });
    }
    drawSectionFaces(shift, cut, fill);
    drawSectionSliceAndLines(cut);
}

// Both sides' faces, each facing out of its own side.
void ElementGroup2D::drawSectionFaces(const Point3D &shift, bool cut, bool fill) const
{
    // Two-sided lighting is off so the per-side normals decide the lighting, and it is turned back
    // on afterwards.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    if (cut && fill) {
        for (int side : {1, -1}) {
            if (m_displayMode != OffsetDisplay && m_displaySide != side)
                continue;
            applyPolygonOffset(6);
            const Point3D offset = sideOffset(shift, side);
            glBegin(GL_TRIANGLES);
            for (size_t c = 0; c < m_sectionCornerIds.size(); ++c) {
                const Point3D &n = m_sectionNormals[c];
                // Side -1 negates the normals, so each side's section face points out of its own
                // side.
                glNormal3f(float(side * n.x), float(side * n.y), float(side * n.z));
                glVertex(sectionNodePosition(m_sectionCornerIds[c]), offset);
            }
            glEnd();
        }
    }
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
}

// The slice alone: the section faces and lines in the flat group colour.
void ElementGroup2D::drawSectionSliceAndLines(bool cut) const
{
    // The slice and the section lines show only in one-side display with side 0.
    if (m_displayMode != OneSideDisplay || m_displaySide != 0)
        return;
    if (cut) {
        applyPolygonOffset(6);
        const UnlitDrawing unlit;
        sendFlatColour(float(m_color.alphaF()));
        glBegin(GL_TRIANGLES);
        const Point3D none;
        for (size_t c = 0; c < m_sectionCornerIds.size(); ++c) {
            const Point3D &n = m_sectionNormals[c];
            // The slice uses negated normals, the same as the faces of side -1.
            glNormal3f(float(-n.x), float(-n.y), float(-n.z));
            glVertex(sectionNodePosition(m_sectionCornerIds[c]), none);
        }
        glEnd();
    }
    drawSectionLines();
}

// Shown with the slice alone, whether or not the cut is shown.
void ElementGroup2D::drawSectionLines() const
{
    if (m_displayMode != OneSideDisplay || m_displaySide != 0)
        return;
    applyPolygonOffset(6);
    const UnlitDrawing unlit;
    sendFlatColour(float(m_color.alphaF()));
    glBegin(GL_LINES);
    const Point3D none;
    for (int id : m_sectionLineIds)
        glVertex(sectionNodePosition(id), none);
    glEnd();
}

void ElementGroup2D::drawByValueDivided(DataSet *source, ColorScale *scale, bool cut, bool fill)
{
    const FaceOffset faceOffset(m_model, m_propertyNumber);
    if (!hasTriangles() || !source || !scale)
        return;
    const Point3D shift = dividedShift(cut);
    // Kind 1 means node values; every other kind colours by element.
    if (source->kind() == 1)
        drawNodeValuesDivided(source, scale, shift, cut, fill);
    else
        drawElementValuesDivided(source, scale, shift, cut, fill);
    drawSectionLines();
}

// Kept triangles and section faces in the colour of their element's value; those of
// elements without a value are left out.
void ElementGroup2D::drawElementValuesDivided(DataSet *source, ColorScale *scale,
                                              const Point3D &shift, bool cut, bool fill) const
{
    const auto colourOf = [source, scale](int element, double rgba[4]) {
        if (!source->hasCurrentValue(element))
            return false;
        const QColor c = scale->color(QVariant(source->currentValue(element).toDouble()));
        rgba[0] = c.redF();
        rgba[1] = c.greenF();
        rgba[2] = c.blueF();
        rgba[3] = c.alphaF();
        return true;
    };
    double rgba[4];
    if (!m_texture) {
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // colourOf fills rgba before the colour is sent, and returns false for elements without a
        // value, which drops the triangle.
        emitShownTriangles(shift, cut, [&](unsigned int t) {
            if (!colourOf(elementNumber(m_triangleElements[t]), rgba))
                return false;
            glColor4dv(rgba);
            return true;
        });
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);
    }
    // keep fills rgba per section face, and corner sends it before each of that face's corners.
    drawValuedSectionFaces(
        shift, cut, fill,
        [&](size_t face) { return colourOf(elementNumber(m_sectionTriangleElements[face]), rgba); },
        [&](size_t) { glColor4dv(rgba); });
}

// Every corner takes the ramp position of its node's value, as the undivided group
// does; a section node takes the value along the edge it was cut from. One that
// knows no edge takes its element's value as the element values derived from node
// values have it: the mean over the element's nodes.
void ElementGroup2D::drawNodeValuesDivided(DataSet *source, ColorScale *scale,
                                           const Point3D &shift, bool cut, bool fill) const
{
    const std::vector<double> values = nodeValues(source);
    const std::vector<double> sectionValues = sectionNodeValues(values);
    NodeRampPositions positions(values, source, scale);
    const auto elementPosition = [&](int element) {
        if (element < 0 || unsigned(element) >= m_model->elementCount())
            return positions.outside();
        const int *nodes = m_model->elementNodes() + MaxNodes * size_t(element);
        const int corners = std::min(nodeCount(m_model->elementTypes()[element]), MaxNodes);
        double sum = 0.0;
        int count = 0;
        for (int k = 0; k < corners; ++k) {
            if (nodes[k] >= 0 && unsigned(nodes[k]) < values.size()) {
                sum += values[size_t(nodes[k])];
                ++count;
            }
        }
        return count > 0 ? positions.of(sum / count) : positions.outside();
    };
    const auto sendPosition = [&](int vertex, int element) {
        float position = 0.0f;
        if (vertex >= 0) {
            position = positions.ofNode(vertex);
        } else {
            // Section vertex -k maps to index k - 1; negating in qint64 avoids overflow for the
            // lowest int.
            const size_t i = size_t(-qint64(vertex)) - 1;
            // A NaN value, or an index beyond the list, falls back to the mean over the element's
            // nodes.
            position = i < sectionValues.size() && !std::isnan(sectionValues[i])
                ? positions.of(sectionValues[i])
                : elementPosition(element);
        }
        glTexCoord2f(0.0f, position);
    };

    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Textured groups draw only section faces here; their triangles keep the texture.
    if (!m_texture) {
        const auto cornerPosition = [&](unsigned int t, unsigned int c) {
            sendPosition(m_cornerNodes[c], m_triangleElements[t]);
        };
        emitShownTriangles(shift, cut, [](unsigned int) { return true; }, cornerPosition);
    }
    const auto sectionCornerPosition = [&](size_t c) {
        sendPosition(-m_sectionCornerIds[c], m_sectionTriangleElements[c / 3]);
    };
    drawValuedSectionFaces(shift, cut, fill, [](size_t) { return true; }, sectionCornerPosition);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
}

// The current value of every model node, by node index.
std::vector<double> ElementGroup2D::nodeValues(DataSet *source) const
{
    const unsigned int count = m_model->nodeCount();
    std::vector<double> values(count);
    // Values are looked up by node number, from the model's number array.
    source->currentValues(m_model->nodeNumbers(), count, values.data());
    return values;
}

// By section node id - 1: the value along the node's edge, NaN where it knows none. An
// edge ends at model nodes or at section nodes made before its own.
std::vector<double> ElementGroup2D::sectionNodeValues(const std::vector<double> &nodeValues) const
{
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    // One slot per section node, NaN until an edge gives a value.
    std::vector<double> values(size_t(m_sectionNodes.size()), unknown);
    const auto valueOf = [&](int vertex) {
        if (vertex >= 0)
            return unsigned(vertex) < nodeValues.size() ? nodeValues[size_t(vertex)] : unknown;
        const size_t i = size_t(-qint64(vertex)) - 1;
        return i < values.size() ? values[i] : unknown;
    };
    for (int i = 0; i < m_sectionNodes.size(); ++i) {
        const auto found = m_sectionNodeEdges.constFind(m_sectionNodes.at(i));
        if (found == m_sectionNodeEdges.constEnd())
            continue;
        const double from = valueOf(found->from);
        // Interpolates between the edge's ends; for example, 2.0 and 6.0 with fraction 0.25 give
        // 3.0. Section nodes are visited in creation order, so an edge that ends at an earlier
        // section node finds its value already set.
        values[size_t(i)] = from + (valueOf(found->to) - from) * found->fraction;
    }
    return values;
}

// The section faces of the shown sides (with cut and fill) and the slice alone (with
// cut), unlit. keep(face) may pass over a section triangle; corner(c) runs before
// section corner c goes out.
template<typename Keep, typename Corner>
void ElementGroup2D::drawValuedSectionFaces(const Point3D &shift, bool cut, bool fill, Keep keep,
                                            Corner corner) const
{
    const auto drawFaces = [&](int side, const Point3D &offset) {
        glBegin(GL_TRIANGLES);
        for (size_t f = 0; f < m_sectionTriangleElements.size(); ++f) {
            if (!keep(f))
                continue;
            for (size_t c = 3 * f; c < 3 * f + 3; ++c) {
                const Point3D &n = m_sectionNormals[c];
                corner(c);
                glNormal3f(float(side * n.x), float(side * n.y), float(side * n.z));
                glVertex(sectionNodePosition(m_sectionCornerIds[c]), offset);
            }
        }
        glEnd();
    };
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Filled faces are drawn for each shown side, shifted to that side.
    if (cut && fill) {
        for (int side : {1, -1}) {
            if (m_displayMode != OffsetDisplay && m_displaySide != side)
                continue;
            applyPolygonOffset(6);
            drawFaces(side, sideOffset(shift, side));
        }
    }
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    // The slice alone is drawn unshifted, with the normals of side -1.
    if (cut && m_displayMode == OneSideDisplay && m_displaySide == 0) {
        applyPolygonOffset(6);
        const UnlitDrawing unlit;
        glEnable(GL_BLEND);
        drawFaces(-1, Point3D());
        glDisable(GL_BLEND);
    }
}

// ---------------------------------------------------------------------------
// DXF output

namespace {

// DXF stores the vertex numbers of a face record in 16-bit codes.
constexpr int MaxMeshEntries = 32767;
// No mesh takes more than this many elements, whatever its vertex and face counts.
constexpr unsigned int ElementsPerMesh = 10000;

// The faces of the elements gathered for one polyface mesh, on vertices numbered from 1.
struct PolyfaceMesh
{
    std::vector<int> vertexNodes;
    QHash<int, int> vertexOfNode;
    std::vector<std::array<int, 4>> faces;
    unsigned int elements = 0;

    // Counts the distinct nodes of the element's faces that the mesh does not yet hold.
    int newVertexCount(const std::vector<std::array<int, 4>> &elementFaces) const
    {
        std::vector<int> fresh;
        for (const auto &face : elementFaces) {
            for (int node : face) {
                if (node >= 0 && !vertexOfNode.contains(node)
                    && std::find(fresh.begin(), fresh.end(), node) == fresh.end())
                    fresh.push_back(node);
            }
        }
        return int(fresh.size());
    }

    // An element fits only if the mesh stays under the element cap and its vertices and faces both
    // stay within MaxMeshEntries.
    bool takes(const std::vector<std::array<int, 4>> &elementFaces) const
    {
        return elements < ElementsPerMesh
            && int(vertexNodes.size()) + newVertexCount(elementFaces) <= MaxMeshEntries
            && faces.size() + elementFaces.size() <= size_t(MaxMeshEntries);
    }

    // Vertices are numbered from 1 in order of first use, as the face records need.
    int vertexOf(int node)
    {
        const auto found = vertexOfNode.constFind(node);
        if (found != vertexOfNode.constEnd())
            return found.value();
        vertexNodes.push_back(node);
        vertexOfNode.insert(node, int(vertexNodes.size()));
        return int(vertexNodes.size());
    }

    void add(const std::vector<std::array<int, 4>> &elementFaces)
    {
        // A triangle repeats its third vertex as the fourth.
        for (const auto &face : elementFaces) {
            const int fourth = face[3] >= 0 ? face[3] : face[2];
            faces.push_back({vertexOf(face[0]), vertexOf(face[1]), vertexOf(face[2]),
                             vertexOf(fourth)});
        }
        ++elements;
    }

    void clear()
    {
        vertexNodes.clear();
        vertexOfNode.clear();
        faces.clear();
        elements = 0;
    }
};

} // namespace

const int *ElementGroup2D::originalTriangleElements() const
{
    return m_divided ? m_savedTriangleElements.data() : m_triangleElements.data();
}

// Solids are written as the outer triangles the geometry holds for them, those of
// before any cut; triangles and quadrilaterals as themselves.
void ElementGroup2D::outputDxf(QTextStream &out, const QString &layer, int *handle,
                               int ownerHandle)
{
    if (!handle || m_elementCount == 0)
        return;
    const QString layerName = DxfOutput::layerName(layer);

    // Pairs of (element, triangle), sorted by element, so equal_range can find a solid's
    // triangles.
    std::vector<std::pair<int, int>> solidTriangles;
    const int *corners = originalCornerNodes();
    const int *triangleElements = originalTriangleElements();
    const int *types = m_model->elementTypes();
    for (unsigned int t = 0; t < originalCornerCount() / 3; ++t) {
        // Elements of class 3 are written from their surface triangles in the original geometry.
        if (elementClass(types[triangleElements[t]]) == 3)
            solidTriangles.emplace_back(triangleElements[t], int(t));
    }
    std::sort(solidTriangles.begin(), solidTriangles.end());

    // Leaves the list empty for invalid elements, for types it does not write, and for planar
    // elements with a node outside the model.
    const auto elementFaces = [&](int e, std::vector<std::array<int, 4>> *faces) {
        faces->clear();
        if (e < 0 || unsigned(e) >= m_model->elementCount())
            return;
        const int type = types[e];
        if (elementClass(type) == 3) {
            const auto range = std::equal_range(
                solidTriangles.begin(), solidTriangles.end(), std::make_pair(e, 0),
                [](const std::pair<int, int> &a, const std::pair<int, int> &b) {
                    return a.first < b.first;
                });
            for (auto it = range.first; it != range.second; ++it) {
                const int *c = corners + 3 * size_t(it->second);
                faces->push_back({c[0], c[1], c[2], -1});
            }
            return;
        }
        if (type != Triangle && type != Quadrilateral)
            return;
        const int *nodes = m_model->elementNodes() + MaxNodes * size_t(e);
        for (int k = 0; k < nodeCount(type); ++k) {
            if (nodes[k] < 0 || unsigned(nodes[k]) >= m_model->nodeCount())
                return;
        }
        faces->push_back({nodes[0], nodes[1], nodes[2], type == Quadrilateral ? nodes[3] : -1});
    };

    PolyfaceMesh mesh;
    std::vector<std::array<int, 4>> faces;
    for (unsigned int i = 0; i < m_elementCount; ++i) {
        elementFaces(m_elementIndices[i], &faces);
        if (faces.empty())
            continue;
        // When the element does not fit, the full mesh is written and a new one begun, so an
        // element is never split across meshes.
        if (!mesh.takes(faces)) {
            writePolyfaceMesh(out, layerName, handle, ownerHandle, mesh.vertexNodes, mesh.faces);
            mesh.clear();
        }
        mesh.add(faces);
    }
    // The last partial mesh is written, unless no element gave any faces.
    if (!mesh.faces.empty())
        writePolyfaceMesh(out, layerName, handle, ownerHandle, mesh.vertexNodes, mesh.faces);
}

void ElementGroup2D::writePolyfaceMesh(QTextStream &out, const QString &layerName, int *handle,
                                       int ownerHandle, const std::vector<int> &vertexNodes,
                                       const std::vector<std::array<int, 4>> &faces) const
{
    using DxfOutput::fixed;
    using DxfOutput::writePair;
    const QPointF offset = m_model->modelOffset();
    const QString zero = QStringLiteral("0.0");

    // The polyline, each vertex, each face record and the closing SEQEND all take consecutive new
    // handles, and the last one used is left in *handle.
    const int polyline = ++*handle;
    DxfOutput::writeEntityStart(out, "POLYLINE", polyline, ownerHandle, layerName);
    writePair(out, "100", QStringLiteral("AcDbPolyFaceMesh"));
    writePair(out, " 66", QStringLiteral("     1"));
    writePair(out, " 10", zero);
    writePair(out, " 20", zero);
    writePair(out, " 30", zero);
    writePair(out, " 70", QStringLiteral("    64"));
    // The vertex and face counts of this mesh.
    writePair(out, " 71", QString::number(vertexNodes.size()));
    writePair(out, " 72", QString::number(faces.size()));
    qDebug("ElementGroup2D::outputDxf Layer : %d, Node : %d, Element : %d", m_propertyNumber,
           int(vertexNodes.size()), int(m_elementCount));

    const double *coordinates = m_model->nodeCoordinates();
    for (int node : vertexNodes) {
        const double *p = coordinates + 3 * size_t(node);
        DxfOutput::writeEntityStart(out, "VERTEX", ++*handle, polyline, layerName);
        writePair(out, "100", QStringLiteral("AcDbVertex"));
        writePair(out, "100", QStringLiteral("AcDbPolyFaceMeshVertex"));
        // x and y are shifted by the model offset, and z is written as stored.
        writePair(out, " 10", fixed(p[0] + offset.x()));
        writePair(out, " 20", fixed(p[1] + offset.y()));
        writePair(out, " 30", fixed(p[2]));
        writePair(out, " 70", QStringLiteral("   192"));
    }
    for (const auto &face : faces) {
        DxfOutput::writeEntityStart(out, "VERTEX", ++*handle, polyline, layerName);
        writePair(out, "100", QStringLiteral("AcDbFaceRecord"));
        writePair(out, " 10", zero);
        writePair(out, " 20", zero);
        writePair(out, " 30", zero);
        writePair(out, " 70", QStringLiteral("   128"));
        // The face record's vertex numbers refer, from 1, to the vertex records written above.
        writePair(out, " 71", QString::number(face[0]));
        writePair(out, " 72", QString::number(face[1]));
        writePair(out, " 73", QString::number(face[2]));
        writePair(out, " 74", QString::number(face[3]));
    }
    DxfOutput::writeEntityStart(out, "SEQEND", ++*handle, polyline, layerName);
}
