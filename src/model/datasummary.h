#ifndef DATASUMMARY_H
#define DATASUMMARY_H

#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <memory>

// Condenses the values of one component of one time step: counts, range,
// average or distinct texts, depending on the component type.
class DataSummary
{
public:
    virtual ~DataSummary();

    // Null for a type code that has no summary kind.
    static std::unique_ptr<DataSummary> create(int typeCode, const QString &format = QString());

    virtual std::unique_ptr<DataSummary> clone() const = 0;
    virtual void addValue(const QString &text) = 0;
    virtual void addValue(const QVariant &value);
    virtual void finish();
    // Folds a summary of the same kind into this one; other kinds are ignored.
    virtual void merge(const DataSummary &other) = 0;
    virtual QVariant minimum() const;
    virtual QVariant maximum() const;
    virtual QVariant average() const;
    virtual QString text() const = 0;
    virtual QString shortText() const;
    // The date or time format of the date kinds; empty for the others.
    virtual QString format() const;

    int typeCode() const { return m_typeCode; }
    int count() const { return m_count; }
    int noValueCount() const { return m_noValueCount; }

protected:
    explicit DataSummary(int typeCode);
    DataSummary(const DataSummary &) = default;
    DataSummary &operator=(const DataSummary &) = delete;

    // Counts the entry; true when it carries a value.
    bool countEntry(const QString &text);
    void addCounts(const DataSummary &other);

    int m_typeCode;
    int m_count = 0;
    int m_noValueCount = 0;
};

#endif // DATASUMMARY_H
