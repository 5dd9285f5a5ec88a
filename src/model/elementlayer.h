#ifndef ELEMENTLAYER_H
#define ELEMENTLAYER_H

#include "boundingbox.h"
#include "point3d.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class AnalysisModel;
class ColorScale;
class DataSet;
class DividingLine;
class ElementGroup;
class GLWidget;
class GraphNode;
struct LayerInfoConfig;
struct LayerRecord;
class ModelInfoFile;
class QTextStream;
class TextureRecord;

// A named, coloured layer of a model, identified by its property number. It owns
// at most one point, line and surface group and forwards drawing, dividing and
// DXF output to them, always surface first, then line, then point.
class ElementLayer : public QObject
{
    Q_OBJECT

public:
    // Slots by element class; solids (class 3) share the surface slot.
    enum Slot { PointSlot = 0, LineSlot = 1, SurfaceSlot = 2, SolidSlot = 3 };
    enum DisplayCategory {
        PlainCategory = 0,
        SimpleCategory = 1,
        UcdCategory = 2,
        ContourCategory = 3,
        ZelvoCategory = 4
    };
    static constexpr double NoHeight = -999999.0;

    ElementLayer(AnalysisModel *model, int propertyNumber);
    ~ElementLayer() override;

    virtual bool isVisualizationLayer() const { return false; }
    virtual bool hasTimeSeries() const { return false; }
    // Runs before the model's display list is begun, with the view's context current:
    // lists a layer's draw calls (glyphs) are compiled here, since lists cannot nest
    // while compiling, and textures go to the GPU here rather than into the list.
    virtual void prepareDraw(GLWidget *view) { Q_UNUSED(view) }
    virtual void draw(GLWidget *view);
    // Frees the GL objects of the layer; the view's context is current.
    virtual void releaseTextures() {}
    virtual void outputDxf(QTextStream &out, int *handle, int ownerHandle);
    virtual int dxfLayerCount() const { return 1; }
    virtual QString dxfLayerName(int index) const;
    virtual QColor color(int index) const;

    AnalysisModel *model() const { return m_model; }
    int propertyNumber() const { return m_propertyNumber; }
    int displayCategory() const { return m_displayCategory; }
    void setDisplayCategory(int category) { m_displayCategory = category; }
    int dxfColorNumber() const { return m_dxfColorNumber; }
    void setDxfColorNumber(int number) { m_dxfColorNumber = number; }

    // Contents, filled by importers before finalize.
    ElementGroup *group(int slot) const;
    void setElements(int elementClass, const int *indices, unsigned int count);
    void addElement(int elementIndex, int typeCode, const int *nodeIndices);
    void clearElements();
    void finalize(ModelInfoFile *settings);
    void shiftBoundingBoxes(const double offset[2]);

    // Text labels at model nodes, keyed by node number.
    void addText(int nodeNumber, const QString &text);
    void addColorEntry(int nodeNumber, const QString &text, const QColor &color, float size);
    const QMap<int, QString> &labelTexts() const { return m_labelTexts; }
    const QMap<int, QColor> &labelColors() const { return m_labelColors; }
    const QMap<int, float> &labelSizes() const { return m_labelSizes; }

    // The name, or the property number when the layer has none.
    QString getName() const;
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // A new layer's name, shown as it is until the settings file says otherwise.
    void setInitialName(const QString &name) { m_name = m_displayName = name; }
    QString displayName() const { return m_displayName; }
    BoundingBox boundingBox() const { return m_boundingBox; }
    // 2 with a surface group, else 1 with a line group, else 0 with a point group, else -1.
    int dimension() const;
    // The colour of the highest group; opaque black without one.
    QColor color() const;
    void defaultColor(float rgba[4]) const;
    bool isTransparent() const;
    bool isVisible() const { return m_visible; }
    bool isCut() const { return m_cut; }
    bool isFill() const { return m_fill; }
    bool isDivided() const { return m_divided; }

    // Information-box entries of this layer; all of them for box 0.
    QList<LayerInfoConfig *> textureModels(int box) const;
    const QList<Point3D> &anchorPoints() const { return m_anchorPoints; }
    Point3D nearestPoint(double x, double y) const;
    double heightAt(double x, double y, bool *found) const;
    int surfacePointCount() const;
    GraphNode *surfacePoint(int i) const;
    int surfacePointIndex(GraphNode *node) const;
    QList<int> surfacePointText(GraphNode *node) const;

    // Ascending, without repeats: what the layer's groups use.
    int usedNodeCount() const { return int(m_usedNodes.size()); }
    const int *usedNodes() const { return m_usedNodes.data(); }
    int usedElementCount() const { return int(m_usedElements.size()); }
    const int *usedElements() const { return m_usedElements.data(); }

    void setVisible(bool visible);
    void setCut(bool cut);
    void setFill(bool fill);
    void setColor(const QColor &color);
    void setColorRgba(const float rgba[4]);
    void setDisplayName(const QString &text);
    void setWidth(float width);
    void setRenderingMode(int mode);
    void setCutMargins(double dx, double dy, double dz);
    void setDisplaySide(int side);
    void setShadowMode(int mode, int darkness);
    void setSurfaceTexture(TextureRecord *texture, const int *triangleIndices);

    void drawByValue(GLWidget *view, DataSet *data, ColorScale *scale);
    void drawSelected(GLWidget *view, DataSet *data, const QColor &color);
    void drawOutline();
    void drawTexts(GLWidget *view);

    void divide(DividingLine *line);
    void resetDivide();
    void traceContours(int propertyNumber, int, void *, int, const QList<double> &levels);

    void outputDxfTexts(QTextStream &out, int *handle, int ownerHandle);

signals:
    void updated();
    void colorUpdated(QColor c);
    void displayNameUpdated(QString name);

protected:
    // For layers that draw their own glyphs: the other groups go, and the kept one
    // (-1: none) stays through finalize even when empty, holding its style.
    void keepOnlyGroup(int slot);
    // Draws one label with the view's bitmap fonts.
    virtual void drawLabel(GLWidget *view, double x, double y, double z, const QByteArray &text,
                           int size);

private:
    ElementGroup *surfaceGroup() const { return m_groups[SurfaceSlot].get(); }
    ElementGroup *lineGroup() const { return m_groups[LineSlot].get(); }
    ElementGroup *pointGroup() const { return m_groups[PointSlot].get(); }
    // Surface, line, point: the order every pass visits the groups in.
    std::vector<ElementGroup *> groupsTopDown() const;
    LayerRecord *layerRecord() const;
    bool cutShown() const;
    bool fillShown() const;
    void drawDividedGroups();
    const double *nodeOfNumber(int nodeNumber) const;
    void collectUsed();
    void applyRecord(ModelInfoFile *settings);
    void takeTextureModels(ModelInfoFile *settings);

    AnalysisModel *m_model;
    int m_propertyNumber;
    std::array<std::unique_ptr<ElementGroup>, 3> m_groups;
    int m_displayCategory = PlainCategory;
    int m_keptGroup = -1;
    bool m_visible = true;
    BoundingBox m_boundingBox;
    int m_dxfColorNumber = 0;
    bool m_divided = false;
    bool m_cut = true;
    bool m_fill = true;
    QString m_name;
    QString m_displayName;
    QList<LayerInfoConfig *> m_textureModels;
    QList<Point3D> m_anchorPoints;
    std::vector<int> m_usedNodes;
    std::vector<int> m_usedElements;
    QMap<int, QString> m_labelTexts;
    QMap<int, QColor> m_labelColors;
    QMap<int, float> m_labelSizes;
};

#endif // ELEMENTLAYER_H
