/*
 * Base for the layers that draw a Zelvo table. It keeps the data set as a Zelvo data set, places
 * the layer in the Zelvo display category, takes the model's whole box as the selected boundary,
 * and writes the colour scale under the layer's name with a "_CS" suffix.
 */
#include "zelvovislayer.h"

#include "analysismodel.h"
#include "colorscale.h"
#include "zelvodataset.h"

ZelvoVisLayer::ZelvoVisLayer(AnalysisModel *model, DataSet *dataSet, int kindCode,
                             int propertyNumber)
    : VisualizationLayer(model, dataSet, kindCode, propertyNumber)
    , m_zelvoDataSet(dynamic_cast<ZelvoDataSet *>(dataSet))
{
    setDisplayCategory(ZelvoCategory);
}

ZelvoVisLayer::~ZelvoVisLayer() = default;

BoundingBox ZelvoVisLayer::getSelectedBoundary() const
{
    return model()->boundingBox();
}

QList<QStringList> ZelvoVisLayer::colorScaleRecords() const
{
    // No record is written when there is no scale or the scale has no entries.
    if (!colorScale() || !colorScale()->hasEntries())
        return {};
    QStringList record{QStringLiteral("90"), getName() + QLatin1String("_CS")};
    colorScale()->writeElevations(record);
    return {record};
}

// An unnamed layer answers to its number and to the bare suffix.
QStringList ZelvoVisLayer::colorScaleRecordNames() const
{
    QStringList names{getName() + QLatin1String("_CS")};
    if (name() != getName())
        names << name() + QLatin1String("_CS");
    return names;
}
