#ifndef SIMPLEDEPTHOBJDATA_H
#define SIMPLEDEPTHOBJDATA_H

#include "simpleobjdata.h"

// An object table keyed by depth along the object's polyline.
class SimpleDepthObjData : public SimpleObjData
{
public:
    explicit SimpleDepthObjData(int componentCount);

    QVariant getKeyValue(int row, int keyIndex) const override;
    QString getKeyText(int row, int keyIndex) const override;
    // 0 for a row outside the table.
    double getDepth(int row) const;

protected:
    void resizeKeys(int capacity) override;
    void setKey(int row, const QStringView *keys) override;

private:
    std::vector<double> m_depths;
};

#endif // SIMPLEDEPTHOBJDATA_H
