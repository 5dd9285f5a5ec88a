#include "texturerecord.h"

#include <algorithm>

namespace {

template <typename T>
std::unique_ptr<T[]> copyOf(const T *source, int count)
{
    if (count <= 0 || !source)
        return nullptr;
    std::unique_ptr<T[]> copy(new T[count]);
    std::copy_n(source, count, copy.get());
    return copy;
}

} // namespace

TextureRecord::TextureRecord(int texCoordCount, const double *texCoords, int triangleCount,
                             const int *triangles, const QImage &image)
    : m_texCoordCount(texCoords ? std::max(texCoordCount, 0) : 0),
      m_texCoords(copyOf(texCoords, 2 * m_texCoordCount)),
      m_triangleCount(triangles ? std::max(triangleCount, 0) : 0),
      m_triangles(copyOf(triangles, 4 * m_triangleCount)),
      m_image(image)
{
}

TextureRecord::~TextureRecord() = default;
