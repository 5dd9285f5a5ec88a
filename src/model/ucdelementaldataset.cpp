/*
 * Holds element-keyed values of a UCD mesh and builds a nodal companion from them.
 * createDerivedDataSet reads the current step and adds each element's row to every mesh node that
 * nodesOf reports for it. It counts how many elements touched each node and passes the sums and
 * counts to adoptDerivedDataSet, which averages them into a one-step UcdNodalDataSet.
 * objectCount() follows the model's element count, not the count given to the constructor.
 */
#include "ucdelementaldataset.h"

#include "analysismodel.h"
#include "stepdata.h"
#include "ucdnodaldataset.h"

UcdElementalDataSet::UcdElementalDataSet(AnalysisModel *model, int componentCount, int stepCount,
                                         int objectCount)
    : UcdDataSet(model, componentCount, stepCount, objectCount)
{
}

int UcdElementalDataSet::objectCount() const
{
    return model() ? int(model()->elementCount()) : 0;
}

const int *UcdElementalDataSet::objectNumbers() const
{
    return model()->elementNumbers();
}

int UcdElementalDataSet::objectNodes(int index, int *nodes) const
{
    return nodesOf(index, nodes);
}

void UcdElementalDataSet::createDerivedDataSet()
{
    StepData *step = currentStep();
    if (!step || !model())
        return;
    const AnalysisModel &mesh = *model();
    const int n = componentCount();
    const int nodes = int(mesh.nodeCount());
    // The data block may declare more rows than the mesh has elements.
    const int elements = qMin(objectCapacity(), int(mesh.elementCount()));

    std::vector<double> sums(std::size_t(nodes) * std::size_t(n), 0.0);
    std::vector<int> counts(std::size_t(nodes), 0);
    std::vector<double> values(static_cast<std::size_t>(n));
    int elementNodes[8];
    // Example with two components: elements valued (2, 4) and (6, 8) that both use node 3 leave
    // sums (8, 12) and count 2 there, which average to (4, 6).
    for (int e = 0; e < elements; ++e) {
        // An element without a row gives its nodes the value 0.
        const int row = step->row(mesh.elementNumbers()[e]);
        for (int i = 0; i < n; ++i)
            values[std::size_t(i)] = row < 0 ? 0.0 : step->rowValue(row, i);
        // nodesOf reports only nodes inside the mesh, so node indexes the sums and counts in
        // range.
        const int nodeCount = nodesOf(e, elementNodes);
        for (int k = 0; k < nodeCount; ++k) {
            const int node = elementNodes[k];
            double *sum = sums.data() + std::size_t(node) * std::size_t(n);
            for (int i = 0; i < n; ++i)
                sum[i] += values[std::size_t(i)];
            // The count is per element touching the node, so a node used by no element keeps count
            // 0.
            ++counts[std::size_t(node)];
        }
    }

    // The companion has a single step, sized to every node of the mesh.
    auto companion = std::make_unique<UcdNodalDataSet>(model(), n, 1, nodes);
    companion->setName(QStringLiteral("Nodal Data"));
    adoptDerivedDataSet(std::move(companion), sums, counts);
}
