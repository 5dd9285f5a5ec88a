/*
 * Declares the 32-bit integer column, whose type code 0 is the code the glyph form treats as
 * numbers.
 */
#ifndef ZELVOINTFIELD_H
#define ZELVOINTFIELD_H

#include "intdatasummary.h"
#include "zelvonumberfield.h"

// A column of 32-bit integers.
class ZelvoIntField : public ZelvoNumberField<qint32, IntDataSummary>
{
public:
    ZelvoIntField(int index, const QString &name, bool flag);

    int getType() const override { return 0; }
};

#endif // ZELVOINTFIELD_H
