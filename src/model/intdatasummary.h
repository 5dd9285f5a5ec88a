#ifndef INTDATASUMMARY_H
#define INTDATASUMMARY_H

#include "numericdatasummary.h"

// Range and rounded average of integer values.
class IntDataSummary : public NumericDataSummary<int, qint64, IntDataSummary>
{
    Q_DECLARE_TR_FUNCTIONS(IntDataSummary)

public:
    IntDataSummary();

private:
    friend class NumericDataSummary<int, qint64, IntDataSummary>;

    static int fromText(const QString &text) { return text.toInt(nullptr, 10); }
    static int fromVariant(const QVariant &value) { return value.toInt(); }
    static int averageOf(qint64 sum, int count);
    static QString numberText(int value) { return QString::number(value); }
};

#endif // INTDATASUMMARY_H
