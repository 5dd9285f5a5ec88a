/*
 * Benchmarks the drawing side of the analysis models: sampling a line path by distance, compiling
 * OpenGL display lists for point, graph, shape, glyph and polar-vector layers, and writing graph
 * layers to DXF. Each benchmark builds an AnalysisModel, fills a data set with generated records,
 * makes step 0 current and creates a visualization layer before timing. The list benchmarks skip
 * without a current context, compile the layer's draw calls into a fresh list, wait with glFinish
 * and delete the list with the timer paused. Memory counters come from PeakMemory and from
 * heapBytesInUse differences taken around the timed work.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "datasearcher.h"
#include "elementlayer.h"
#include "linepath.h"
#include "numericalcolorscale.h"
#include "simpleobjdata.h"
#include "dxfinterface.h"
#include "simplecirclelayer.h"
#include "simplecylinderlayer.h"
#include "glyphmesh.h"
#include "simplehexahedronlayer.h"
#include "simpledepthdataset.h"
#include "simplepointdataset.h"
#include "simplepointlayer.h"
#include "simplepolarvectorlayer.h"
#include "simplepolylinelayer.h"
#include "simplequadlayer.h"
#include "simplespherelayer.h"
#include "simplestepdata.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <QGuiApplication>
#include <QtGui/qopengl.h>

#include <cmath>

namespace {

// Both sizes feed BM_LinePathPositions: a line of 100,000 segments sampled at 100,000 evenly
// spaced distances, which is also the items-processed count per iteration.
const int Segments = 100000;
const int Positions = 100000;

// One line layer of n segments winding through space, segment lengths 1 to 2.
std::unique_ptr<AnalysisModel> windingLine(int n)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("line.dxf"), 0, QString());
    // One more node than segments, because segment i joins nodes i and i + 1; n = 100,000 gives
    // 100,001 nodes.
    model->reserveNodes(unsigned(n + 1), false);
    model->reserveElements(unsigned(n));
    // Node numbers start at 1, and node i + 1 sits at (1.25 i, sin(0.1 i), -0.5 i), so each step
    // moves 1.25 in x and 0.5 down, about 1.35 long with the small sine term.
    for (int i = 0; i <= n; ++i)
        model->addNode(i + 1, i * 1.25, std::sin(i * 0.1), -0.5 * i);
    for (int i = 1; i <= n; ++i) {
        // Element i joins nodes i and i + 1, so element 1 is nodes 1-2 and element n is nodes n to
        // n + 1; all of them go into layer 1, which elementLayer(1) returns below.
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
        // The path is rebuilt inside the timed loop, so its construction is timed along with the
        // lookups; distances run from 0 to one step short of the total length.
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

const int PointLayers = 1000;
const int PointsPerLayer = 1000;

// Matches the records of even points: half of the rows.
class EvenSearcher : public DataSearcher
{
public:
    explicit EvenSearcher(DataSet *owner) : DataSearcher(owner) { setCondition(1, 0, QString()); }
    void setValueText(const QString &) override {}
    QString valueText() const override { return QString(); }
    void setValue(const QString &) override {}
    QString value() const override { return QString(); }
    // A value matches when it converts to the integer 0; QVariant::toInt also returns 0 for a
    // value that does not convert, so such a value matches too.
    bool match(const QVariant &value) const override { return value.toInt() == 0; }
};

// 1,000 point layers of 1,000 points, one record per point with values 0 to 10
// and its point's parity.
struct PointScene
{
    // Builds 1,000,000 nodes and single-node elements in 1,000 layers, with one table per layer in
    // step 0. The model is finalized, the summaries are completed and step 0 is made current
    // before the point layer is created. The color scale spans 0 to 10, the range of the V column.
    PointScene()
        : model(QStringLiteral("points.csv"), 4, QString())
    {
        const int total = PointLayers * PointsPerLayer;
        model.reserveNodes(unsigned(total), false);
        model.reserveElements(unsigned(total));
        data = new SimplePointDataSet(&model);
        model.addDataSet(data);
        data->setComponents(QStringLiteral("No,V,Odd"), QStringLiteral("Int,Double,Int"));
        SimpleStepData *step = data->getStepData(0);
        for (int l = 0; l < PointLayers; ++l) {
            // Names are zero-padded to four digits, layer 7 giving L0007, and the same name keys
            // that layer's table.
            const QString name = QStringLiteral("L%1").arg(l, 4, 10, QLatin1Char('0'));
            model.createElementLayer(l + 1, name, nullptr);
            SimpleObjData *table = step->createObjData(name);
            for (int p = 0; p < PointsPerLayer; ++p) {
                // Node and element numbers are shared and run from 1 to 1,000,000; layer 2, point
                // 5 is number 2006, at (5, 2, (35 + 2) % 11 = 4).
                const int number = l * PointsPerLayer + p + 1;
                model.addNode(number, p, l, (p * 7 + l) % 11);
                model.addElement(number, 1, l + 1, &number);
                // No, V and Odd in that order: p + 1, (p + l) % 11 in 0..10, and p % 2.
                table->addRecord(
                    QStringLiteral("%1,%2,%3").arg(p + 1).arg((p + l) % 11).arg(p % 2));
            }
        }
        model.finalizeModel();
        data->finishSummaries();
        data->setCurrent(0, 0);
        layer = static_cast<SimplePointLayer *>(model.createVisualizationLayer(
            data, SimplePointLayer::KindCode, QStringLiteral("pts"), {}, false));
        NumericalColorScale scale;
        scale.generate(0.0, 10.0, 10, -1);
        layer->setColorField(0);
        layer->setColorScale(&scale);
    }

    AnalysisModel model;
    SimplePointDataSet *data;
    SimplePointLayer *layer;
};

PointScene &pointScene()
{
    // A function-local static: the scene is built on first use and shared by every
    // BM_PointListCompile argument, so whatever one run sets stays for the next.
    static PointScene scene;
    return scene;
}

// Arg 0: fixed size; 1: fixed size with a 500,000-row search result; 2: variable size.
void BM_PointListCompile(benchmark::State &state)
{
    const BenchGlContext context;
    if (!context.isCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    PointScene &scene = pointScene();
    const int mode = int(state.range(0));
    // Highlighting and the size field are set on every run because the shared scene keeps the
    // previous argument's settings.
    scene.data->setHighlight(mode == 1);
    // The searcher is added and run only once; in later runs it and its result remain, so mode 2
    // after mode 1 still has them but with highlighting switched off.
    if (mode == 1 && scene.data->searcherCount() == 0) {
        scene.data->addSearcher(std::make_unique<EvenSearcher>(scene.data));
        scene.data->search();
    }
    scene.layer->setSizeField(mode == 2 ? 0 : -1);
    PeakMemory memory;
    for (auto _ : state) {
        // update and memory.start run with the timer paused, so only the list compile and its
        // glFinish wait are timed; glFinish brings the driver's work into the measurement.
        state.PauseTiming();
        scene.layer->update();
        memory.start();
        state.ResumeTiming();
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        scene.layer->draw(nullptr);
        glEndList();
        glFinish();
        state.PauseTiming();
        glDeleteLists(list, 1);
        state.ResumeTiming();
    }
    // The records counter is the data set's selection count after the runs. The two fixed
    // reference sizes apply to the fixed-size modes only: 16 and 4 bytes per point, about 15.26
    // MiB and 3.81 MiB for 1,000,000 points.
    state.counters["records"] = double(scene.data->selections().size());
    state.counters["peakMiB"] = memory.addedMiB();
    if (mode != 2) {
        state.counters["colorArrayMiB"] = 16.0 * scene.model.nodeCount() / (1024.0 * 1024.0);
        state.counters["indexBufferMiB"] =
            4.0 * PointLayers * PointsPerLayer / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_PointListCompile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
    ->Iterations(3)->UseRealTime();

// Lines of segments 1 long running east, one above the other, each with records
// every (segments / records) along it and values winding between -5 and 5.
struct DepthScene
{
    // Line l gets layer l + 1, with segments + 1 nodes along x at y = 20 l and a step-0 table
    // whose first column is a depth. With (100, 1000, 1000) that is 100,100 nodes, 100,000
    // elements and depths 0, 1, ..., 999 on each line.
    DepthScene(int lines, int segments, int records)
        : model(QStringLiteral("depth.csv"), 4, QString())
    {
        model.reserveNodes(unsigned(lines * (segments + 1)), false);
        model.reserveElements(unsigned(lines * segments));
        data = new SimpleDepthDataSet(&model);
        model.addDataSet(data);
        data->setComponents(QStringLiteral("Depth,V"), QStringLiteral("Double,Double"));
        SimpleStepData *step = data->getStepData(0);
        int node = 0;
        int element = 0;
        for (int l = 0; l < lines; ++l) {
            const QString name = QStringLiteral("B%1").arg(l, 5, 10, QLatin1Char('0'));
            model.createElementLayer(l + 1, name, nullptr);
            const int first = node + 1;
            for (int i = 0; i <= segments; ++i)
                model.addNode(++node, i, 20.0 * l, std::sin(i * 0.01));
            for (int i = 0; i < segments; ++i) {
                const int ends[] = {first + i, first + i + 1};
                model.addElement(++element, 102, l + 1, ends);
            }
            SimpleObjData *table = step->createObjData(name);
            // Spreads the records evenly over the length: 10,000 segments and 100,000 records give
            // 0.1; 1,000 and 1,001 give about 0.999, the last record at 999.0.
            const double spacing = double(segments) / records;
            for (int r = 0; r < records; ++r)
                table->addRecord(QStringLiteral("%1,%2").arg(r * spacing).arg(5 * std::sin(r * 0.1)));
        }
        model.finalizeModel();
        data->finishSummaries();
        data->setCurrent(0, 0);
    }

    VisualizationLayer *layer(int kind)
    {
        return model.createVisualizationLayer(data, kind, QString::number(kind), {}, false);
    }

    AnalysisModel model;
    SimpleDepthDataSet *data;
};

// Times one list compile per iteration, prepareDraw included, with deletion outside the timer;
// without a current context it skips before any GL call.
void compileLists(benchmark::State &state, VisualizationLayer *layer)
{
    const BenchGlContext context;
    if (!context.isCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    for (auto _ : state) {
        // As the model does: glyph lists first, outside the list being compiled.
        layer->prepareDraw(nullptr);
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        layer->draw(nullptr);
        glEndList();
        glFinish();
        state.PauseTiming();
        glDeleteLists(list, 1);
        state.ResumeTiming();
    }
}

// 100 polylines of 1,000 segments with 1,000 records each: graph, axes, labels and
// scale lines.
void BM_GraphListCompile(benchmark::State &state)
{
    DepthScene scene(100, 1000, 1000);
    auto *layer = static_cast<SimplePolylineLayer *>(scene.layer(SimplePolylineLayer::KindCode));
    layer->setValueField(0);
    compileLists(state, layer);
    state.counters["scaleLines"] = layer->scaleDivisions() + 1;
}
BENCHMARK(BM_GraphListCompile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// 100,000 records on one line of 10,000 segments: bars (quads) and discs.
void BM_ShapeListCompile(benchmark::State &state)
{
    DepthScene scene(1, 10000, 100000);
    // The argument is the layer kind code; both registered kinds are set up through the
    // SimpleShapeLayer interface.
    auto *layer = static_cast<SimpleShapeLayer *>(scene.layer(int(state.range(0))));
    layer->setSizeField(0);
    compileLists(state, layer);
}
BENCHMARK(BM_ShapeListCompile)->Arg(SimpleQuadLayer::KindCode)->Arg(SimpleCircleLayer::KindCode)
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

QString graphDxfPath()
{
    // The static directory lives until the program exits, so BM_GraphDxfOgrinfo reads the file
    // that BM_GraphDxf, registered before it, has written there.
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("graphs.dxf"));
}

// 1,000 graphs of 1,000 points: 1,000,000 vertices on "ValueGraph".
void BM_GraphDxf(benchmark::State &state)
{
    DepthScene scene(1000, 100, 1000);
    auto *layer = static_cast<SimplePolylineLayer *>(scene.layer(SimplePolylineLayer::KindCode));
    layer->setValueField(0);
    layer->setShowScale(false);
    PeakMemory memory;
    memory.start();
    for (auto _ : state)
        DxfInterface(nullptr, false).writeLayerDxf(graphDxfPath(), {layer});
    state.counters["peakMiB"] = memory.addedMiB();
    state.counters["fileMiB"] = QFileInfo(graphDxfPath()).size() / (1024.0 * 1024.0);
}
BENCHMARK(BM_GraphDxf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same file read by GDAL, for comparison.
void BM_GraphDxfOgrinfo(benchmark::State &state)
{
    runOgrinfo(state, graphDxfPath());
}
BENCHMARK(BM_GraphDxfOgrinfo)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Compiles the layer's list as the model does, glyph lists first; the list's resident
// size per triangle it draws.
void compileGlyphLists(benchmark::State &state, VisualizationLayer *layer, double triangles)
{
    const BenchGlContext context;
    if (!context.isCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    double held = 0.0;
    for (auto _ : state) {
        layer->prepareDraw(nullptr);
        state.PauseTiming();
        // The snapshot comes after prepareDraw, so glyph lists built there are not counted; the
        // later difference is what the compiled list holds, since it is deleted only after the
        // second reading.
        const size_t before = heapBytesInUse();
        state.ResumeTiming();
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        layer->draw(nullptr);
        glEndList();
        glFinish();
        state.PauseTiming();
        held = double(heapBytesInUse()) - double(before);
        glDeleteLists(list, 1);
        state.ResumeTiming();
    }
    state.counters["triangles"] = triangles;
    state.counters["listBytesPerTriangle"] = held / triangles;
}

// 5 lines of 1,000 segments with 1,000 records each: 5,000 spheres of 20 divisions,
// 360 triangles each.
void BM_SphereListCompile(benchmark::State &state)
{
    DepthScene scene(5, 1000, 1000);
    auto *layer = static_cast<SimpleSphereLayer *>(scene.layer(SimpleSphereLayer::KindCode));
    layer->setSizeField(0);
    compileGlyphLists(state, layer, 5000.0 * GlyphMesh::sphere(20).triangleCount());
}
BENCHMARK(BM_SphereListCompile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// 20 lines of 1,000 segments with 1,001 depth records each: 20,000 cylinders of 80
// triangles, or 20,000 prisms of 16.
void BM_SpanListCompile(benchmark::State &state)
{
    DepthScene scene(20, 1000, 1001);
    const int kind = int(state.range(0));
    auto *layer = static_cast<SimpleGlyphLayer *>(scene.layer(kind));
    layer->setSizeField(0);
    const int perGlyph = kind == SimpleCylinderLayer::KindCode
        ? GlyphMesh::cylinder(20).triangleCount()
        : GlyphMesh::prism().triangleCount();
    // 20,000 glyphs: 1,000 per line, one fewer than each line's 1,001 records.
    compileGlyphLists(state, layer, 20000.0 * perGlyph);
}
BENCHMARK(BM_SpanListCompile)->Arg(SimpleCylinderLayer::KindCode)
    ->Arg(SimpleHexaHedronLayer::KindCode)->Unit(benchmark::kMillisecond)->Iterations(3)
    ->UseRealTime();

// Point objects over steps, a record on each point: each record's heading turns and
// its zenith angle and length grow with the step.
struct PolarScene
{
    PolarScene(int objects, int steps, int points = 1000)
        : model(QStringLiteral("polar.csv"), 4, QString())
    {
        model.reserveNodes(unsigned(objects * points), false);
        model.reserveElements(unsigned(objects * points));
        data = new SimplePointDataSet(&model);
        model.addDataSet(data);
        data->setComponents(QStringLiteral("Point,H,Z,L"),
                            QStringLiteral("Double,Double,Double,Double"));
        int node = 0;
        for (int o = 0; o < objects; ++o) {
            model.createElementLayer(o + 1, QStringLiteral("P%1").arg(o), nullptr);
            for (int i = 0; i < points; ++i) {
                // Nodes run 100 per row, 10 apart, each object shifted 200 in y; with 1,000 points
                // an object's rows reach y = 90, so objects never overlap. Node numbers double as
                // element numbers.
                model.addNode(++node, i % 100 * 10.0, i / 100 * 10.0 + 200.0 * o, 0.0);
                const int nodes[] = {node};
                model.addElement(node, 1, o + 1, nodes);
            }
        }
        // Step t gives record i heading (7 i + 3 t) % 360, zenith t % 90 and length 1 + 0.01 t; at
        // t = 99 record 0 has 297, 9 and 1.99.
        for (int t = 0; t < steps; ++t) {
            SimpleStepData *step = data->getStepData(t);
            for (int o = 0; o < objects; ++o) {
                SimpleObjData *table = step->createObjData(QStringLiteral("P%1").arg(o));
                for (int i = 0; i < points; ++i)
                    table->addRecord(QStringLiteral("%1,%2,%3,%4")
                                         .arg(i)
                                         .arg((i * 7 + t * 3) % 360)
                                         .arg(t % 90)
                                         .arg(1.0 + 0.01 * t));
            }
        }
        model.finalizeModel();
        data->finishSummaries();
        data->setCurrent(0, 0);
        layer = static_cast<SimplePolarVectorLayer *>(model.createVisualizationLayer(
            data, SimplePolarVectorLayer::KindCode, QStringLiteral("v"), {}, false));
        layer->setHangleField(0);
        layer->setZangleField(1);
        layer->setLengthField(2);
    }

    AnalysisModel model;
    SimplePointDataSet *data;
    SimplePolarVectorLayer *layer;
};

// 10,000 records over 100 steps, the whole history with its connecting lines.
void BM_PolarHistoryCompile(benchmark::State &state)
{
    PolarScene scene(10, 100);
    // Step 99 is the last of 100, so the history spans every step: 100 x 10,000 = 1,000,000
    // vectors, the count reported below.
    scene.layer->setTimeStep(99);
    scene.layer->setShowHistory(true);
    scene.layer->setDrawConnectingLine(true);
    compileLists(state, scene.layer);
    state.counters["vectors"] = 100.0 * 10000;
}
BENCHMARK(BM_PolarHistoryCompile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// 200 records with spheres of 80 divisions, 6,240 triangles each.
void BM_PolarSphereCompile(benchmark::State &state)
{
    PolarScene scene(1, 1, 200);
    scene.layer->setDrawSphere(true);
    scene.layer->setSphereDivisionCount(80);
    compileGlyphLists(state, scene.layer, 200.0 * GlyphMesh::sphere(80).triangleCount());
}
BENCHMARK(BM_PolarSphereCompile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same triangles sent one by one into a list: what the glyph lists spare.
void BM_TriangleListMemory(benchmark::State &state)
{
    const BenchGlContext context;
    if (!context.isCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // One 20-division sphere is sent 1,000 times into a single list, without glyph lists, so its
    // bytes per triangle can be compared with the glyph benchmarks.
    const GlyphMesh sphere = GlyphMesh::sphere(20);
    const int glyphs = 1000;
    double held = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = heapBytesInUse();
        state.ResumeTiming();
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        for (int i = 0; i < glyphs; ++i)
            sphere.send();
        glEndList();
        glFinish();
        state.PauseTiming();
        held = double(heapBytesInUse()) - double(before);
        glDeleteLists(list, 1);
        state.ResumeTiming();
    }
    state.counters["triangles"] = double(glyphs) * sphere.triangleCount();
    state.counters["listBytesPerTriangle"] = held / (double(glyphs) * sphere.triangleCount());
}
BENCHMARK(BM_TriangleListMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Discards every Qt message so that log output does not mix into the benchmark report.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return runBenchmarks(argc, argv);
}
