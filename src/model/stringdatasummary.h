/*
 * Declares the text-counting summary, built on the shared data summary base with type code 2.
 */
#ifndef STRINGDATASUMMARY_H
#define STRINGDATASUMMARY_H

#include "datasummary.h"

// Counts text values.
class StringDataSummary : public DataSummary
{
    Q_DECLARE_TR_FUNCTIONS(StringDataSummary)

public:
    StringDataSummary();

    using DataSummary::addValue;
    // The using declaration keeps the base addValue overloads visible beside this override.
    std::unique_ptr<DataSummary> clone() const override;
    void addValue(const QString &text) override;
    void merge(const DataSummary &other) override;
    QString text() const override;
};

#endif // STRINGDATASUMMARY_H
