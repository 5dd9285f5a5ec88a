/*
 * Keeps a texture's coordinate pairs and four-int triangle entries in growable arrays, addressed
 * by global indices minus a per-array base. Each addition reserves room through a capacity that
 * doubles. secondHalf splits a quadrilateral entry only when first asked, by appending a triangle
 * and caching the mapping. saveOriginal copies the arrays and that cache before a cut;
 * restoreOriginal moves them back and resets the capacities.
 */
#include "texturerecord.h"

#include <algorithm>

namespace {

// Room for one more entry: the capacity doubles, and a record whose arrays
// were empty (or never saved for a cut) still gets room.
int grownCapacity(int capacity, int count)
{
    // Example: capacity 0 with 0 entries gives 8, and 8 with 8 gives 16. After a restore, capacity
    // 0 with 20 entries gives 21.
    return std::max({2 * capacity, count + 1, 8});
}

} // namespace

TextureRecord::TextureRecord(int texCoordCount, const double *texCoords, int triangleCount,
                             const int *triangles, const QImage &image)
    : m_image(image)
{
    // A null pointer or a non-positive count leaves the array empty and the pointer unread.
    if (texCoords && texCoordCount > 0)
        m_texCoords.assign(texCoords, texCoords + 2 * size_t(texCoordCount));
    if (triangles && triangleCount > 0)
        m_triangles.assign(triangles, triangles + 4 * size_t(triangleCount));
}

TextureRecord::~TextureRecord() = default;

void TextureRecord::setIndexBases(int texCoordBase, int triangleBase)
{
    m_texCoordBase = texCoordBase;
    m_triangleBase = triangleBase;
}

const int *TextureRecord::triangle(int index) const
{
    // The subtraction runs in 64 bits, so a far-off index minus the base cannot overflow.
    const qint64 entry = qint64(index) - m_triangleBase;
    if (entry < 0 || entry >= triangleCount())
        return nullptr;
    return m_triangles.data() + 4 * entry;
}

bool TextureRecord::texCoord(int index, double *s, double *t) const
{
    const qint64 entry = qint64(index) - m_texCoordBase;
    if (entry < 0 || entry >= texCoordCount()) {
        *s = 0.0;
        *t = 0.0;
        return false;
    }
    *s = m_texCoords[size_t(2 * entry)];
    *t = m_texCoords[size_t(2 * entry + 1)];
    return true;
}

int TextureRecord::addTexCoord(double u, double v)
{
    const int count = texCoordCount();
    if (count >= m_texCoordCapacity) {
        m_texCoordCapacity = grownCapacity(m_texCoordCapacity, count);
        m_texCoords.reserve(2 * size_t(m_texCoordCapacity));
    }
    m_texCoords.push_back(u);
    m_texCoords.push_back(v);
    // The returned index is global: with base 100 and 5 stored pairs, the new pair gets 105.
    return m_texCoordBase + count;
}

int TextureRecord::addTriangle(int a, int b, int c, int d)
{
    const int count = triangleCount();
    if (count >= m_triangleCapacity) {
        m_triangleCapacity = grownCapacity(m_triangleCapacity, count);
        m_triangles.reserve(4 * size_t(m_triangleCapacity));
    }
    m_triangles.insert(m_triangles.end(), {a, b, c, d});
    return m_triangleBase + count;
}

int TextureRecord::secondHalf(int index)
{
    const auto known = m_secondHalves.constFind(index);
    if (known != m_secondHalves.constEnd())
        return known.value();
    const int *entry = triangle(index);
    if (!entry || entry[3] < 0)
        return index;
    // The corners are copied first because addTriangle may reallocate the array and leave entry
    // dangling.
    const int corners[3] = {entry[2], entry[3], entry[0]};
    const int half = addTriangle(corners[0], corners[1], corners[2], -1);
    // The split is cached, so asking again returns the same entry instead of appending a
    // duplicate.
    m_secondHalves.insert(index, half);
    return half;
}

void TextureRecord::saveOriginal()
{
    m_savedTexCoords = m_texCoords;
    m_savedTriangles = m_triangles;
    m_savedSecondHalves = m_secondHalves;
    m_saved = true;
    // The capacity is set to twice the current count, and the reserve lets a cut add that many
    // entries again without reallocating.
    m_texCoordCapacity = 2 * texCoordCount();
    m_triangleCapacity = 2 * triangleCount();
    m_texCoords.reserve(2 * size_t(m_texCoordCapacity));
    m_triangles.reserve(4 * size_t(m_triangleCapacity));
}

// Without a saved state there is nothing to go back to: the arrays stay.
void TextureRecord::restoreOriginal()
{
    if (!m_saved)
        return;
    m_texCoords = std::move(m_savedTexCoords);
    m_triangles = std::move(m_savedTriangles);
    m_secondHalves = std::move(m_savedSecondHalves);
    m_savedTexCoords = {};
    m_savedTriangles = {};
    m_savedSecondHalves.clear();
    m_saved = false;
    // Zero capacities make the next addition compute fresh room from the restored count.
    m_texCoordCapacity = 0;
    m_triangleCapacity = 0;
}
