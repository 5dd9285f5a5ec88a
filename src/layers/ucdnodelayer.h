#ifndef UCDNODELAYER_H
#define UCDNODELAYER_H

#include "ucdlayer.h"

// Colours interpolated across each triangle from its node values.
class UcdNodeLayer : public UcdLayer
{
    Q_OBJECT

public:
    static const int KindCode = 9;

    UcdNodeLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);

protected:
    bool keepsScaleOnRead() const override { return false; }
};

#endif // UCDNODELAYER_H
