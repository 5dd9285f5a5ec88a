/*
 * Renders point groups (ElementGroup0D) into a 64 x 64 offscreen GL widget and reads pixels back
 * to check point size, colour taken from the group, from the nodes or from a value scale, and the
 * always-on-top setting. It also checks anchor points and height lookups. Each test makes an
 * AnalysisModel whose nodes sit on pixel centres, lists node indices in a group, finalizes it,
 * then draws under pixelProjection. The widget is made on first use and shared by all the tests.
 */
#include "analysismodel.h"
#include "dataset.h"
#include "elementgroup0d.h"
#include "glhelper.h"
#include "modelinfofile.h"
#include "numericalcolorscale.h"
#include "testregistry.h"

#include <QTest>
#include <QtGui/qopengl.h>

namespace {

// Values keyed by node number, as a nodal data set gives them.
class NodeValues : public DataSet
{
public:
    NodeValues(AnalysisModel *model, QHash<int, double> values)
        : DataSet(model), m_values(std::move(values))
    {
    }
    int kind() const override { return 1; }
    QVariant currentValue(int key) const override
    {
        // Keys missing from the hash answer an invalid QVariant, meaning no value.
        return m_values.contains(key) ? QVariant(m_values.value(key)) : QVariant();
    }

private:
    QHash<int, double> m_values;
};

// Nodes numbered from 1 at the centres of the given pixels (x, y from the
// bottom-left corner), at height z.
void addPixelNodes(AnalysisModel &model, const QVector<int> &pixels, double z = 0.0,
                   const float *colors = nullptr)
{
    QVector<double> xyz;
    // Reads x, y pairs, dropping an odd last entry, and adds 0.5, so pixel (32, 32) becomes node
    // (32.5, 32.5). When colors is given it holds three floats per node.
    for (int i = 0; i + 1 < pixels.size(); i += 2)
        xyz << pixels[i] + 0.5 << pixels[i + 1] + 0.5 << z;
    model.setNodes(unsigned(xyz.size() / 3), xyz.constData(), colors, false);
}

void listNodes(ElementGroup0D &group, const QVector<int> &indices)
{
    // Every group here is finalized right after its list is set, before it is drawn or queried.
    group.setElements(indices.constData(), unsigned(indices.size()));
    group.finalize();
}

} // namespace

class TestPointGroup : public QObject
{
    Q_OBJECT

private slots:
    void sizeAndColour_data();
    void sizeAndColour();
    void nodeColoursOverGroupColour();
    void nodesBeyondTheCountStillDraw();
    void colouredByValue();
    void alwaysOnTop_data();
    void alwaysOnTop();
    void anchorPoints();

private:
    GlTestWidget *widget();
    // Tests count y from the bottom and the widget from the top, so y 32 reads row 31.
    QColor pixel(int x, int y) { return widget()->pixel(x, 63 - y); }

    std::unique_ptr<GlTestWidget> m_widget;
};

GlTestWidget *TestPointGroup::widget()
{
    // Made on first use and kept for all later tests.
    if (!m_widget)
        m_widget = std::make_unique<GlTestWidget>(64, 64);
    return m_widget.get();
}

void TestPointGroup::sizeAndColour_data()
{
    QTest::addColumn<QString>("pointSize"); // empty: no setting
    QTest::addColumn<QColor>("color");      // invalid: the default
    QTest::addColumn<int>("litReach");      // pixels lit beside the centre
    // Distance from the centre at which pixels along both axes must be black.
    QTest::addColumn<int>("darkReach");

    QTest::newRow("default: blue, 1.5") << QString() << QColor() << 0 << 2;
    // Size 7 lights three pixels on each side of the centre and leaves pixels five away black. The
    // default of 1.5 lights only the centre pixel.
    QTest::newRow("size from the settings") << "7" << QColor(255, 255, 0) << 3 << 5;
    QTest::newRow("unreadable size gives the default") << "big" << QColor(0, 255, 255) << 0 << 2;
}

void TestPointGroup::sizeAndColour()
{
    QFETCH(QString, pointSize);
    QFETCH(QColor, color);
    QFETCH(int, litReach);
    QFETCH(int, darkReach);

    AnalysisModel model(QStringLiteral("cloud.txt"), 1, QString());
    // An empty pointSize leaves the setting absent. The final check then expects the read to store
    // 1.5, while an unreadable value such as big is kept as written.
    if (!pointSize.isEmpty())
        model.modelInfoFile()->setPointCloudValue(QStringLiteral("PointCloudPointSize"), pointSize);
    addPixelNodes(model, {32, 32});
    ElementGroup0D group(&model, 1);
    if (color.isValid())
        group.setColor(color);
    listNodes(group, {0});
    const QColor expected = color.isValid() ? color : QColor(0, 0, 255);

    widget()->render([&] {
        pixelProjection();
        group.draw();
    });
    // The lit run is checked only along x, and the black ends along both axes.
    for (int d : {-litReach, 0, litReach})
        QVERIFY2(colorNear(pixel(32 + d, 32), expected), qPrintable(QString::number(d)));
    for (int d : {-darkReach, darkReach}) {
        QVERIFY2(colorNear(pixel(32 + d, 32), Qt::black), qPrintable(QString::number(d)));
        QVERIFY2(colorNear(pixel(32, 32 + d), Qt::black), qPrintable(QString::number(d)));
    }
    // The size read is remembered for the next save.
    QCOMPARE(model.modelInfoFile()->pointCloudValue(QStringLiteral("PointCloudPointSize"), 0)
                 .toString(),
             pointSize.isEmpty() ? QStringLiteral("1.5") : pointSize);
}

void TestPointGroup::nodeColoursOverGroupColour()
{
    AnalysisModel model(QStringLiteral("cloud.txt"), 1, QString());
    model.modelInfoFile()->setPointCloudValue(QStringLiteral("PointCloudPointSize"), 3);
    const float colors[6] = {1, 0, 0, 0, 1, 0};
    // From colors, node 0 is red and node 1 green, over the group's white.
    addPixelNodes(model, {10, 10, 50, 50}, 0.0, colors);
    ElementGroup0D group(&model, 1);
    group.setColor(Qt::white);
    listNodes(group, {0, 1});

    widget()->render([&] {
        pixelProjection();
        group.draw();
    });
    QVERIFY(colorNear(pixel(10, 10), Qt::red));
    QVERIFY(colorNear(pixel(50, 50), Qt::green));
}

// A group listing later nodes of the model, and one index the model lacks.
void TestPointGroup::nodesBeyondTheCountStillDraw()
{
    AnalysisModel model(QStringLiteral("scene.wrl"), 2, QString());
    model.modelInfoFile()->setPointCloudValue(QStringLiteral("PointCloudPointSize"), 3);
    addPixelNodes(model, {5, 5, 10, 10, 20, 20, 30, 30, 40, 40, 50, 50});
    ElementGroup0D group(&model, 1);
    group.setColor(QColor(255, 0, 255));
    // Indices 4 and 5 are the nodes at pixels (40, 40) and (50, 50). Index 99 is past the six
    // nodes, and node 0 at (5, 5) is not listed, so it must stay black.
    listNodes(group, {4, 5, 99});

    widget()->render([&] {
        pixelProjection();
        group.draw();
    });
    QVERIFY(colorNear(pixel(40, 40), QColor(255, 0, 255)));
    QVERIFY(colorNear(pixel(50, 50), QColor(255, 0, 255)));
    QVERIFY(colorNear(pixel(5, 5), Qt::black));
}

void TestPointGroup::colouredByValue()
{
    AnalysisModel model(QStringLiteral("cloud.txt"), 1, QString());
    model.modelInfoFile()->setPointCloudValue(QStringLiteral("PointCloudPointSize"), 3);
    addPixelNodes(model, {5, 5, 20, 20, 40, 40});
    ElementGroup0D group(&model, 1);
    // Not the model's first nodes: the values still go to the right points.
    listNodes(group, {1, 2});
    // Values are keyed by node number, which is index + 1. Index 1 is node 2 with value 0, red at
    // (20, 20); index 2 is node 3 with 10, green at (40, 40). Node 1's value of 10 belongs to the
    // unlisted point at (5, 5).
    NodeValues values(&model, {{1, 10.0}, {2, 0.0}, {3, 10.0}});
    NumericalColorScale scale;
    // With blending off, the values 0 and 10 map to exactly red and green.
    scale.setBlendColor(false);
    scale.addEntry(0.0, Qt::red);
    scale.addEntry(10.0, Qt::green);

    widget()->render([&] {
        pixelProjection();
        group.drawByValue(&values, &scale);
    });
    QVERIFY(colorNear(pixel(20, 20), Qt::red));
    QVERIFY(colorNear(pixel(40, 40), Qt::green));
    QVERIFY(colorNear(pixel(5, 5), Qt::black));
}

void TestPointGroup::alwaysOnTop_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("pointsShow");

    QTest::newRow("not set") << QString() << false;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("true") << "true" << true;
    // As the display dialog stores it.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
}

void TestPointGroup::alwaysOnTop()
{
    QFETCH(QString, setting);
    QFETCH(bool, pointsShow);

    AnalysisModel model(QStringLiteral("cloud.txt"), 1, QString());
    model.modelInfoFile()->setPointCloudValue(QStringLiteral("PointCloudPointSize"), 5);
    if (!setting.isEmpty())
        model.modelInfoFile()->setPointCloudValue(QStringLiteral("PointCloudAlwaysTop"), setting);
    // The point lies at z -10 and the red quad at z 10. The depth test decides which shows unless
    // the setting puts points on top.
    addPixelNodes(model, {32, 32}, -10.0);
    ElementGroup0D group(&model, 1);
    group.setColor(Qt::yellow);
    listNodes(group, {0});

    GLboolean depthAfter = GL_FALSE;
    widget()->render([&] {
        pixelProjection();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // A red surface in front of the point.
        glColor3f(1, 0, 0);
        glBegin(GL_QUADS);
        glVertex3d(20, 20, 10);
        glVertex3d(44, 20, 10);
        glVertex3d(44, 44, 10);
        glVertex3d(20, 44, 10);
        glEnd();
        group.draw();
        // Read inside the render: draw must leave the depth test enabled as it found it.
        depthAfter = glIsEnabled(GL_DEPTH_TEST);
        // Turned off again so the shared widget starts the next test without them.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
    });
    QVERIFY(depthAfter);
    QVERIFY2(colorNear(pixel(32, 32), pointsShow ? QColor(Qt::yellow) : QColor(Qt::red)), qPrintable(pixel(32, 32).name()));
    // A size 5 point at (32, 32) does not reach (25, 25), which stays the surface's red.
    QVERIFY(colorNear(pixel(25, 25), Qt::red));
}

void TestPointGroup::anchorPoints()
{
    AnalysisModel model(QStringLiteral("cloud.txt"), 1, QString());
    addPixelNodes(model, {5, 5, 20, 30});
    ElementGroup0D single(&model, 1);
    listNodes(single, {1});
    // A single point gives four anchors, all at its node (20.5, 30.5, 0).
    const QList<Point3D> anchors = single.anchorPoints();
    QCOMPARE(anchors.size(), 4);
    for (const Point3D &p : anchors)
        QCOMPARE(p.distance(Point3D(20.5, 30.5, 0)), 0.0);

    ElementGroup0D empty(&model, 1);
    // A group that was never given a list has no anchors.
    QVERIFY(empty.anchorPoints().isEmpty());
    bool found = true;
    // A point group answers no height even at its own node: -999999 with found false.
    QCOMPARE(single.heightAt(20.5, 30.5, &found), -999999.0);
    QVERIFY(!found);
}

KELVA_TEST(TestPointGroup)
#include "tst_pointgroup.moc"
