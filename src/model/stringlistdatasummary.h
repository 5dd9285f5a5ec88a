/*
 * Declares the category summary, whose item list and hash set hold the same distinct texts.
 */
#ifndef STRINGLISTDATASUMMARY_H
#define STRINGLISTDATASUMMARY_H

#include "datasummary.h"

#include <QSet>
#include <QStringList>

// Counts category texts and keeps the distinct ones.
class StringListDataSummary : public DataSummary
{
    Q_DECLARE_TR_FUNCTIONS(StringListDataSummary)

public:
    StringListDataSummary();

    using DataSummary::addValue;
    std::unique_ptr<DataSummary> clone() const override;
    void addValue(const QString &text) override;
    void finish() override;
    void merge(const DataSummary &other) override;
    QString text() const override;

    // The items stay in arrival order until finish or merge sorts them.
    QStringList getStringList() const { return m_items; }

private:
    void addItem(const QString &text);

    QStringList m_items;
    // Mirrors m_items to give fast membership tests.
    QSet<QString> m_itemSet;
};

#endif // STRINGLISTDATASUMMARY_H
