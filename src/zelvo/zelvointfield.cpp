/*
 * Builds 32-bit integer columns by passing every argument to the number-column base.
 */
#include "zelvointfield.h"

ZelvoIntField::ZelvoIntField(int index, const QString &name, bool flag)
    : ZelvoNumberField(index, name, flag)
{
}
