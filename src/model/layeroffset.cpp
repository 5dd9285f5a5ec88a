#include "layeroffset.h"

#include "analysismodel.h"
#include "modelinfofile.h"

bool isLayerOffsetEnabled(const AnalysisModel *model)
{
    const ModelInfoFile *settings = model ? model->modelInfoFile() : nullptr;
    if (!settings)
        return false;
    const QVariant value = settings->value(QStringLiteral("ModelEnableLayerOffset"), QVariant());
    bool isNumber = false;
    const double number = value.toString().trimmed().toDouble(&isNumber);
    return isNumber && number != 0.0;
}
