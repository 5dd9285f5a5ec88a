#ifndef DOUBLEDATASUMMARY_H
#define DOUBLEDATASUMMARY_H

#include "numericdatasummary.h"

// Range and average of real values.
class DoubleDataSummary : public NumericDataSummary<double, double, DoubleDataSummary>
{
    Q_DECLARE_TR_FUNCTIONS(DoubleDataSummary)

public:
    DoubleDataSummary();

private:
    friend class NumericDataSummary<double, double, DoubleDataSummary>;

    static double fromText(const QString &text) { return text.toDouble(); }
    static double fromVariant(const QVariant &value) { return value.toDouble(); }
    static double averageOf(double sum, int count) { return sum / count; }
    static QString numberText(double value) { return QString::number(value, 'g', 6); }
};

#endif // DOUBLEDATASUMMARY_H
