#ifndef ZELVONUMBERFIELD_H
#define ZELVONUMBERFIELD_H

#include "zelvofield.h"

#include <vector>

// A column of numbers in one flat array; rows without a number hold 0. Numbers are
// read from texts and written as the column's summary kind reads and writes them.
template <typename Value, typename Summary>
class ZelvoNumberField : public ZelvoField
{
public:
    bool isNumeric() const override { return true; }

    void addValue(const QString &text) override
    {
        if (isNoNumber(text)) {
            appendRow(false);
            m_values.push_back(Value(0));
            m_summary->addValue(QVariant());
            return;
        }
        const Value value = Summary::fromText(text);
        appendRow(true);
        m_values.push_back(value);
        static_cast<Summary *>(m_summary.get())->addValue(value);
    }

    QVariant getValue(int row) const override
    {
        return isRow(row) ? QVariant(m_values[std::size_t(row)]) : QVariant();
    }

    double getNumber(int row) const override
    {
        return isRow(row) ? double(m_values[std::size_t(row)]) : 0.0;
    }

    QString getText(int row) const override
    {
        return isRow(row) ? Summary::numberText(m_values[std::size_t(row)]) : QString();
    }

    // The numbers of every row, for passes over a whole column.
    const Value *values() const { return m_values.data(); }

protected:
    ZelvoNumberField(int index, const QString &name, bool flag)
        : ZelvoField(index, name, flag, std::make_unique<Summary>())
    {
    }

    void reserveValues(int capacity) override { m_values.reserve(std::size_t(capacity)); }

private:
    std::vector<Value> m_values;
};

#endif // ZELVONUMBERFIELD_H
