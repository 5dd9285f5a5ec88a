/*
 * Builds category text columns that are summarised by a string-list summary.
 */
#include "zelvostringlistfield.h"

#include "stringlistdatasummary.h"

ZelvoStringListField::ZelvoStringListField(int index, const QString &name, bool flag)
    : ZelvoStringField(index, name, flag, std::make_unique<StringListDataSummary>())
{
}
