#ifndef ZELVOSTRINGLISTFIELD_H
#define ZELVOSTRINGLISTFIELD_H

#include "zelvostringfield.h"

// A column of category texts: stored as texts, summarised as a list of distinct items.
class ZelvoStringListField : public ZelvoStringField
{
public:
    ZelvoStringListField(int index, const QString &name, bool flag);

    int getType() const override { return 3; }
};

#endif // ZELVOSTRINGLISTFIELD_H
