#ifndef ZELVODATETIMEFIELD_H
#define ZELVODATETIMEFIELD_H

#include "zelvostringfield.h"

#include <QDateTime>

#include <vector>

// A column of date-time texts "yyyyMMdd hh:mm:ss": the text is kept as written and
// its date-time (invalid for any other layout) is read once, when it is added.
class ZelvoDateTimeField : public ZelvoStringField
{
public:
    ZelvoDateTimeField(int index, const QString &name, bool flag);

    int getType() const override { return 6; }
    void addValue(const QString &text) override;
    QVariant getValue(int row) const override;

protected:
    void reserveValues(int capacity) override;

private:
    std::vector<QDateTime> m_times;
};

#endif // ZELVODATETIMEFIELD_H
