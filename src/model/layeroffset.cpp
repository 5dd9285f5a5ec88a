/*
 * Turns the layer offset on when the model's trimmed ModelEnableLayerOffset setting is a nonzero
 * number or any casing of "true", e.g. "2" or "TRUE"; "0.0", "yes" or no settings leave it off.
 */
#include "layeroffset.h"

#include "analysismodel.h"
#include "modelinfofile.h"

bool isLayerOffsetEnabled(const AnalysisModel *model)
{
    const ModelInfoFile *settings = model ? model->modelInfoFile() : nullptr;
    if (!settings)
        return false;
    const QString text =
        settings->value(QStringLiteral("ModelEnableLayerOffset"), QVariant()).toString().trimmed();
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber ? number != 0.0 : text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
