/*
 * Holds the work shared by the geometry nodes: reading a node's body token by token, and turning
 * local points and triangles into model nodes, elements, one named layer and an optional texture.
 * Subclasses supply parseField for their own fields and call addTriangleMesh or the lower helpers
 * from createElements. All reading goes through the one VrmlInterface, so a helper consumes tokens
 * the caller will not see again. The interface sets the appearance and transform after parsing,
 * and they are used only when elements are made.
 */
#include "vrmlgeometry.h"

#include "analysismodel.h"
#include "elementlayer.h"
#include "texturerecord.h"
#include "vrmlappearance.h"
#include "vrmlinterface.h"
#include "vrmltransform.h"

#include <QDebug>
#include <QImage>

#include <numeric>

VrmlGeometry::VrmlGeometry(VrmlInterface *reader)
    : m_reader(reader)
{
}

VrmlGeometry::~VrmlGeometry() = default;

void VrmlGeometry::setAppearance(std::unique_ptr<VrmlAppearance> appearance)
{
    m_appearance = std::move(appearance);
}

// A "{" inside the body opens a sub-node of no interest, skipped to the next
// "}" without counting nesting.
void VrmlGeometry::parseFields()
{
    // Everything up to and including the node's opening brace is consumed.
    for (std::string_view token = m_reader->nextToken(); !token.empty() && token != "{";
         token = m_reader->nextToken()) {
    }
    for (std::string_view token = m_reader->nextToken(); !token.empty() && token != "}";
         token = m_reader->nextToken()) {
        if (token == "{") {
            for (token = m_reader->nextToken(); !token.empty() && token != "}";
                 token = m_reader->nextToken()) {
            }
            if (token.empty())
                return;
        } else if (!parseField(token)) {
            return;
        }
    }
}

ElementLayer *VrmlGeometry::elementLayer(AnalysisModel *model, int shapeNumber) const
{
    // For example, shape 3 made from a Cone gets the layer name Cone_3.
    const QString name = QStringLiteral("%1_%2").arg(nodeTypeName()).arg(shapeNumber);
    if (m_appearance && m_appearance->hasMaterial()) {
        float rgba[4];
        m_appearance->colorRgba(rgba);
        return model->createElementLayer(shapeNumber, name, rgba);
    }
    return model->createElementLayer(shapeNumber, name, nullptr);
}

void VrmlGeometry::transformPoints(size_t count, double *points) const
{
    // A shape outside any Transform has no transform and keeps its coordinates as read.
    if (m_transform)
        m_transform->map(points, count);
}

bool VrmlGeometry::hasTextureUrl() const
{
    return m_appearance && !m_appearance->url().isEmpty();
}

void VrmlGeometry::addTexture(AnalysisModel *model, ElementLayer *layer,
                              const std::vector<double> &texCoords,
                              const std::vector<int> &indices, int texCoordBase,
                              int elementOffset, const std::vector<int> &elementIndices) const
{
    const QImage image = m_reader->loadTexture(m_appearance->url());
    // A missing image is only logged; the texture is still registered, with a null image.
    if (image.isNull())
        qDebug("texture image is null.");
    TextureRecord *texture = model->addTexture(int(texCoords.size() / 2), texCoords.data(),
                                               int(indices.size() / 4), indices.data(), image);
    texture->setIndexBases(texCoordBase, elementOffset);
    layer->setSurfaceTexture(texture, elementIndices.data());
}

void VrmlGeometry::addTriangleMesh(AnalysisModel *model, int shapeNumber, int nodeOffset,
                                   int elementOffset, std::vector<double> &points,
                                   std::vector<int> &triangles,
                                   const std::vector<double> &texCoords,
                                   const std::vector<int> &texIndices,
                                   bool texIndicesPerPoint) const
{
    const size_t pointCount = points.size() / 3;
    transformPoints(pointCount, points.data());
    model->setNodes(unsigned(pointCount), points.data(), nullptr, true);
    // Local point numbers become model node numbers: with nodeOffset 100, the triangle {0,1,2,-1}
    // becomes {100,101,102,-1}, and the -1 filler stays.
    for (int &index : triangles) {
        if (index != -1)
            index += nodeOffset;
    }
    const size_t count = triangles.size() / 4;
    model->setElements(unsigned(count), triangles.data(), true);

    ElementLayer *layer = elementLayer(model, shapeNumber);
    std::vector<int> elementIndices(count);
    // Elements are numbered on from elementOffset: an offset of 40 and 3 triangles give 40, 41,
    // 42.
    std::iota(elementIndices.begin(), elementIndices.end(), elementOffset);
    layer->setElements(ElementLayer::SurfaceSlot, elementIndices.data(), unsigned(count));
    if (!hasTextureUrl())
        return;
    // Per point, the shifted triangles double as texture indices with nodeOffset as their base, so
    // texture coordinate k goes with point k.
    if (texIndicesPerPoint)
        addTexture(model, layer, texCoords, triangles, nodeOffset, elementOffset, elementIndices);
    else
        addTexture(model, layer, texCoords, texIndices, 0, elementOffset, elementIndices);
}

void VrmlGeometry::readSubNodeList(const char *field,
                                   const std::function<void(std::string_view)> &take)
{
    for (std::string_view token = m_reader->nextToken(); !token.empty() && token != "}";
         token = m_reader->nextToken()) {
        // Any other token in the sub-node is passed over.
        if (token == field)
            m_reader->readList(take);
    }
}

void VrmlGeometry::parseColor(std::vector<float> &colors, const char *logFormat)
{
    readSubNodeList("color", [&colors](std::string_view value) {
        colors.push_back(float(VrmlInterface::toDouble(value)));
    });
    qDebug(logFormat, int(colors.size()), int(colors.size() / 3));
}

void VrmlGeometry::parseCoordinate(std::vector<double> &points)
{
    readSubNodeList("point", [&points](std::string_view value) {
        points.push_back(VrmlInterface::toDouble(value));
    });
    qDebug("Vertex coordinate size = %d, vertex count = %d", int(points.size()),
           int(points.size() / 3));
}

bool VrmlGeometry::nextNodeIs(const char *type)
{
    const std::string_view name = m_reader->nextNodeName();
    if (name == type)
        return true;
    // The body of a mismatched node is skipped, so the caller resumes after it; USE, NULL and
    // empty names have no body to skip.
    m_reader->skipNamedNode(name);
    return false;
}
