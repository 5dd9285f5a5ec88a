/*
 * Holds node-keyed values of a UCD mesh and builds an elemental companion from them. Each node
 * object stands for itself alone. createDerivedDataSet sums, for each element, the current step's
 * values of its in-mesh nodes and records how many nodes there were. adoptDerivedDataSet then
 * turns these into the plain mean over each element's nodes.
 */
#include "ucdnodaldataset.h"

#include "analysismodel.h"
#include "stepdata.h"
#include "ucdelementaldataset.h"

UcdNodalDataSet::UcdNodalDataSet(AnalysisModel *model, int componentCount, int stepCount,
                                 int objectCount)
    : UcdDataSet(model, componentCount, stepCount, objectCount)
{
}

int UcdNodalDataSet::objectCount() const
{
    return model() ? int(model()->nodeCount()) : 0;
}

const int *UcdNodalDataSet::objectNumbers() const
{
    return model()->nodeNumbers();
}

int UcdNodalDataSet::objectNodes(int index, int *nodes) const
{
    // A node object covers only itself, so boundingBox takes in just that node.
    nodes[0] = index;
    return 1;
}

void UcdNodalDataSet::createDerivedDataSet()
{
    StepData *step = currentStep();
    if (!step || !model())
        return;
    const AnalysisModel &mesh = *model();
    const int n = componentCount();
    const int nodes = int(mesh.nodeCount());
    const int elements = int(mesh.elementCount());

    // Each node's row in the step, looked up once for every component.
    std::vector<int> nodeRows(static_cast<std::size_t>(nodes));
    for (int i = 0; i < nodes; ++i)
        nodeRows[std::size_t(i)] = step->row(mesh.nodeNumbers()[i]);

    std::vector<double> sums(std::size_t(elements) * std::size_t(n), 0.0);
    std::vector<int> counts(std::size_t(elements), 0);
    int elementNodes[8];
    // Example with one component: an element whose nodes hold 1, 2 and 6 gets sum 9 and count 3, a
    // mean of 3.
    for (int e = 0; e < elements; ++e) {
        const int nodeCount = nodesOf(e, elementNodes);
        double *sum = sums.data() + std::size_t(e) * std::size_t(n);
        for (int k = 0; k < nodeCount; ++k) {
            // A node without a row counts with the value 0.
            const int row = nodeRows[std::size_t(elementNodes[k])];
            for (int i = 0; i < n; ++i)
                sum[i] += row < 0 ? 0.0 : step->rowValue(row, i);
        }
        // Nodes without a row are counted too, and an element with no nodes in the mesh gets count
        // 0.
        counts[std::size_t(e)] = nodeCount;
    }

    // Sized to the model's full element count, unlike the elemental side, which caps it at the
    // declared capacity.
    auto companion = std::make_unique<UcdElementalDataSet>(model(), n, 1, elements);
    companion->setName(QStringLiteral("Elemental Data"));
    adoptDerivedDataSet(std::move(companion), sums, counts);
}
