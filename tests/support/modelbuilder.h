#ifndef MODELBUILDER_H
#define MODELBUILDER_H

#include "analysismodel.h"

// Nodes numbered 10, 20, ... with node i at (i, 2i, 3i).
inline void addNodes(AnalysisModel &model, int count)
{
    for (int i = 0; i < count; ++i)
        model.addNode(10 * (i + 1), i, 2 * i, 3 * i);
}

#endif // MODELBUILDER_H
