#ifndef UCDLAYER_H
#define UCDLAYER_H

#include "visualizationlayer.h"

#include <QPointer>

class QOpenGLContext;

// Colours the plain layers of a UCD model by one component of node or element
// values, through a one-dimensional texture made from the colour scale.
class UcdLayer : public VisualizationLayer
{
    Q_OBJECT

public:
    ~UcdLayer() override;

    // The data set the layer was made on; dataSet() is what it draws, which for an
    // element layer on node values (or the reverse) is the derived set.
    DataSet *ucdDataSet() const { return m_ucdDataSet; }
    int colorField() const override { return m_component; }
    void setComponent(int component) { m_component = component; }
    // The colour scale changed: the next prepareDraw makes a new texture.
    void invalidateTexture() { m_rebuildTexture = true; }

    // Settings line: 5 component + 1, 6 to 12 the colour scale.
    void readSettings(const QStringList &fields) override;
    void writeSettings(QStringList &fields) override;

    void prepareDraw(GLWidget *view) override;
    void draw(GLWidget *view) override;
    void releaseTextures() override;

    unsigned int texture() const { return m_texture; }
    // How many times the colour scale went to the GPU.
    int textureUploadCount() const { return m_uploadCount; }

protected:
    UcdLayer(AnalysisModel *model, DataSet *dataSet, int kindCode, int propertyNumber);

    // An element layer keeps a scale it has; a node layer is re-scaled by every read.
    virtual bool keepsScaleOnRead() const = 0;

private:
    static DataSet *shownDataSet(DataSet *given, int kindCode);
    // A missing scale is made for the component; a made or replaced one is auto-scaled.
    void scaleComponent(int component, bool keepExisting);
    bool textureContextCurrent() const;
    // The texture is deleted where its context is current, else only forgotten.
    void dropTexture();

    DataSet *m_ucdDataSet;
    int m_component = -1;
    unsigned int m_texture = 0;
    QPointer<QOpenGLContext> m_textureContext;
    bool m_rebuildTexture = false;
    int m_uploadCount = 0;
};

#endif // UCDLAYER_H
