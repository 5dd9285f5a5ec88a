#ifndef UCDELEMENTLAYER_H
#define UCDELEMENTLAYER_H

#include "ucdlayer.h"

// Each element in the colour of its element value.
class UcdElementLayer : public UcdLayer
{
    Q_OBJECT

public:
    static const int KindCode = 8;

    UcdElementLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);

protected:
    bool keepsScaleOnRead() const override { return true; }
};

#endif // UCDELEMENTLAYER_H
