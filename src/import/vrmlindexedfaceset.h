#ifndef VRMLINDEXEDFACESET_H
#define VRMLINDEXEDFACESET_H

#include "vrmlgeometry.h"

// Faces of a mesh: -1 ends a face; triangles and quadrilaterals are kept,
// larger faces become fans of triangles.
class VrmlIndexedFaceSet : public VrmlGeometry
{
public:
    explicit VrmlIndexedFaceSet(VrmlInterface *reader);

    QString nodeTypeName() const override;
    void createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                        int elementOffset) override;

protected:
    bool parseField(std::string_view field) override;

private:
    void parseTextureCoordinate();
    void readIndexList(std::vector<int> &list);
    // The texture triangle of each element, or empty when the texture indices
    // do not match the faces.
    std::vector<int> textureIndices(const std::vector<int> &faceSizes) const;

    std::vector<double> m_points;
    std::vector<double> m_texCoords;
    std::vector<int> m_texCoordIndex;
    std::vector<int> m_coordIndex;
};

#endif // VRMLINDEXEDFACESET_H
