/*
 * Declares the double column: a ZelvoNumberField over double with a DoubleDataSummary, reporting
 * type code 1.
 */
#ifndef ZELVODOUBLEFIELD_H
#define ZELVODOUBLEFIELD_H

#include "doubledatasummary.h"
#include "zelvonumberfield.h"

// A column of doubles.
class ZelvoDoubleField : public ZelvoNumberField<double, DoubleDataSummary>
{
public:
    ZelvoDoubleField(int index, const QString &name, bool flag);

    int getType() const override { return 1; }
};

#endif // ZELVODOUBLEFIELD_H
