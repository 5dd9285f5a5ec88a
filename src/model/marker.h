#ifndef MARKER_H
#define MARKER_H

#include "point3d.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

class AnalysisModel;
class ElementLayer;

// A labelled point in the scene, optionally tied to a layer and linked to a
// file. The label is rendered once into an image the view makes a texture of.
class Marker : public QObject
{
    Q_OBJECT

public:
    Marker(AnalysisModel *model, int id, double x, double y, double z, const QString &text);
    ~Marker() override;

    AnalysisModel *model() const { return m_model; }
    int id() const { return m_id; }

    Point3D position() const { return m_position; }
    Point3D dataPosition() const { return m_dataPosition; }
    Point3D anchor() const { return m_anchor; }
    Point3D displacement() const { return m_displacement; }
    Point3D modelOffset() const { return m_modelOffset; }
    void setPosition(double x, double y, double z);
    void setPosition(const Point3D &p) { setPosition(p.x, p.y, p.z); }
    // The model moves its markers by minus its offset.
    void shiftBy(double dx, double dy, double dz);
    void setDisplacement(double dx, double dy, double dz);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString fontFamily() const { return m_fontFamily; }
    int fontSize() const { return m_fontSize; }
    void setFont(const QString &family, int pointSize);
    const float *textColor() const { return m_textColor; }
    void setTextColor(const float rgba[4]);
    const float *backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const float rgba[4]);

    QString layerName() const { return m_layerName; }
    void setLayerName(const QString &name) { m_layerName = name; }
    ElementLayer *layer() const;
    QString linkFile() const { return m_linkFile; }
    void setLinkFile(const QString &path) { m_linkFile = path; }

    // Finds the layer by name and renders the label when there is none.
    void update();
    bool isVisible() const;

    QImage image() const { return m_image; }
    bool isImageChanged() const { return m_imageChanged; }
    unsigned int textureId() const { return m_textureId; }
    void setTextureId(unsigned int id);

    static QString defaultFontFamily();

signals:
    void markerMoved(int id);

private:
    void renderImage();

    AnalysisModel *m_model;
    QString m_layerName;
    QPointer<ElementLayer> m_layer;
    int m_id;
    Point3D m_dataPosition;
    Point3D m_displacement;
    Point3D m_modelOffset;
    Point3D m_position;
    Point3D m_anchor;
    QString m_text;
    QString m_fontFamily;
    int m_fontSize = 8;
    float m_textColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float m_backgroundColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    QString m_linkFile;
    QImage m_image;
    unsigned int m_textureId = 0;
    bool m_imageChanged = false;
};

#endif // MARKER_H
