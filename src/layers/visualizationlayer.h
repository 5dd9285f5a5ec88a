#ifndef VISUALIZATIONLAYER_H
#define VISUALIZATIONLAYER_H

#include "elementlayer.h"

#include <QStringList>

class DataSet;

// A styled layer of a model, made by the model from its layer kind code; it keeps
// its style in one line of the model's visualization-settings file.
class VisualizationLayer : public ElementLayer
{
    Q_OBJECT

public:
    VisualizationLayer(AnalysisModel *model, DataSet *dataSet, int kindCode, int propertyNumber);
    ~VisualizationLayer() override;

    bool isVisualizationLayer() const override { return true; }

    int kindCode() const { return m_kindCode; }
    // Not owned: the model owns its data sets.
    DataSet *dataSet() const { return m_dataSet; }

    // A settings line of 40 fields, 0 the kind code and 1 the name; the layer's own
    // fields begin at 4.
    virtual void readSettings(const QStringList &fields) = 0;
    // Fills the layer's own fields of a 40-field line whose fields 0 to 3 are set.
    virtual void writeSettings(QStringList &fields) = 0;

private:
    int m_kindCode;
    DataSet *m_dataSet;
};

#endif // VISUALIZATIONLAYER_H
