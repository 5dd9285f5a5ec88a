/*
 * Real-number summary under type code 1.
 */
#include "doubledatasummary.h"

DoubleDataSummary::DoubleDataSummary()
    : NumericDataSummary(1)
{
}
