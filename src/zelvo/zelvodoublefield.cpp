/*
 * Builds a double column; all of its behaviour comes from ZelvoNumberField.
 */
#include "zelvodoublefield.h"

ZelvoDoubleField::ZelvoDoubleField(int index, const QString &name, bool flag)
    : ZelvoNumberField(index, name, flag)
{
}
