/*
 * Checks how an analysis model finalizes and draws: the offset it subtracts from coordinates, the
 * order of the layer records it creates, bounding boxes over visible layers, its switches, kept
 * node coordinates, and the display list it builds and replays. MessageLog routes Qt log output
 * into a shared list for one scope, so a test can look for the offset message. ArrayLayer's draw
 * sends its surface triangles through the model's arrays in immediate mode and counts its calls,
 * and DrawModel builds models out of such layers. The GL tests render through GlTestWidget and
 * compare sampled pixels with expected colours, so a change in the order of draw state shows up as
 * a wrong colour.
 */
#include "analysismodel.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "glhelper.h"
#include "layerrecord.h"
#include "marker.h"
#include "modelinfofile.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QtGui/qopengl.h>

namespace {

// Global because a Qt message handler is a plain function pointer with no room for user data;
// MessageLog clears it when it starts collecting.
QStringList g_messages;

// Ignores the message type and context, so debug output and warnings land in the same list.
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}

// Installs collectMessage while it lives and puts the previous handler back on destruction, so
// create it just before the call whose output is checked and let it go out of scope with the test.
class MessageLog
{
public:
    // qInstallMessageHandler returns the handler it replaces; keeping it lets the destructor
    // restore it, and the clear drops messages left by an earlier MessageLog.
    MessageLog() : m_previous(qInstallMessageHandler(collectMessage)) { g_messages.clear(); }
    ~MessageLog() { qInstallMessageHandler(m_previous); }
    // QStringList::filter keeps each message that contains the text anywhere, case-sensitively,
    // not only those that begin with it.
    QStringList matching(const QString &start) const { return g_messages.filter(start); }

private:
    QtMessageHandler m_previous;
};

// Draws its surface elements through the model's vertex and colour arrays in the
// rendering mode its groups were given, and counts how often it is compiled.
class ArrayLayer : public ElementLayer
{
public:
    using ElementLayer::ElementLayer;
    // The tests compare this count after two renders: it grows when the model calls draw again and
    // stays put when a stored display list is replayed.
    int draws = 0;

    void draw(GLWidget *) override
    {
        ++draws;
        // Only group 2 is drawn; a layer without it returns here, but the call still counts in
        // draws.
        const ElementGroup *surface = group(2);
        if (!surface)
            return;
        const int mode = surface->renderingMode();
        // Mode 1 gives flat shading, mode 2 outlines, and any other value smooth filled triangles;
        // renderingModes checks all three by pixel colour.
        glShadeModel(mode == 1 ? GL_FLAT : GL_SMOOTH);
        glPolygonMode(GL_FRONT_AND_BACK, mode == 2 ? GL_LINE : GL_FILL);
        // Blending follows the layer's transparency, so the alpha of color() only shows for
        // transparent layers.
        if (isTransparent()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        const QColor c = color();
        // The layer colour is what updateGLWhileUpdatesAreOff sees as green after setColor;
        // renderingModes instead expects the per-corner colours given to setNodes.
        glColor4f(float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF()));
        glBegin(GL_TRIANGLES);
        for (unsigned int i = 0; i < surface->elementCount(); ++i) {
            // elementNodes is a flat table with MaxElementNodes slots per element; the row of
            // element e starts at e * MaxElementNodes and its first three slots are the triangle
            // corners, passed as indices into the vertex arrays the model has set up.
            const int *corners = model()->elementNodes()
                + AnalysisModel::MaxElementNodes * surface->elementIndices()[i];
            for (int k = 0; k < 3; ++k)
                glArrayElement(corners[k]);
        }
        glEnd();
        // The state is reset after each layer so blending, outline mode or flat shading does not
        // carry into the next layer drawn into the same display list.
        glDisable(GL_BLEND);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_SMOOTH);
    }
};

// Wraps AnalysisModel so a test can build models from ArrayLayer layers; the file name is only
// needed by the constructor.
class DrawModel : public AnalysisModel
{
public:
    DrawModel() : AnalysisModel(QStringLiteral("draw.dxf"), 0, QString()) {}

    // A rectangle of two triangles at height z, in a layer of its own.
    ArrayLayer *addRectangle(int property, const QColor &color, double x0, double x1, double z)
    {
        // The layer is entered before its nodes and elements are added with the same property
        // number.
        auto *layer = new ArrayLayer(this, property);
        layer->setColor(color);
        enterLayer(layer);
        // Node ids 4p to 4p+3 and element ids 2p and 2p+1 keep rectangles of different properties
        // apart; for property 3 that is nodes 12 to 15 and elements 6 and 7.
        const int first = 4 * property;
        addNode(first, x0, -1.0, z);
        addNode(first + 1, x1, -1.0, z);
        addNode(first + 2, x1, 1.0, z);
        addNode(first + 3, x0, 1.0, z);
        // Both triangles share the diagonal from (x0, -1) to (x1, 1) and together cover the
        // rectangle.
        const int lower[] = {first, first + 1, first + 2};
        const int upper[] = {first, first + 2, first + 3};
        addElement(2 * property, 203, property, lower);
        addElement(2 * property + 1, 203, property, upper);
        return layer;
    }

    // A layer with no elements and no colour set; renderingModes gives it nodes and elements
    // afterwards.
    ArrayLayer *addLayer(int property)
    {
        auto *layer = new ArrayLayer(this, property);
        enterLayer(layer);
        return layer;
    }
};

// The property number is also used as the element id, so this helper can add at most one triangle
// per property; the three nodes from firstNode on must already exist.
void addTriangle(AnalysisModel &model, int property, int firstNode)
{
    const int nodes[] = {firstNode, firstNode + 1, firstNode + 2};
    model.addElement(property, 203, property, nodes);
}

} // namespace

class TestModelDraw : public QObject
{
    Q_OBJECT

private slots:
    void offsetOfFirstModelIsSharedByLaterOnes();
    void offsetSwitches();
    void finalizeOrder();
    void layersSharingANameAreEachFinalized_data();
    void layersSharingANameAreEachFinalized();
    void computeBoundingBoxUnitesVisibleLayers();
    void updateGLWhileUpdatesAreOff();
    void switchesStoreAndRedraw();
    void keptCoordinatesFollowAddedNodes();
    void transparentLayersLastFromTheLowest();
    void renderingModes();
};

// Node x runs 100 to 300 and y 200 to 400, so the box centre (200, 300) becomes the offset and the
// box turns into -100..100 in x and y; z is not shifted.
void TestModelDraw::offsetOfFirstModelIsSharedByLaterOnes()
{
    AnalysisModel first(QStringLiteral("a.dxf"), 0, QString());
    first.addNode(1, 100.0, 200.0, 0.0);
    first.addNode(2, 300.0, 400.0, 10.0);
    first.addNode(3, 300.0, 200.0, 5.0);
    addTriangle(first, 1, 1);
    auto *marker = new Marker(&first, 1, 150.0, 250.0, 1.0, QStringLiteral("m"));
    first.addMarker(marker);
    first.setOffsetEnabled(true);
    // Created right after the model is set up, so only messages from finalizeModel are collected.
    MessageLog log;
    first.finalizeModel();

    QCOMPARE(first.modelOffset(), QPointF(200.0, 300.0));
    // Exactly one message mentions the offset, with six decimals per value.
    QCOMPARE(log.matching(QStringLiteral("model offset")),
             QStringList(QStringLiteral("model offset : x = 200.000000, y = 300.000000")));
    QCOMPARE(first.boundingBox(), BoundingBox(-100.0, -100.0, 0.0, 100.0, 100.0, 10.0));
    QCOMPARE(first.elementLayer(1)->boundingBox(),
             BoundingBox(-100.0, -100.0, 0.0, 100.0, 100.0, 10.0));
    // nodeCoordinates holds x, y, z per node in the order added, so the third node (300, 200, 5)
    // sits at indices 6 to 8 and becomes (100, -100, 5).
    QCOMPARE(first.nodeCoordinates()[6], 100.0);
    QCOMPARE(first.nodeCoordinates()[7], -100.0);
    QCOMPARE(first.nodeCoordinates()[8], 5.0);
    // The marker at (150, 250) is moved by the same offset to (-50, -50).
    QCOMPARE(marker->position().x, -50.0);
    QCOMPARE(marker->position().y, -50.0);

    // A model 100 km away keeps its true position relative to the first one.
    AnalysisModel second(QStringLiteral("b.dxf"), 0, QString());
    second.addNode(1, 100100.0, 200.0, 0.0);
    second.addNode(2, 100300.0, 200.0, 0.0);
    second.addNode(3, 100300.0, 400.0, 0.0);
    addTriangle(second, 1, 1);
    second.setOffsetEnabled(true);
    // Passing the first model's offset makes the second use (200, 300) rather than the centre of
    // its own box, (100200, 300): x 100100..100300 becomes 99900..100100 and y 200..400 becomes
    // -100..100.
    second.setOffset(first.modelOffset().x(), first.modelOffset().y());
    second.finalizeModel();
    QCOMPARE(second.modelOffset(), QPointF(200.0, 300.0));
    QCOMPARE(second.boundingBox(), BoundingBox(99900.0, -100.0, 0.0, 100100.0, 100.0, 0.0));
    QCOMPARE(second.elementLayer(1)->boundingBox(), second.boundingBox());
}

void TestModelDraw::offsetSwitches()
{
    AnalysisModel model(QStringLiteral("a.dxf"), 0, QString());
    model.addNode(1, 10.0, 20.0, 0.0);
    // While offsets are off, setOffset is not kept and modelOffset stays zero.
    model.setOffset(5.0, 5.0);
    QCOMPARE(model.modelOffset(), QPointF(0.0, 0.0));
    model.setOffsetEnabled(true);
    model.setOffset(5.0, 5.0);
    QCOMPARE(model.modelOffset(), QPointF(5.0, 5.0));
    // Turning offsets off makes modelOffset report zero again, though (5, 5) was set before.
    model.setOffsetEnabled(false);
    QCOMPARE(model.modelOffset(), QPointF(0.0, 0.0));

    // Without offsets the nodes stay where they were read.
    model.finalizeModel();
    QCOMPARE(model.nodeCoordinates()[0], 10.0);
    // A single node gives a box of zero size at (10, 20, 0).
    QCOMPARE(model.boundingBox(), BoundingBox(10.0, 20.0, 0.0, 10.0, 20.0, 0.0));

    // A model without nodes takes no offset from its empty box.
    AnalysisModel empty(QStringLiteral("e.dxf"), 0, QString());
    // Enabled offsets on a model with no nodes still give zero.
    empty.setOffsetEnabled(true);
    empty.finalizeModel();
    QCOMPARE(empty.modelOffset(), QPointF(0.0, 0.0));
}

void TestModelDraw::finalizeOrder()
{
    AnalysisModel model(QStringLiteral("a.dxf"), 0, QString());
    model.addNode(1, 0.0, 0.0, 0.0);
    const QStringList names{QStringLiteral("beta"), QStringLiteral("alpha"),
                            QStringLiteral("Alpha"), QStringLiteral("gamma")};
    for (int i = 0; i < names.size(); ++i) {
        model.addText(i + 1, 1, QStringLiteral("label"));
        model.elementLayer(i + 1)->setName(names.at(i));
    }
    // This layer is put in the contour category; the expected order lists it last although "alpha"
    // would sort among the others.
    model.elementLayer(2)->setDisplayCategory(ElementLayer::ContourCategory);

    model.finalizeModel();

    // Finalizing gives each layer without a record its own, in finalize order.
    const ModelInfoFile *settings = model.modelInfoFile();
    QStringList order;
    for (int i = 0; i < settings->layerRecordCount(); ++i)
        order << settings->layerRecordAt(i)->name;
    // The other layers come out sorted by name, "Alpha" before "beta" and "gamma", in the order
    // finalizeModel reached them.
    QCOMPARE(order, QStringList({QStringLiteral("Alpha"), QStringLiteral("beta"),
                                 QStringLiteral("gamma"), QStringLiteral("alpha")}));
}

// The second row leaves property 5 unnamed next to a layer named "5"; both rows make two layers
// that share a name.
void TestModelDraw::layersSharingANameAreEachFinalized_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("secondName");
    QTest::newRow("same name") << "rock" << "rock";
    QTest::newRow("unnamed 5 beside a layer named 5") << "" << "5";
}

void TestModelDraw::layersSharingANameAreEachFinalized()
{
    QFETCH(QString, firstName);
    QFETCH(QString, secondName);
    AnalysisModel model(QStringLiteral("a.dxf"), 0, QString());
    // Nodes (1, 2, 0), (2, 4, 0) and (3, 6, 0); both elements use all three, one each in
    // properties 5 and 9.
    for (int i = 1; i <= 3; ++i)
        model.addNode(i, i, 2 * i, 0.0);
    const int nodes[] = {1, 2, 3};
    model.addElement(1, 203, 5, nodes);
    model.addElement(2, 203, 9, nodes);
    model.elementLayer(5)->setName(firstName);
    model.elementLayer(9)->setName(secondName);

    model.finalizeModel();

    // Each layer must get its own box and counts of one element and three nodes, not lose them to
    // the other layer of the same name.
    for (int property : {5, 9}) {
        const ElementLayer *layer = model.elementLayer(property);
        QVERIFY(layer->boundingBox().isValid());
        QCOMPARE(layer->usedElementCount(), 1);
        QCOMPARE(layer->usedNodeCount(), 3);
    }
}

void TestModelDraw::computeBoundingBoxUnitesVisibleLayers()
{
    AnalysisModel model(QStringLiteral("a.dxf"), 0, QString());
    // Before any node is added, the computed box equals the stored empty one.
    QCOMPARE(model.computeBoundingBox(), model.boundingBox());
    for (int i = 0; i < 6; ++i)
        model.addNode(i + 1, i, i, -i);
    addTriangle(model, 1, 1);
    addTriangle(model, 2, 4);
    model.finalizeModel();

    QCOMPARE(model.computeBoundingBox(), BoundingBox(0.0, 0.0, -5.0, 5.0, 5.0, 0.0));
    // Hiding property 2 leaves only triangle 1: 0..2 in x and y and -2..0 in z.
    model.elementLayer(2)->setVisible(false);
    QCOMPARE(model.computeBoundingBox(), BoundingBox(0.0, 0.0, -2.0, 2.0, 2.0, 0.0));
    model.setVisibleAll(false);
    // With every layer hidden there is nothing to unite and the box is invalid.
    QVERIFY(!model.computeBoundingBox().isValid());
}

void TestModelDraw::updateGLWhileUpdatesAreOff()
{
    DrawModel model;
    ArrayLayer *layer = model.addRectangle(1, Qt::red, -1.0, 1.0, 0.0);
    model.finalizeModel();
    GlTestWidget widget;
    widget.render([&] { model.draw(nullptr); });
    // The first render builds a display list, so its id is no longer 0.
    const unsigned int list = model.displayList();
    QVERIFY(list != 0);

    QSignalSpy changed(&model, &AnalysisItem::itemChanged);
    // While updates are off, neither updateGL nor a colour change emits itemChanged or drops the
    // stored list.
    model.setUpdatesEnabled(false);
    model.updateGL();
    layer->setColor(Qt::green);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.displayList(), list);

    model.setUpdatesEnabled(true);
    // Once updates are back on, updateGL emits one itemChanged and discards the list (id 0), so
    // the next render calls draw again; draws reaches 2 and the pixel shows the green set while
    // updates were off.
    model.updateGL();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.displayList(), 0u);
    widget.render([&] { model.draw(nullptr); });
    QCOMPARE(layer->draws, 2);
    QVERIFY(colorNear(widget.pixel(32, 32), QColor(0, 255, 0)));
}

void TestModelDraw::switchesStoreAndRedraw()
{
    DrawModel model;
    ArrayLayer *first = model.addLayer(1);
    ArrayLayer *second = model.addLayer(2);
    QSignalSpy changed(&model, &AnalysisItem::itemChanged);

    // Undivided: the model's own switches are only kept.
    model.setCutEnabled(false);
    model.setFillEnabled(false);
    // Both flags read back false, and no itemChanged is emitted for them.
    QVERIFY(!model.isCutEnabled() && !model.isFillEnabled());
    QCOMPARE(changed.count(), 0);

    // The two calls over two layers give four itemChanged emissions, and every layer's cut and
    // fill flags end up false.
    model.setCutAll(false);
    model.setFillAll(false);
    QVERIFY(!first->isCut() && !second->isCut() && !first->isFill() && !second->isFill());
    QCOMPARE(changed.count(), 4);

    // Darkness is kept per shadow mode: mode 2 now has 40 while mode 1 still reports 10, and the
    // change emits one more itemChanged.
    model.setShadowMode(2, 40);
    QCOMPARE(model.shadowMode(), 2);
    QCOMPARE(model.shadowDarkness(2), 40);
    QCOMPARE(model.shadowDarkness(1), 10);
    QCOMPARE(changed.count(), 5);
}

void TestModelDraw::keptCoordinatesFollowAddedNodes()
{
    AnalysisModel model(QStringLiteral("a.dxf"), 0, QString());
    model.addNode(1, 1.0, 2.0, 3.0);
    model.addNode(2, 4.0, 5.0, 6.0);
    // The first save keeps the six coordinates of nodes 1 and 2; node 3 is added after it.
    model.saveOriginalNodes();
    model.nodeCoordinates()[0] = 100.0;
    model.addNode(3, 7.0, 8.0, 9.0);

    // Only what was kept comes back; the node added later keeps its place.
    model.nodeCoordinates()[8] = 90.0;
    // Index 0 returns to 1.0, but index 8, the z of node 3, keeps the 90 written after the save.
    model.restoreOriginalNodes();
    QCOMPARE(model.nodeCoordinates()[0], 1.0);
    QCOMPARE(model.nodeCoordinates()[8], 90.0);

    // Keeping again takes in the added node and leaves the first copy as it was.
    model.nodeCoordinates()[3] = 40.0;
    // The second save adds node 3's current values (z = 90) and leaves the copy of nodes 1 and 2
    // unchanged, so the 40 written at index 3 is not taken in.
    model.saveOriginalNodes();
    QCOMPARE(model.originalNodeCount(), 3u);
    model.nodeCoordinates()[3] = -1.0;
    model.nodeCoordinates()[8] = -1.0;
    model.restoreOriginalNodes();
    // Index 3 goes back to 4.0 from the first save, and index 8 to the 90 kept by the second.
    QCOMPARE(model.nodeCoordinates()[3], 4.0);
    QCOMPARE(model.nodeCoordinates()[8], 90.0);
}

// Two opaque layers, then transparent ones listed before them: the blue back
// layer covers everything, the yellow one the right half in front of it.
void TestModelDraw::transparentLayersLastFromTheLowest()
{
    DrawModel model;
    ArrayLayer *higher = model.addRectangle(1, QColor(0, 255, 0, 128), -1.0, 1.0, 0.2);
    ArrayLayer *lower = model.addRectangle(2, QColor(255, 0, 0, 128), -1.0, 1.0, -0.5);
    ArrayLayer *back = model.addRectangle(3, QColor(0, 0, 255), -1.0, 1.0, 0.9);
    ArrayLayer *front = model.addRectangle(4, QColor(255, 255, 0), 0.0, 1.0, 0.0);
    model.finalizeModel();
    // Layers with alpha 128 count as transparent, opaque colours do not.
    QVERIFY(lower->isTransparent() && !back->isTransparent());

    GlTestWidget widget;
    const auto paint = [&] {
        glEnable(GL_DEPTH_TEST);
        model.draw(nullptr);
        glDisable(GL_DEPTH_TEST);
    };
    widget.render(paint);
    // Blue, then red, then green over it: the lower layer first, neither hiding the other.
    QVERIFY(colorNear(widget.pixel(16, 32), QColor(64, 128, 64), 4));
    // Yellow, then red; green lies behind yellow and stays hidden.
    QVERIFY(colorNear(widget.pixel(48, 32), QColor(255, 128, 0), 4));

    // The second render must replay the stored list: the same id, no extra draw calls on any
    // layer, and the same colours.
    const unsigned int list = model.displayList();
    widget.render(paint);
    QCOMPARE(model.displayList(), list);
    for (const ArrayLayer *layer : {higher, lower, back, front})
        QCOMPARE(layer->draws, 1);
    QVERIFY(colorNear(widget.pixel(16, 32), QColor(64, 128, 64), 4));
}

void TestModelDraw::renderingModes()
{
    DrawModel model;
    auto *layer = model.addLayer(1);
    const double points[] = {-0.9, -0.9, 0.0, 0.9, -0.9, 0.0, 0.0, 0.9, 0.0};
    const float colors[] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    // Three corners coloured red, green and blue in order.
    model.setNodes(3, points, colors, false);
    const int face[] = {0, 1, 2, -1};
    model.setElements(1, face, false);
    const int element = 0;
    // Puts element 0 into group 2, the only group ArrayLayer draws.
    layer->setElements(2, &element, 1);
    model.finalizeModel();

    GlTestWidget widget;
    // Renders afresh and samples a point inside the triangle.
    const auto centre = [&] {
        widget.render([&] { model.draw(nullptr); });
        return widget.pixel(32, 40);
    };
    // Scans rows 56 to 63 in column 32, where the bottom edge at y = -0.9 lies, for any pixel that
    // is not black.
    const auto lowEdgeLit = [&] {
        for (int y = 56; y < 64; ++y) {
            if (widget.pixel(32, y) != QColor(0, 0, 0))
                return true;
        }
        return false;
    };

    // Smooth: the corner colours blend inside the triangle.
    const QColor smooth = centre();
    // Smooth shading mixes all three corner colours, so each channel is clearly above zero.
    QVERIFY(smooth.red() > 40 && smooth.green() > 40 && smooth.blue() > 40);

    QSignalSpy changed(&model, &AnalysisItem::itemChanged);
    model.setRenderingMode(1);
    // One itemChanged per mode change; the next render then calls draw again.
    QCOMPARE(changed.count(), 1);
    // With flat shading OpenGL colours a triangle with its last vertex, here the blue third
    // corner.
    QVERIFY(colorNear(centre(), QColor(0, 0, 255)));

    model.setRenderingMode(2);
    // In outline mode the inside stays black while the bottom edge is drawn.
    QVERIFY(colorNear(centre(), QColor(0, 0, 0)));
    QVERIFY(lowEdgeLit());
    // One draw for each of the three renders so far: the first, after mode 1 and after mode 2.
    QCOMPARE(layer->draws, 3);

    model.setRenderingMode(0);
    // Mode 0 draws smooth triangles again and matches the first image.
    QVERIFY(colorNear(centre(), smooth));
}

KELVA_TEST(TestModelDraw)
#include "tst_modeldraw.moc"
