#ifndef TEXTURERECORD_H
#define TEXTURERECORD_H

#include <QHash>
#include <QImage>

#include <vector>

// A texture of a model: image, GL texture name, coordinates and textured
// triangles. Indices into both arrays are global: entry = index - base.
// While a surface is cut, the record works on copies that the cut may grow,
// and the arrays of before the cut are kept for restoreOriginal.
class TextureRecord
{
public:
    // Copies the coordinate pairs (u, v) and the triangles (four ints each).
    TextureRecord(int texCoordCount, const double *texCoords, int triangleCount,
                  const int *triangles, const QImage &image);
    ~TextureRecord();

    TextureRecord(const TextureRecord &) = delete;
    TextureRecord &operator=(const TextureRecord &) = delete;

    int texCoordCount() const { return int(m_texCoords.size() / 2); }
    const double *texCoords() const { return m_texCoords.data(); }
    int triangleCount() const { return int(m_triangles.size() / 4); }
    const int *triangles() const { return m_triangles.data(); }
    int texCoordCapacity() const { return m_texCoordCapacity; }
    int triangleCapacity() const { return m_triangleCapacity; }
    const QImage &image() const { return m_image; }
    unsigned int textureName() const { return m_textureName; }
    void setTextureName(unsigned int name) { m_textureName = name; }

    void setIndexBases(int texCoordBase, int triangleBase);
    int texCoordBase() const { return m_texCoordBase; }
    int triangleBase() const { return m_triangleBase; }

    // The textured triangle of a global index; null outside the array.
    const int *triangle(int index) const;
    // The coordinate pair of a global index; false (and (0, 0)) outside the array.
    bool texCoord(int index, double *s, double *t) const;

    // Both return the global index of the new entry.
    int addTexCoord(double u, double v);
    int addTriangle(int a, int b, int c, int d);
    // A quadrilateral's entry serves its first triangle, corners 0, 1 and 2; this gives
    // the entry of its second, corners 2, 3 and 0, made the first time it is asked for.
    // An entry of three corners, or none, is given back as it is.
    int secondHalf(int index);

    void saveOriginal();
    void restoreOriginal();
    bool hasSavedOriginal() const { return m_saved; }

    // Section-node id -> global texture-coordinate index; -1 when none.
    int sectionNodeTexCoord(int nodeId) const { return m_sectionNodeTexCoords.value(nodeId, -1); }
    void setSectionNodeTexCoord(int nodeId, int index) { m_sectionNodeTexCoords.insert(nodeId, index); }

private:
    std::vector<double> m_texCoords;
    std::vector<int> m_triangles;
    int m_texCoordCapacity = 0;
    int m_triangleCapacity = 0;
    bool m_saved = false;
    std::vector<double> m_savedTexCoords;
    std::vector<int> m_savedTriangles;
    // Quadrilateral entry -> entry of its second triangle.
    QHash<int, int> m_secondHalves;
    QHash<int, int> m_savedSecondHalves;
    QImage m_image;
    unsigned int m_textureName = 0;
    int m_texCoordBase = 0;
    int m_triangleBase = 0;
    QHash<int, int> m_sectionNodeTexCoords;
};

// The name the surface group and the section generator use for the record.
using SurfaceTexture = TextureRecord;

#endif // TEXTURERECORD_H
