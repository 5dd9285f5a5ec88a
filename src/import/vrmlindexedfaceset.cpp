/*
 * Turns an IndexedFaceSet node into surface elements. parseField collects the points, the
 * coordinate indices and the optional texture coordinates and indices. createElements checks every
 * index, splits the index list into faces, keeps triangles and quadrilaterals, fans larger faces,
 * and registers one layer. A texture is added only when the appearance names an image and the
 * texture indices match the elements one for one; otherwise the shape stays untextured.
 */
#include "vrmlindexedfaceset.h"

#include "analysismodel.h"
#include "elementlayer.h"
#include "swexception.h"
#include "vrmlinterface.h"

#include <QCoreApplication>
#include <QDebug>

#include <numeric>

namespace {

// Calls face(first, size) for each run of indices between -1 separators;
// a closing -1 makes no empty face.
template<typename Face>
void forEachFace(const std::vector<int> &list, Face face)
{
    size_t first = 0;
    // Running i up to size inclusive flushes a last face that has no closing -1:
    // {0,1,2,-1,3,4,5,6} gives face(0,3) then face(4,4). Repeated -1s give no empty face, since i
    // then equals first.
    for (size_t i = 0; i <= list.size(); ++i) {
        if (i < list.size() && list[i] != -1)
            continue;
        if (i > first)
            face(first, i - first);
        first = i + 1;
    }
}

// Four ints per element from a face of size corners: a triangle, a
// quadrilateral, or a fan of triangles; fewer than three corners give nothing.
void appendElements(const int *corners, size_t size, int offset, std::vector<int> &out)
{
    if (size < 3)
        return;
    if (size == 4) {
        out.insert(out.end(), {corners[0] + offset, corners[1] + offset, corners[2] + offset,
                               corners[3] + offset});
        return;
    }
    // A fan shares the first corner: five corners a..e give (a,b,c), (a,c,d) and (a,d,e), each
    // padded with -1.
    for (size_t k = 1; k + 1 < size; ++k)
        out.insert(out.end(), {corners[0] + offset, corners[k] + offset, corners[k + 1] + offset, -1});
}

bool allWithin(const std::vector<int> &list, int count)
{
    for (int index : list) {
        // -1 passes as a face separator; with no points, only -1 is accepted.
        if (index < -1 || index >= count)
            return false;
    }
    return true;
}

} // namespace

VrmlIndexedFaceSet::VrmlIndexedFaceSet(VrmlInterface *reader)
    : VrmlGeometry(reader)
{
}

QString VrmlIndexedFaceSet::nodeTypeName() const
{
    return QStringLiteral("IndexedFaceSet");
}

bool VrmlIndexedFaceSet::parseField(std::string_view field)
{
    if (field == "coord") {
        if (nextNodeIs("Coordinate"))
            parseCoordinate(m_points);
    } else if (field == "color") {
        // Per-vertex colors are not used, so the whole Color node is skipped.
        m_reader->skipNamedNode(m_reader->nextNodeName());
    } else if (field == "texCoord") {
        if (nextNodeIs("TextureCoordinate"))
            parseTextureCoordinate();
    } else if (field == "texCoordIndex") {
        readIndexList(m_texCoordIndex);
        qDebug("Texture coordinate index size = %d, texture coordinate index count = %d",
               int(m_texCoordIndex.size()), int(m_texCoordIndex.size() / 4));
    } else if (field == "coordIndex") {
        readIndexList(m_coordIndex);
        qDebug("Coordinate index size = %d, coordinate index count = %d", int(m_coordIndex.size()),
               int(m_coordIndex.size() / 4));
    }
    return true;
}

void VrmlIndexedFaceSet::readIndexList(std::vector<int> &list)
{
    m_reader->readList([&list](std::string_view value) {
        list.push_back(VrmlInterface::toInt(value));
    });
}

void VrmlIndexedFaceSet::parseTextureCoordinate()
{
    readSubNodeList("point", [this](std::string_view value) {
        m_texCoords.push_back(VrmlInterface::toDouble(value));
    });
    qDebug("Texture coordinate size = %d, texture point count = %d", int(m_texCoords.size()),
           int(m_texCoords.size() / 2));
}

void VrmlIndexedFaceSet::createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                                        int elementOffset)
{
    const int count = int(m_points.size() / 3);
    // An out-of-range index throws before anything is added, and readScene then discards the whole
    // model.
    if (!allWithin(m_coordIndex, count)) {
        qDebug("Illegal face index in a set of %d points", count);
        throw SwException(QCoreApplication::translate("AnalysisModel", "Element data is invalid."));
    }
    transformPoints(size_t(count), m_points.data());
    if (count > 0)
        model->setNodes(unsigned(count), m_points.data(), nullptr, true);

    std::vector<int> elements;
    std::vector<int> faceSizes;
    forEachFace(m_coordIndex, [&](size_t first, size_t size) {
        // Every face is recorded, even one under three corners that makes no element, so
        // textureIndices can compare faces one by one.
        faceSizes.push_back(int(size));
        appendElements(m_coordIndex.data() + first, size, nodeOffset, elements);
    });
    // The index list is freed once its elements exist.
    m_coordIndex = std::vector<int>();
    const size_t elementCount = elements.size() / 4;
    model->setElements(unsigned(elementCount), elements.data(), true);

    ElementLayer *layer = elementLayer(model, shapeNumber);
    std::vector<int> elementIndices(elementCount);
    std::iota(elementIndices.begin(), elementIndices.end(), elementOffset);
    layer->setElements(ElementLayer::SurfaceSlot, elementIndices.data(), unsigned(elementCount));

    if (m_texCoords.empty() || !hasTextureUrl())
        return;
    // With no texCoordIndex, the element list minus nodeOffset gives local point numbers, and
    // these serve directly as texture indices.
    if (m_texCoordIndex.empty()) {
        // Texture point k belongs to coordinate point k.
        for (int &index : elements) {
            if (index != -1)
                index -= nodeOffset;
        }
        m_texCoordIndex.swap(elements);
    } else {
        m_texCoordIndex = textureIndices(faceSizes);
    }
    // An empty result from textureIndices, or any index past the texture points, fails here and
    // leaves the layer untextured without an error.
    if (m_texCoordIndex.size() != 4 * elementCount
        || !allWithin(m_texCoordIndex, int(m_texCoords.size() / 2))) {
        qDebug("Texture indices do not match the faces: the shape is not textured");
        return;
    }
    addTexture(model, layer, m_texCoords, m_texCoordIndex, 0, elementOffset, elementIndices);
}

std::vector<int> VrmlIndexedFaceSet::textureIndices(const std::vector<int> &faceSizes) const
{
    std::vector<int> indices;
    size_t face = 0;
    bool matches = true;
    forEachFace(m_texCoordIndex, [&](size_t first, size_t size) {
        // Faces must match in order and size: coordinate faces of 3 and 4 corners need texture
        // faces of 3 and 4. A surplus texture face also fails.
        if (face >= faceSizes.size() || size_t(faceSizes[face]) != size)
            matches = false;
        else
            appendElements(m_texCoordIndex.data() + first, size, 0, indices);
        ++face;
    });
    if (!matches)
        return std::vector<int>();
    return indices;
}
