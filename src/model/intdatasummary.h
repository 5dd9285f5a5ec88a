/*
 * Declares the int case of NumericDataSummary, which sums values in qint64 and reaches the private
 * helpers below through the friend declaration.
 */
#ifndef INTDATASUMMARY_H
#define INTDATASUMMARY_H

#include "numericdatasummary.h"

// Range and rounded average of integer values.
class IntDataSummary : public NumericDataSummary<int, qint64, IntDataSummary>
{
    Q_DECLARE_TR_FUNCTIONS(IntDataSummary)

public:
    IntDataSummary();

    // Text that does not parse as a decimal number yields 0.
    static int fromText(const QString &text) { return text.toInt(nullptr, 10); }
    static QString numberText(int value) { return QString::number(value); }

private:
    friend class NumericDataSummary<int, qint64, IntDataSummary>;

    static int fromVariant(const QVariant &value) { return value.toInt(); }
    static int averageOf(qint64 sum, int count);
};

#endif // INTDATASUMMARY_H
