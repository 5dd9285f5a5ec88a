/*
 * Out-of-line default constructor and destructor of the abstract scene item.
 */
#include "analysisitem.h"

AnalysisItem::AnalysisItem() = default;

AnalysisItem::~AnalysisItem() = default;
