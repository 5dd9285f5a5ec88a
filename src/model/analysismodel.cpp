#include "analysismodel.h"

#include "dataset.h"
#include "datapath.h"
#include "elementlayer.h"
#include "marker.h"
#include "modelinfofile.h"
#include "swexception.h"
#include "texturerecord.h"

#include <QDebug>
#include <QOpenGLContext>

#include <GL/gl.h>

#include <algorithm>

namespace {

// Reallocates to capacity entries, zero-filled, keeping the first used ones.
template <typename T>
void regrow(std::unique_ptr<T[]> &array, size_t used, size_t capacity)
{
    std::unique_ptr<T[]> grown(new T[capacity]());
    if (array)
        std::copy_n(array.get(), used, grown.get());
    array = std::move(grown);
}

bool isValidTypeCode(int typeCode)
{
    const int nodeCount = typeCode % 100;
    return typeCode >= 0 && typeCode / 100 <= 3 && nodeCount >= 1
        && nodeCount <= AnalysisModel::MaxElementNodes;
}

} // namespace

AnalysisModel::AnalysisModel(const QString &filePath, int modelType, const QString &projectPath)
    : m_projectPath(projectPath),
      m_filePath(filePath),
      m_fileName(DataPath::fileName(filePath)),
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
    qDeleteAll(m_markers);
    m_markers.clear();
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

// The display-list pass is not built yet: the model draws nothing.
void AnalysisModel::createDisplayList(GLWidget *view)
{
    Q_UNUSED(view);
}

// The display-list pass is not built yet: the model draws nothing.
void AnalysisModel::draw(GLWidget *view)
{
    Q_UNUSED(view);
}

BoundingBox AnalysisModel::boundingBox() const
{
    return m_boundingBox;
}

// Layers keep no boxes of their own yet: the model box stands for their union.
BoundingBox AnalysisModel::computeBoundingBox() const
{
    return m_boundingBox;
}

// Groups have no rendering modes yet.
void AnalysisModel::setRenderingMode(int mode)
{
    Q_UNUSED(mode);
}

void AnalysisModel::updateGL()
{
    if (!m_updatesEnabled)
        return;
    if (m_displayList != 0 && QOpenGLContext::currentContext())
        glDeleteLists(m_displayList, 1);
    m_displayList = 0;
    emit itemChanged();
}

void AnalysisModel::setOffsetEnabled(bool on)
{
    m_offsetEnabled = on;
    if (!on)
        m_hasOffset = false;
}

void AnalysisModel::setOffset(double x, double y)
{
    if (!m_offsetEnabled)
        return;
    m_offset = QPointF(x, y);
    m_hasOffset = true;
}

QPointF AnalysisModel::modelOffset() const
{
    return m_offsetEnabled && m_hasOffset ? m_offset : QPointF(0.0, 0.0);
}

void AnalysisModel::reserveNodes(unsigned int n, bool withColors)
{
    m_nodeNumbers.reset();
    m_nodeCoordinates.reset();
    m_originalNodes.reset();
    m_originalNodeCount = 0;
    m_nodeColors.reset();
    m_nodeTable.clear();
    m_nodeCount = 0;
    m_nodeCapacity = n;
    if (n == 0)
        return;
    m_nodeNumbers.reset(new int[n]());
    m_nodeCoordinates.reset(new double[3 * size_t(n)]());
    if (withColors)
        m_nodeColors.reset(new float[3 * size_t(n)]());
    m_nodeTable.reserve(int(std::min<unsigned int>(n, INT_MAX)));
}

// Colours and kept coordinates grow with the buffer, so nodes added later stay covered.
void AnalysisModel::growNodes(unsigned int capacity)
{
    regrow(m_nodeNumbers, m_nodeCount, capacity);
    regrow(m_nodeCoordinates, 3 * size_t(m_nodeCount), 3 * size_t(capacity));
    if (m_nodeColors)
        regrow(m_nodeColors, 3 * size_t(m_nodeCount), 3 * size_t(capacity));
    if (m_originalNodes)
        regrow(m_originalNodes, 3 * size_t(m_originalNodeCount), 3 * size_t(capacity));
    m_nodeCapacity = capacity;
    m_nodeTable.reserve(int(std::min<unsigned int>(capacity, INT_MAX)));
}

void AnalysisModel::addNode(int number, double x, double y, double z)
{
    if (m_nodeCount == m_nodeCapacity) {
        const unsigned int capacity = m_nodeCapacity == 0 ? FirstBufferSize : 2 * m_nodeCapacity;
        qDebug("Next Node Buffer Size = %d", int(capacity));
        growNodes(capacity);
    }
    const unsigned int position = m_nodeCount;
    m_nodeNumbers[position] = number;
    double *p = m_nodeCoordinates.get() + 3 * size_t(position);
    p[0] = x;
    p[1] = y;
    p[2] = z;
    m_nodeTable.insert(number, int(position));
    ++m_nodeCount;
    m_boundingBox.extend(x, y, z);
}

void AnalysisModel::setNodes(unsigned int n, const double *points, const float *colors,
                             bool append)
{
    unsigned int first = 0;
    if (append && m_nodeCount > 0) {
        first = m_nodeCount;
        const size_t needed = size_t(m_nodeCount) + n;
        if (needed > m_nodeCapacity) {
            size_t capacity = m_nodeCapacity;
            while (capacity < needed)
                capacity *= 2;
            growNodes(unsigned(capacity));
        }
        if (colors && !m_nodeColors)
            m_nodeColors.reset(new float[3 * size_t(m_nodeCapacity)]());
    } else {
        reserveNodes(n, colors != nullptr);
    }

    std::copy_n(points, 3 * size_t(n), m_nodeCoordinates.get() + 3 * size_t(first));
    if (m_nodeColors) {
        float *target = m_nodeColors.get() + 3 * size_t(first);
        if (colors)
            std::copy_n(colors, 3 * size_t(n), target);
        else
            std::fill_n(target, 3 * size_t(n), 0.0f);
    }
    for (unsigned int position = first; position < first + n; ++position) {
        const int number = int(position) + 1;
        m_nodeNumbers[position] = number;
        m_nodeTable.insert(number, int(position));
        const double *p = m_nodeCoordinates.get() + 3 * size_t(position);
        m_boundingBox.extend(p[0], p[1], p[2]);
    }
    m_nodeCount = first + n;
}

void AnalysisModel::saveOriginalNodes()
{
    if (m_originalNodes || m_nodeCapacity == 0)
        return;
    m_originalNodes.reset(new double[3 * size_t(m_nodeCapacity)]());
    std::copy_n(m_nodeCoordinates.get(), 3 * size_t(m_nodeCount), m_originalNodes.get());
    m_originalNodeCount = m_nodeCount;
}

// Nodes added after the copy was taken keep their coordinates.
void AnalysisModel::restoreOriginalNodes()
{
    if (!m_originalNodes)
        return;
    const size_t count = std::min(m_originalNodeCount, m_nodeCount);
    std::copy_n(m_originalNodes.get(), 3 * count, m_nodeCoordinates.get());
}

void AnalysisModel::reserveElements(unsigned int n)
{
    m_elementNumbers.reset();
    m_elementTypes.reset();
    m_elementNodes.reset();
    m_elementTable.clear();
    m_elementCount = 0;
    m_elementCapacity = n;
    if (n == 0)
        return;
    m_elementNumbers.reset(new int[n]());
    m_elementTypes.reset(new int[n]());
    m_elementNodes.reset(new int[MaxElementNodes * size_t(n)]());
    m_elementTable.reserve(int(std::min<unsigned int>(n, INT_MAX)));
}

void AnalysisModel::growElements(unsigned int capacity)
{
    regrow(m_elementNumbers, m_elementCount, capacity);
    regrow(m_elementTypes, m_elementCount, capacity);
    regrow(m_elementNodes, MaxElementNodes * size_t(m_elementCount),
           MaxElementNodes * size_t(capacity));
    m_elementCapacity = capacity;
    m_elementTable.reserve(int(std::min<unsigned int>(capacity, INT_MAX)));
}

void AnalysisModel::addElement(int number, int typeCode, int propertyNumber,
                               const int *nodeNumbers)
{
    if (!isValidTypeCode(typeCode)) {
        qDebug("Illegal element elem no = %d, type = %d", number, typeCode);
        throw SwException(tr("Element data is invalid."));
    }
    // Resolved before anything is stored, so a failure leaves the buffer as it was.
    int nodeIndices[MaxElementNodes] = {};
    const int nodeCount = typeCode % 100;
    for (int k = 0; k < nodeCount; ++k) {
        const auto found = m_nodeTable.constFind(nodeNumbers[k]);
        if (found == m_nodeTable.constEnd()) {
            qDebug("Illegal element elem no = %d, node no = %d", number, nodeNumbers[k]);
            throw SwException(tr("Element data is invalid."));
        }
        nodeIndices[k] = found.value();
    }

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
    std::copy_n(nodeIndices, MaxElementNodes, stored);
    m_elementTable.insert(number, int(position));

    plainLayer(propertyNumber)->addElement(int(position), typeCode, stored);
    ++m_elementCount;
}

void AnalysisModel::setElements(unsigned int n, const int *faces, bool append)
{
    const auto isNode = [this](int position) {
        return position >= 0 && unsigned(position) < m_nodeCount;
    };
    for (size_t i = 0; i < n; ++i) {
        const int *face = faces + 4 * i;
        if (!isNode(face[0]) || !isNode(face[1]) || !isNode(face[2])
            || (face[3] != -1 && !isNode(face[3]))) {
            qDebug("Illegal element elem no = %d", int(i) + 1);
            throw SwException(tr("Element data is invalid."));
        }
    }

    unsigned int first = 0;
    if (append && m_elementCount > 0) {
        first = m_elementCount;
        const size_t needed = size_t(m_elementCount) + n;
        if (needed > m_elementCapacity) {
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
        std::fill_n(stored, MaxElementNodes, 0);
        std::copy_n(face, 3, stored);
        if (face[3] == -1) {
            m_elementTypes[position] = 203;
        } else {
            stored[3] = face[3];
            m_elementTypes[position] = 204;
        }
        const int number = int(position) + 1;
        m_elementNumbers[position] = number;
        m_elementTable.insert(number, int(position));
    }
    m_elementCount = first + n;
}

void AnalysisModel::enterLayer(ElementLayer *layer)
{
    m_layers.insert(layer->propertyNumber(), layer);
    qDebug("Element Layer prop no = %d", layer->propertyNumber());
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
    if (ElementLayer *existing = m_layers.value(propertyNumber))
        return existing;
    auto *layer = new ElementLayer(this, propertyNumber);
    layer->setName(name);
    if (rgba)
        layer->setColorRgba(rgba);
    else
        layer->setColor(Qt::white);
    enterLayer(layer);
    // The settings file keeps no layer records yet, so none is added for the name.
    return layer;
}

void AnalysisModel::addText(int propertyNumber, int nodeNumber, const QString &text)
{
    plainLayer(propertyNumber)->addText(nodeNumber, text);
}

QList<int> AnalysisModel::elementLayers() const
{
    QList<int> numbers = m_layers.keys();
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
        if (layer->getName() == name)
            return layer;
    }
    return nullptr;
}

int AnalysisModel::maxPropertyNumber() const
{
    if (m_layers.isEmpty())
        return 0;
    const QList<int> numbers = m_layers.keys();
    return *std::max_element(numbers.begin(), numbers.end());
}

void AnalysisModel::deleteLayer(ElementLayer *layer)
{
    if (!layer || m_layers.value(layer->propertyNumber()) != layer)
        return;
    emit layerDeleted(layer);
    disconnect(this, nullptr, layer, nullptr);
    m_layers.remove(layer->propertyNumber());
    delete layer;
    updateGL();
}

QColor AnalysisModel::defaultColor(int i) const
{
    const int count = m_defaultColors.size();
    return QColor(m_defaultColors.at(((i % count) + count) % count));
}

void AnalysisModel::addDataSet(DataSet *dataSet)
{
    if (dataSet)
        m_dataSets.append(dataSet);
}

DataSet *AnalysisModel::dataSet(int i) const
{
    return i >= 0 && i < m_dataSets.size() ? m_dataSets.at(i) : nullptr;
}

DataSet *AnalysisModel::dataSetOfKind(int kind) const
{
    for (DataSet *dataSet : m_dataSets) {
        if (dataSet->kind() == kind)
            return dataSet;
    }
    return nullptr;
}

void AnalysisModel::addMarker(Marker *marker)
{
    if (marker)
        m_markers.append(marker);
}

TextureRecord *AnalysisModel::addTexture(int texCoordCount, const double *texCoords,
                                         int triangleCount, const int *triangles,
                                         const QImage &image)
{
    auto *texture = new TextureRecord(texCoordCount, texCoords, triangleCount, triangles, image);
    m_textures.append(texture);
    return texture;
}
