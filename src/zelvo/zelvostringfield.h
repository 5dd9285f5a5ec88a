#ifndef ZELVOSTRINGFIELD_H
#define ZELVOSTRINGFIELD_H

#include "zelvofield.h"

#include <vector>

// A column of texts; a row has a value when its text is not empty.
class ZelvoStringField : public ZelvoField
{
public:
    ZelvoStringField(int index, const QString &name, bool flag);

    int getType() const override { return 2; }
    bool isNumeric() const override { return false; }
    void addValue(const QString &text) override;
    QVariant getValue(int row) const override;
    QString getText(int row) const override;

protected:
    ZelvoStringField(int index, const QString &name, bool flag,
                     std::unique_ptr<DataSummary> summary);

    // Stores the row; the summary is left to the caller.
    void appendText(const QString &text);
    void reserveValues(int capacity) override;

private:
    std::vector<QString> m_texts;
};

#endif // ZELVOSTRINGFIELD_H
