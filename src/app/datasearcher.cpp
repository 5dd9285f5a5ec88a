#include "datasearcher.h"

DataSearcher::DataSearcher(DataSet *owner)
    : m_owner(owner)
{
}

DataSearcher::~DataSearcher() = default;
