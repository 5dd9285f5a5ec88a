#ifndef SIMPLESECTIONOBJDATA_H
#define SIMPLESECTIONOBJDATA_H

#include "simpleobjdata.h"

// An object table keyed by a depth interval (from, to) along the object's polyline.
class SimpleSectionObjData : public SimpleObjData
{
public:
    enum DepthMode { FromDepth = 0, MiddleDepth = 1, ToDepth = 2 };

    explicit SimpleSectionObjData(int componentCount);

    QVariant getKeyValue(int row, int keyIndex) const override;
    QString getKeyText(int row, int keyIndex) const override;
    // Mode 0 the from-depth, 2 the to-depth, any other the middle; 0 for a row
    // outside the table.
    double getDepth(int row, int mode) const;

protected:
    void resizeKeys(int capacity) override;
    void setKey(int row, const QStringView *keys) override;

private:
    std::vector<double> m_fromDepths;
    std::vector<double> m_toDepths;
};

#endif // SIMPLESECTIONOBJDATA_H
