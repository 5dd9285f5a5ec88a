#include "analysismodel.h"
#include "benchsupport.h"
#include "elementlayer.h"
#include "linepath.h"

#include <QCoreApplication>

#include <cmath>

namespace {

const int Segments = 100000;
const int Positions = 100000;

// One line layer of n segments winding through space, segment lengths 1 to 2.
std::unique_ptr<AnalysisModel> windingLine(int n)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("line.dxf"), 0, QString());
    model->reserveNodes(unsigned(n + 1), false);
    model->reserveElements(unsigned(n));
    for (int i = 0; i <= n; ++i)
        model->addNode(i + 1, i * 1.25, std::sin(i * 0.1), -0.5 * i);
    for (int i = 1; i <= n; ++i) {
        const int ends[] = {i, i + 1};
        model->addElement(i, 102, 1, ends);
    }
    model->finalizeModel();
    return model;
}

void BM_LinePathPositions(benchmark::State &state)
{
    const auto model = windingLine(Segments);
    const ElementLayer *layer = model->elementLayer(1);
    for (auto _ : state) {
        const LinePath path(layer);
        const double step = path.totalLength() / Positions;
        Point3D point;
        QVector3D direction;
        int found = 0;
        for (int i = 0; i < Positions; ++i)
            found += path.pointAndDirectionAtDistance(i * step, point, direction) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * Positions);
}
BENCHMARK(BM_LinePathPositions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return runBenchmarks(argc, argv);
}
