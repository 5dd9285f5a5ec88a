/*
 * Exercises the overlays through a real view and main window: the font lists the view builds,
 * layer text labels, info boxes chosen by level and how they are placed, the triad and scale bar
 * coloured from settings, the logo, marker labels, and the menu actions that pick the info box
 * level. Most tests build a one-triangle model with squareModel from a settings text, add it to a
 * RecordingView, and grab the framebuffer. They then count colours in rectangles derived from
 * modelToScreen or from the view size, and remove the model from the view at the end.
 */
#include "analysismodel.h"
#include "elementlayer.h"
#include "glhelper.h"
#include "layerinfoconfig.h"
#include "mainwindow.h"
#include "marker.h"
#include "scenefont.h"
#include "testregistry.h"
#include "viewtestsupport.h"

#include <QAction>
#include <QTest>

#include <cmath>

namespace {

// This grey is expected wherever neither the scene nor an overlay draws.
const QColor Grey = QColor::fromRgbF(0.8, 0.8, 0.8);

// A 10 x 10 plan square of one layer "Geology" in the layer group "Group A".
std::unique_ptr<AnalysisModel> squareModel(const QByteArray &settings)
{
    // The settings text is appended after a line for the layer and one for the group. The single
    // triangle over nodes 1, 2 and 4 covers the corners (0, 0), (10, 0) and (10, 10).
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("square.dxf"), 0, QString());
    model->modelInfoFile()->load(QByteArrayLiteral("1,Geology,1,0.5,0.5,0.5,1\n2,Group A,1,0,1\n")
                                 + settings);
    const double corners[4][2] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    for (int i = 0; i < 4; ++i)
        model->addNode(i + 1, corners[i][0], corners[i][1], 0.0);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    model->createElementLayer(1, QStringLiteral("Geology"), grey);
    const int triangle[] = {1, 2, 4};
    model->addElement(1, 203, 1, triangle);
    model->finalizeModel();
    return model;
}

// modelToScreen gives pixels from the view centre with y up. Adding half the size and flipping y
// turns them into image pixels: in 400 x 300, (10, -20) becomes (210, 170).
QPoint pixelOf(const GLWidget &view, double x, double y, double z)
{
    Point3D p;
    view.modelToScreen(x, y, z, p);
    return QPoint(view.width() / 2 + int(std::lround(p.x)), view.height() / 2 - int(std::lround(p.y)));
}

// The frame with only the models and the information box.
QImage sceneOnly(RecordingView &view)
{
    view.showAxis(false);
    view.showScale(false);
    view.showLogo(false);
    return view.grabFramebuffer();
}

} // namespace

class TestOverlaysInView : public QObject
{
    Q_OBJECT

private slots:
    void fontListsAtInitialisation();
    void layerLabelsAtTheirNodes();
    void infoBoxShowsTheChosenLevel();
    void automaticItemsArePlacedAgainAfterAResize();
    void overlaysFollowTheSettings();
    void logoThroughTheView();
    void markerLabelsAtTheirPoints();
    void infoBoxLevelIsChecked();
    void infoBoxMenuTogglesTheBox();
};

// On initialisation the view builds the same nine standard sizes, at 2000 plus 256 per step.
void TestOverlaysInView::fontListsAtInitialisation()
{
    RecordingView view;
    QHash<int, int> expected;
    for (int size = 8; size <= 24; size += 2)
        expected.insert(size, 2000 + (size - 8) / 2 * 256);
    QCOMPARE(view.fontListBases(), expected);
}

void TestOverlaysInView::layerLabelsAtTheirNodes()
{
    // In the parallel projection the screen point of a model point is exact.
    auto model = squareModel("0,ProjectionMode,0\n");
    ElementLayer *layer = model->elementLayer(1);
    // With the triangle hidden, the only black in the frame is the label ink.
    layer->setVisible(false);
    // A text layer of its own: a label at node 3, (0, 10, 0), in black, size 15.
    ElementLayer *labels = model->createElementLayer(2, QStringLiteral("Labels"), nullptr);
    labels->addColorEntry(3, QStringLiteral("WW"), Qt::black, 15.0f);
    labels->finalize(model->modelInfoFile());

    RecordingView view;
    view.addModel(model.get());
    const QImage frame = sceneOnly(view);
    const QPoint at = pixelOf(view, 0.0, 10.0, 0.0);
    const int advance = QFontMetrics(SceneFont::font(SceneText::fixedPitchFamily(), 16, false, false))
                            .horizontalAdvance(QLatin1Char('W'));
    // Size 15 is drawn with the 16 font, so the ink box reaches 16 rows above the node's pixel and
    // is two advances wide.
    const QRect ink(at.x(), at.y() - 16, 2 * advance, 17);
    QVERIFY(countNear(frame, ink, Qt::black, 100) > 20);
    QCOMPARE(countNear(frame, frame.rect(), Qt::black, 100),
             countNear(frame, ink.adjusted(-1, -1, 1, 1), Qt::black, 100));
    view.removeModel(model.get(), false);
}

void TestOverlaysInView::infoBoxShowsTheChosenLevel()
{
    // Red layer item top left and green group item bottom right in box 1, a blue
    // layer item top right in box 2; all 20 pixels from the side, 30 from the top
    // or bottom edge, without leader lines.
    auto model = squareModel(
        "3,Geology,1,Sand,DejaVu Sans,12,0,0,0,1,0,0,1,0,,,1,20,30,0,0,0\n"
        "3,Geology,2,Clay,DejaVu Sans,12,0,0,0,0,0,1,1,0,,,3,20,30,0,0,0\n"
        "3,Group A,1,Group note,DejaVu Sans,12,0,0,0,0,1,0,1,0,,,4,20,30,0,0,0\n");
    RecordingView view(400, 300);
    view.addModel(model.get());
    // The view starts at level 0 and shows no items.
    QCOMPARE(view.infoBox(), 0);
    QVERIFY(view.infoBoxItems().isEmpty());

    view.setInfoBox(1);
    QImage frame = sceneOnly(view);
    // Level 1 picks the two items of that level in settings order; the level 2 item stays out.
    QCOMPARE(view.infoBoxItems().size(), 2);
    const LayerInfoConfig *sand = view.infoBoxItems().at(0);
    const LayerInfoConfig *note = view.infoBoxItems().at(1);
    QCOMPARE(sand->title, QStringLiteral("Sand"));
    QCOMPARE(note->title, QStringLiteral("Group note"));
    QVERIFY(sand->placed && note->placed && sand->texture != 0);
    // Left margin of each box, half-way down.
    QVERIFY(colorNear(frame.pixelColor(20 + 4, 30 + sand->imageRect.height() / 2), Qt::red, 8));
    QVERIFY(colorNear(frame.pixelColor(400 - 20 - 4, 300 - 30 - note->imageRect.height() / 2), Qt::green, 8));
    QCOMPARE(countNear(frame, frame.rect(), Qt::blue, 8), 0);

    view.setInfoBox(2);
    frame = sceneOnly(view);
    QCOMPARE(view.infoBoxItems().size(), 1);
    QVERIFY(colorNear(frame.pixelColor(400 - 20 - 4, 30 + view.infoBoxItems().at(0)->imageRect.height() / 2),
                      Qt::blue, 8));
    QCOMPARE(countNear(frame, frame.rect(), Qt::red, 8), 0);
    QCOMPARE(countNear(frame, frame.rect(), Qt::green, 8), 0);

    // A hidden layer hides its items and those of its group.
    model->elementLayer(1)->setVisible(false);
    view.setInfoBox(1);
    QVERIFY(view.infoBoxItems().isEmpty());
    model->elementLayer(1)->setVisible(true);

    // Out-of-range levels are refused.
    view.setInfoBox(5);
    view.setInfoBox(-1);
    QCOMPARE(view.infoBox(), 1);
    view.setInfoBox(0);
    QVERIFY(view.infoBoxItems().isEmpty());
    view.removeModel(model.get(), false);
}

void TestOverlaysInView::automaticItemsArePlacedAgainAfterAResize()
{
    // Two magenta items with leader lines, placed automatically, left then right.
    auto model = squareModel("3,Geology,3,Gravel,DejaVu Sans,12,0,0,0,1,0,1,1,0,,,0,0,0,0,0,1\n"
                             "3,Geology,3,Silt,DejaVu Sans,12,0,0,0,1,0,1,1,0,,,0,0,0,0,0,1\n");
    RecordingView view(400, 300);
    view.addModel(model.get());
    // Seeding before setInfoBox makes the automatic placement repeatable.
    view.randomGenerator().seed(42);
    view.setInfoBox(3);
    const QImage frame = sceneOnly(view);
    QCOMPARE(view.infoBoxItems().size(), 2);
    const LayerInfoConfig *left = view.infoBoxItems().at(0);
    const LayerInfoConfig *right = view.infoBoxItems().at(1);
    // In view coordinates the left box starts 50..150 pixels from the left edge, and the right box
    // ends 150..250 pixels from the right edge.
    QVERIFY(left->screenX >= 50 - 200 && left->screenX <= 150 - 200);
    QVERIFY(right->screenX >= 200 - right->imageRect.width() - 250);
    QVERIFY(right->screenX <= 200 - right->imageRect.width() - 150);
    // The anchor is a point of the layer.
    QVERIFY(left->anchor.x >= 0 && left->anchor.x <= 10 && left->anchor.y >= 0 && left->anchor.y <= 10);

    // The leader line leaves the box at the middle of the edge that faces the centre.
    const QPoint attach(200 + left->screenX + left->imageRect.width(),
                        150 - (left->screenY - left->imageRect.height() / 2));
    QVERIFY(countNear(frame, QRect(attach.x() + 2, attach.y() - 8, 8, 16), Qt::magenta, 60) > 0);

    // After the resize and a new frame the boxes are placed again, so the left range moves with
    // the new half-width of 300.
    view.resize(600, 300);
    view.grabFramebuffer();
    QCOMPARE(view.infoBoxItems().size(), 2);
    QVERIFY(left->screenX >= 50 - 300 && left->screenX <= 150 - 300);
    view.removeModel(model.get(), false);
}

void TestOverlaysInView::overlaysFollowTheSettings()
{
    // XAxisColor 1,0,1 is magenta and HorizontalScaleColor 0,1,1 is cyan, so the probes look for
    // those colours.
    auto model = squareModel("0,XAxisColor,1,0,1\n0,HorizontalScaleColor,0,1,1\n");
    RecordingView view(400, 300);
    view.showLogo(false);
    view.addModel(model.get());
    QImage frame = view.grabFramebuffer();
    // The triad's origin lies 5 % of the width and height from the lower-left
    // corner; the x axis is 15 pixels long. The scale bar runs 40 pixels above the bottom.
    QVERIFY(countNear(frame, QRect(22, 283, 12, 5), Qt::magenta) > 3);
    QVERIFY(countNear(frame, QRect(150, 258, 100, 4), Qt::cyan) > 50);

    view.showAxis(false);
    view.showScale(false);
    frame = view.grabFramebuffer();
    // With the triad and scale hidden, none of their colours remain.
    QCOMPARE(countNear(frame, frame.rect(), Qt::magenta), 0);
    QCOMPARE(countNear(frame, frame.rect(), Qt::cyan), 0);
    view.removeModel(model.get(), false);
}

void TestOverlaysInView::logoThroughTheView()
{
    RecordingView view(400, 300);
    // The built-in logo is 240 x 72.
    QCOMPARE(view.logoSize(), QSize(240, 72));
    // The built-in logo's rounded box is dark blue.
    QVERIFY(colorNear(view.grabFramebuffer().pixelColor(12, 40), QColor(31, 78, 121), 6));
    view.showLogo(false);
    QVERIFY(colorNear(view.grabFramebuffer().pixelColor(12, 40), Grey));

    QImage wide(600, 100, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    view.setLogoImage(wide);
    view.showLogo(true);
    // The 600 x 100 image is shown at 300 x 50 from a 10-pixel inset, covering pixels 10..309
    // across and 10..59 down; the grey probes lie just past those edges.
    QCOMPARE(view.logoSize(), QSize(300, 50));
    const QImage frame = view.grabFramebuffer();
    QVERIFY(colorNear(frame.pixelColor(10, 10), Qt::red));
    QVERIFY(colorNear(frame.pixelColor(309, 59), Qt::red));
    QVERIFY(colorNear(frame.pixelColor(310, 30), Grey));
    QVERIFY(colorNear(frame.pixelColor(100, 60), Grey));
}

void TestOverlaysInView::markerLabelsAtTheirPoints()
{
    auto model = squareModel(QByteArray());
    // The label has a full first line and a short second line, so its orientation shows in where
    // the ink falls.
    auto *marker = new Marker(model.get(), 1, 5.0, 5.0, 0.0, QStringLiteral("WWW\n."));
    const float cyan[4] = {0.0f, 1.0f, 1.0f, 1.0f};
    marker->setBackgroundColor(cyan);
    marker->update();
    model->addMarker(marker);
    RecordingView view(400, 300);
    view.addModel(model.get());
    QCOMPARE(view.viewMarkers(), QList<Marker *>{marker});

    QImage frame = sceneOnly(view);
    // Markers belong to the view but stay undrawn until showMarker.
    QCOMPARE(countNear(frame, frame.rect(), Qt::cyan, 8), 0);
    view.showMarker();
    frame = view.grabFramebuffer();
    QVERIFY(marker->textureId() != 0);
    // The label's bottom-left corner stands on the marker's point.
    const QPoint at = pixelOf(view, 5.0, 5.0, 0.0);
    const QSize size = marker->image().size();
    const QRect label(at.x(), at.y() - size.height(), size.width(), size.height());
    QVERIFY(countNear(frame, label, Qt::cyan, 8) > label.width() * label.height() / 3);
    // All cyan in the frame must lie within 2 pixels of the label rect.
    QCOMPARE(countNear(frame, label.adjusted(-2, -2, 2, 2), Qt::cyan, 8), countNear(frame, frame.rect(), Qt::cyan, 8));
    // Upright: the full first line is in the upper half.
    const QRect upper(label.left(), label.top(), label.width(), label.height() / 2);
    const QRect lower(label.left(), label.top() + label.height() / 2, label.width(), label.height() / 2);
    QVERIFY(countNear(frame, upper, Qt::black, 120) > 2 * countNear(frame, lower, Qt::black, 120));

    view.hideMarker();
    frame = view.grabFramebuffer();
    QCOMPARE(countNear(frame, frame.rect(), Qt::cyan, 8), 0);
    view.removeModel(model.get(), false);
    QVERIFY(view.viewMarkers().isEmpty());
    // Removing the model drops the marker from the view and releases its texture.
    QCOMPARE(marker->textureId(), 0u);
}

// The level 3 action is not checked before a model is registered. Afterwards updateActionStates
// checks it, and it stays checked after the view itself is set to level 0.
void TestOverlaysInView::infoBoxLevelIsChecked()
{
    MainWindow window;
    window.glWidget()->setInfoBox(3);
    window.updateActionStates();
    QVERIFY(!window.brimtal3Action()->isChecked());

    window.registerModel(new AnalysisModel(QStringLiteral("/data/a.dxf"), 0, QString()), nullptr, QIcon());
    window.updateActionStates();
    QVERIFY(window.brimtal3Action()->isChecked());
    QCOMPARE(window.glWidget()->infoBox(), 3);
    window.glWidget()->setInfoBox(0);
    window.updateActionStates();
    QVERIFY(window.brimtal3Action()->isChecked());
}

// Each action sets its level and unchecks the others. Triggering the shown level again sets level
// 0 and leaves every action unchecked.
void TestOverlaysInView::infoBoxMenuTogglesTheBox()
{
    MainWindow window;
    GLWidget *view = window.glWidget();
    window.brimtal2Action()->trigger();
    QCOMPARE(view->infoBox(), 2);
    QVERIFY(window.brimtal2Action()->isChecked());
    window.geoinfoAction()->trigger();
    QCOMPARE(view->infoBox(), 4);
    QVERIFY(!window.brimtal2Action()->isChecked());
    // A second choice of the shown box hides it.
    window.geoinfoAction()->trigger();
    QCOMPARE(view->infoBox(), 0);
    for (const QAction *action : {window.brimtal1Action(), window.brimtal2Action(),
                                  window.brimtal3Action(), window.geoinfoAction()})
        QVERIFY(!action->isChecked());
}

KELVA_TEST(TestOverlaysInView)
#include "tst_overlaysinview.moc"
