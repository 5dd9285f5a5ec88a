#ifndef SIMPLEOBJDATA_H
#define SIMPLEOBJDATA_H

#include <QBitArray>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <QVector>

// The rows of one object's table in one step of a simple-form data set: a key
// per row and one value text per component, as read. A value is present when
// its field was not empty; values keep their blanks.
class SimpleObjData
{
public:
    virtual ~SimpleObjData();

    SimpleObjData(const SimpleObjData &) = delete;
    SimpleObjData &operator=(const SimpleObjData &) = delete;

    // One table line: the key fields, then one field per component; fields
    // beyond the components are ignored, missing ones are empty.
    void addRecord(const QString &line);

    // Invalid for a key index the kind has not; 0 for a row outside the table.
    virtual QVariant getKeyValue(int row, int keyIndex) const = 0;
    // Point numbers in decimal, depths with 4 decimals; empty for a key index
    // the kind has not.
    virtual QString getKeyText(int row, int keyIndex) const = 0;

    // Empty where the value is missing or outside the table.
    QString getValue(int row, int component) const;
    // The value as a number, its text not copied: 0 when missing or not a number.
    double numberValue(int row, int component) const;
    bool hasValue(int row, int component) const;

    int rowCount() const { return m_rowCount; }
    int rowCapacity() const { return m_rowCapacity; }
    int componentCount() const { return m_componentCount; }
    int keyColumnCount() const { return m_keyColumnCount; }
    // The global row of the first row within its step, once the step is finished.
    int firstRow() const { return m_firstRow; }
    void setFirstRow(int row) { m_firstRow = row; }

    bool isSelected(int row) const;
    bool hasSelection() const { return m_selection.count(true) > 0; }
    void select(int row);
    void clearSelection();
    // Gives back the growth reserve of the value texts once the table is complete.
    void squeeze();

protected:
    SimpleObjData(int componentCount, int keyColumnCount);

    // The first key arrays, for 100 rows; each kind calls it from its constructor.
    void allocate();
    bool isRow(int row) const { return row >= 0 && row < m_rowCount; }
    // The value's text in the table; null outside it.
    QStringRef valueText(int row, int component) const;
    // A key field that is no number reads as 0.
    static int readInt(QStringView field);
    static double readDepth(QStringView field);
    static QString depthText(double depth);

    virtual void resizeKeys(int capacity) = 0;
    // keys holds keyColumnCount fields, empty where the line is short.
    virtual void setKey(int row, const QStringView *keys) = 0;

private:
    void expand();
    void reserveValues();
    void appendValue(QStringView text);
    std::size_t valueIndex(int row, int component) const
    {
        return std::size_t(row) * std::size_t(m_componentCount) + std::size_t(component);
    }

    int m_componentCount;
    int m_keyColumnCount;
    int m_rowCount = 0;
    int m_rowCapacity = 0;
    int m_firstRow = 0;
    // Every value text in row-major order, one after the other; value i ends
    // at m_valueEnds[i]. Qt's containers grow in place where they can.
    QString m_text;
    QVector<quint32> m_valueEnds;
    QBitArray m_selection;
};

#endif // SIMPLEOBJDATA_H
