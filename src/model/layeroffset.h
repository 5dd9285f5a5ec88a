#ifndef LAYEROFFSET_H
#define LAYEROFFSET_H

class AnalysisModel;

// The model's "ModelEnableLayerOffset" setting: on when it holds a number
// other than 0, or "true". Surface and line groups both read it through here, so that
// no value of the setting can turn the offset on for one and off for the other.
bool isLayerOffsetEnabled(const AnalysisModel *model);

#endif // LAYEROFFSET_H
