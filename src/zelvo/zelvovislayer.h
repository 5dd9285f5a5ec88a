#ifndef ZELVOVISLAYER_H
#define ZELVOVISLAYER_H

#include "visualizationlayer.h"

class ZelvoDataSet;

// The base of the layers that draw a Zelvo table's records.
class ZelvoVisLayer : public VisualizationLayer
{
    Q_OBJECT

public:
    // The data set must be a Zelvo data set; the model makes no layer for another.
    ZelvoVisLayer(AnalysisModel *model, DataSet *dataSet, int kindCode, int propertyNumber);
    ~ZelvoVisLayer() override;

    ZelvoDataSet *zelvoDataSet() const { return m_zelvoDataSet; }
    // Raised by a change of the colour scale, lowered by the next draw.
    bool textureDirty() const { return m_textureDirty; }
    void setTextureDirty(bool dirty) { m_textureDirty = dirty; }

    // The model's whole box; the glyph layers answer their selected glyphs' box.
    BoundingBox getSelectedBoundary() const override;
    // An unnamed layer writes its scale under the number it goes by.
    QList<QStringList> colorScaleRecords() const override;
    QStringList colorScaleRecordNames() const override;

private:
    ZelvoDataSet *m_zelvoDataSet;
    bool m_textureDirty = false;
};

#endif // ZELVOVISLAYER_H
