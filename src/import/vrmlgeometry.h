#ifndef VRMLGEOMETRY_H
#define VRMLGEOMETRY_H

#include <QString>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class AnalysisModel;
class ElementLayer;
class VrmlAppearance;
class VrmlInterface;
class VrmlTransform;

// A geometry node of a Shape: reads its fields as soon as it is made and,
// once the whole file is read, becomes nodes, elements and one layer.
class VrmlGeometry
{
public:
    explicit VrmlGeometry(VrmlInterface *reader);
    virtual ~VrmlGeometry();

    VrmlGeometry(const VrmlGeometry &) = delete;
    VrmlGeometry &operator=(const VrmlGeometry &) = delete;

    virtual QString nodeTypeName() const = 0;
    // Reads up to and including the node's closing "}".
    virtual void parseFields();
    // The shape number is the layer's property number; the offsets are the
    // model's node and element counts before the call.
    virtual void createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                                int elementOffset) = 0;

    void setAppearance(std::unique_ptr<VrmlAppearance> appearance);
    const VrmlAppearance *appearance() const { return m_appearance.get(); }
    void setTransform(const VrmlTransform *transform) { m_transform = transform; }

protected:
    // One field of the node's body; tokens it does not know are passed over.
    // False when the field read the node's closing "}" too.
    virtual bool parseField(std::string_view field) = 0;

    ElementLayer *elementLayer(AnalysisModel *model, int shapeNumber) const;
    void transformPoints(size_t count, double *points) const;
    bool hasTextureUrl() const;
    // Hands the texture to the model and the layer: indices holds four ints
    // per element, the first three the texture coordinates of its corners
    // (a fourth for a quadrilateral, else -1), offset by texCoordBase.
    void addTexture(AnalysisModel *model, ElementLayer *layer, const std::vector<double> &texCoords,
                    const std::vector<int> &indices, int texCoordBase, int elementOffset,
                    const std::vector<int> &elementIndices) const;
    // Triangles of four ints each (the fourth -1), local point numbers, as one
    // surface layer, textured when the appearance names an image.
    void addTriangleMesh(AnalysisModel *model, int shapeNumber, int nodeOffset, int elementOffset,
                         std::vector<double> &points, std::vector<int> &triangles,
                         const std::vector<double> &texCoords, const std::vector<int> &texIndices,
                         bool texIndicesPerPoint) const;

    // The "point" list of a Coordinate node, after its "{".
    void parseCoordinate(std::vector<double> &points);
    // The "color" list of a Color node, after its "{"; logged with the format.
    void parseColor(std::vector<float> &colors, const char *logFormat);
    // The values of the sub-node's one list field, through the sub-node's "}".
    void readSubNodeList(const char *field, const std::function<void(std::string_view)> &take);
    // The next node, when its type is the one expected; else it is skipped.
    bool nextNodeIs(const char *type);

    VrmlInterface *m_reader;

private:
    std::unique_ptr<VrmlAppearance> m_appearance;
    const VrmlTransform *m_transform = nullptr;
};

#endif // VRMLGEOMETRY_H
