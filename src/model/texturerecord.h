#ifndef TEXTURERECORD_H
#define TEXTURERECORD_H

#include <QImage>

#include <memory>

// A texture of a model: image, GL texture name, coordinates and textured triangles.
class TextureRecord
{
public:
    // Copies the coordinate pairs (u, v) and the triangles (four ints each).
    TextureRecord(int texCoordCount, const double *texCoords, int triangleCount,
                  const int *triangles, const QImage &image);
    ~TextureRecord();

    TextureRecord(const TextureRecord &) = delete;
    TextureRecord &operator=(const TextureRecord &) = delete;

    int texCoordCount() const { return m_texCoordCount; }
    const double *texCoords() const { return m_texCoords.get(); }
    int triangleCount() const { return m_triangleCount; }
    const int *triangles() const { return m_triangles.get(); }
    const QImage &image() const { return m_image; }
    unsigned int textureName() const { return m_textureName; }
    void setTextureName(unsigned int name) { m_textureName = name; }

private:
    int m_texCoordCount;
    std::unique_ptr<double[]> m_texCoords;
    int m_triangleCount;
    std::unique_ptr<int[]> m_triangles;
    QImage m_image;
    unsigned int m_textureName = 0;
};

#endif // TEXTURERECORD_H
