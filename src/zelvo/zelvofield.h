#ifndef ZELVOFIELD_H
#define ZELVOFIELD_H

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class DataSummary;

// One attribute column of a Zelvo table: one value and one presence bit per row,
// and the column's summary. Rows outside the column read as no value.
class ZelvoField
{
public:
    ZelvoField(int index, const QString &name, bool flag, std::unique_ptr<DataSummary> summary);
    virtual ~ZelvoField();

    ZelvoField(const ZelvoField &) = delete;
    ZelvoField &operator=(const ZelvoField &) = delete;

    virtual int getType() const = 0;
    virtual bool isNumeric() const = 0;
    // Appends one row.
    virtual void addValue(const QString &text) = 0;
    virtual QVariant getValue(int row) const = 0;
    // The value as a number; 0 for texts and rows without a number.
    virtual double getNumber(int row) const;
    virtual QString getText(int row) const = 0;

    bool hasValue(int row) const;
    void finishSummary();
    DataSummary *getSummary() const { return m_summary.get(); }
    // Room for that many rows at once, so a table of known size grows once.
    void reserve(int rows);

    int index() const { return m_index; }
    QString name() const { return m_name; }
    bool flag() const { return m_flag; }
    int length() const { return m_length; }
    int capacity() const { return m_capacity; }
    // One bit per row, 64 rows a word, the lowest bit first.
    const std::uint64_t *presentBits() const { return m_present.data(); }

protected:
    bool isRow(int row) const { return row >= 0 && row < m_length; }
    // Makes room for the next row, then counts it with its presence bit.
    void appendRow(bool present);
    virtual void reserveValues(int capacity) = 0;
    // The empty text and "null" in any case.
    static bool isNoNumber(const QString &text);

    std::unique_ptr<DataSummary> m_summary;

private:
    void growTo(int capacity);

    int m_index;
    QString m_name;
    bool m_flag;
    int m_length = 0;
    int m_capacity = 0;
    std::vector<std::uint64_t> m_present;
};

#endif // ZELVOFIELD_H
