#ifndef SIMPLEPOINTOBJDATA_H
#define SIMPLEPOINTOBJDATA_H

#include "simpleobjdata.h"

// An object table keyed by point number.
class SimplePointObjData : public SimpleObjData
{
public:
    explicit SimplePointObjData(int componentCount);

    QVariant getKeyValue(int row, int keyIndex) const override;
    QString getKeyText(int row, int keyIndex) const override;
    // 0 for a row outside the table.
    int pointNumber(int row) const;

protected:
    void resizeKeys(int capacity) override;
    void setKey(int row, const QStringView *keys) override;

private:
    std::vector<qint32> m_pointNumbers;
};

#endif // SIMPLEPOINTOBJDATA_H
