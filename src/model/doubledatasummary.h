#ifndef DOUBLEDATASUMMARY_H
#define DOUBLEDATASUMMARY_H

#include "numericdatasummary.h"

#include <cmath>

// Range and average of real values.
class DoubleDataSummary : public NumericDataSummary<double, double, DoubleDataSummary>
{
    Q_DECLARE_TR_FUNCTIONS(DoubleDataSummary)

public:
    DoubleDataSummary();

    // Overflowing texts ("1e400") read as any other unreadable text does.
    static double fromText(const QString &text)
    {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && std::isfinite(value) ? value : 0.0;
    }
    static QString numberText(double value) { return QString::number(value, 'g', 6); }

private:
    friend class NumericDataSummary<double, double, DoubleDataSummary>;

    static double fromVariant(const QVariant &value) { return value.toDouble(); }
    static double averageOf(double sum, int count) { return sum / count; }
};

#endif // DOUBLEDATASUMMARY_H
