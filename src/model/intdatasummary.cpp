#include "intdatasummary.h"

#include <QtMath>

IntDataSummary::IntDataSummary()
    : NumericDataSummary(0)
{
}

int IntDataSummary::averageOf(qint64 sum, int count)
{
    // Halves go up: 1.5 gives 2, -1.5 gives -1.
    return int(qFloor(double(sum) / count + 0.5));
}
