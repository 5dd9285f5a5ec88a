/*
 * Declares the scene view, a QOpenGLWidget that holds a list of analysis models, a camera made of
 * a translation, a view half height and a rotation, and the light, background, axis and scale
 * settings. It also holds the state of the mouse modes, the section-line dividing points and a
 * walk-through with auto-drive routes. Most settings are plain fields behind inline getters and
 * setters, and they take effect when a frame is drawn. Repaints go through updateGL, which
 * DeferredRepaints can turn into merged requests. Camera animations step frame by frame through
 * playAnimation, timed by a clock that can be swapped. Views can be coupled: a follower keeps a
 * master view pointer, and the interlock slot takes the same GLWidget source that viewUpdated
 * sends.
 */
#ifndef GLWIDGET_H
#define GLWIDGET_H

#include "boundingbox.h"
#include "logooverlay.h"
#include "mousemodemessageform.h"
#include "point3d.h"
#include "quaternion.h"
#include "randomgenerator.h"
#include "scenetext.h"
#include "wtroute.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMatrix4x4>
#include <QOpenGLWidget>
#include <QPinchGesture>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QQuaternion>
#include <QRectF>
#include <QSizeF>
#include <QVector4D>

#include <functional>
#include <memory>
#include <vector>

// Only pointers and references to these types appear below, so forward declarations are enough
// here.
class AnalysisModel;
class ElementLayer;
class MainWindow;
class Marker;
class ModelInfoFile;
struct LayerInfoConfig;
class QPanGesture;
class QRubberBand;
class QTimer;

// The OpenGL scene view: model list, camera, light and the paint road.
class GLWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    // Values 1 and 2 are not used, so the numbers are not a dense range. Code that stores or
    // compares the int form, as the mode signals carry it, must use exactly these numbers.
    enum MouseMode {
        NormalMode = 0,
        ZoomRectMode = 3,
        SectionLineMode = 4,
        SweepLineMode = 5,
        SetPositionMode = 6,
        AssignRegionMode = 7,
        PickPointMode = 8,
        PickIndexMode = 9,
        PickAnyIndexMode = 10,
        ModifySectionMode = 11
    };
    // Q_ENUM registers the enum with the meta-object system, so its value names can be read at run
    // time through QMetaEnum.
    Q_ENUM(MouseMode)

    enum ViewDirection { FrontView = 0, BackView, LeftView, RightView, TopView, BottomView };
    // FrontView is 0 and each later value counts up by one, so the six directions run from 0 to 5.
    Q_ENUM(ViewDirection)

    // The part of the camera that saveView keeps.
    struct ViewState
    {
        // The defaults here match m_projectionMode and m_viewHalfHeight, so a ViewState that was
        // never saved holds the same projection and half height as a fresh camera.
        int projectionMode = 1;
        Point3D translation;
        double viewHalfHeight = 1.0;
        Quaternion rotation;
    };

    GLWidget(MainWindow *parent, GLWidget *follower);
    ~GLWidget() override;

    // While one lives, the view's plain repaints are requests that the event loop merges
    // into one frame; the in-between frames of an animation are still painted at once.
    class DeferredRepaints
    {
    public:
        // explicit stops a bare GLWidget pointer from silently converting into a guard.
        explicit DeferredRepaints(GLWidget *view);
        ~DeferredRepaints();
        DeferredRepaints(const DeferredRepaints &) = delete;
        // Copying is deleted, so each guard object stands for exactly one scope.
        DeferredRepaints &operator=(const DeferredRepaints &) = delete;

    private:
        // A QPointer, so a guard that outlives its view finds null here rather than a dangling
        // pointer.
        QPointer<GLWidget> m_view;
    };

    // Milliseconds of a steady clock, read at the start and the end of every frame.
    using FrameClock = std::function<qint64()>;
    // Replacing the clock changes what lastFrameTime reports and what the animation cut-off
    // compares against.
    void setFrameClock(FrameClock clock);
    // An animation whose frame took longer than this drops its frames left and shows its end.
    static constexpr qint64 AnimationFrameInterval = 40;
    // Compared with AnimationFrameInterval. For example, a frame of 55 ms is over the 40 ms limit,
    // so a running animation jumps to its end, while a frame of 30 ms lets it keep stepping.
    qint64 lastFrameTime() const { return m_lastFrameTime; }
    // Frames painted since the view was made.
    int frameCount() const { return m_paintCount; }

    // Model list
    void addModel(AnalysisModel *model);
    // update decides whether the view repaints after the removal; removeAllModels takes no such
    // flag.
    void removeModel(AnalysisModel *model, bool update);
    void removeAllModels();
    // The display order is a separate list from models(), so reordering through this call leaves
    // models() unchanged.
    void setDisplayOrder(const QList<AnalysisModel *> &order);
    // Both lists are returned by const reference. The reference stays valid as long as the view
    // lives, but what it holds can change with later model calls.
    const QList<AnalysisModel *> &models() const { return m_models; }
    const QList<AnalysisModel *> &displayOrder() const { return m_displayOrder; }
    AnalysisModel *currentModel() const { return m_currentModel; }

    void loadViewSettings(ModelInfoFile *file);
    void updateBoundingBox();
    // animate and update are separate flags, so a caller can move the camera without painting and
    // repaint once later.
    void moveView(double x, double y, double z, bool animate, bool update);

    // View settings
    void setViewMode(int mode);
    void setRenderingMode(int mode);
    // The darkness is passed together with the mode and can be read back per mode through
    // shadowDarkness(int).
    void setShadowMode(int mode, int darkness);
    void setLightDirection(int code);
    void setLightElevation(int degrees);
    void setLightPosition(int code, int degrees);
    void setLightSpecular(float r, float g, float b);
    void setLightAmbient(float r, float g, float b, float a);
    void setBackgroundColor2(const QColor &colour);
    // Plain setters: they only store the value; the next frame shows it.
    void setBackgroundColor(const QColor &colour) { m_backgroundColor = colour; }
    void setHorizontalScaleColor(const QColor &colour) { m_horizontalScaleColor = colour; }
    void setHorizontalScaleLabelColor(const QColor &colour) { m_horizontalScaleLabelColor = colour; }
    void setVerticalScaleColor(const QColor &colour) { m_verticalScaleColor = colour; }
    void setVerticalScaleLabelColor(const QColor &colour) { m_verticalScaleLabelColor = colour; }
    void setXAxisColor(const QColor &colour) { m_xAxisColor = colour; }
    void setYAxisColor(const QColor &colour) { m_yAxisColor = colour; }
    void setZAxisColor(const QColor &colour) { m_zAxisColor = colour; }
    void setXAxisLabelColor(const QColor &colour) { m_xAxisLabelColor = colour; }
    void setYAxisLabelColor(const QColor &colour) { m_yAxisLabelColor = colour; }
    void setZAxisLabelColor(const QColor &colour) { m_zAxisLabelColor = colour; }
    void setRotateButton(Qt::MouseButton button) { m_rotateButton = button; }
    void setRotateModifier(Qt::KeyboardModifiers modifiers) { m_rotateModifier = modifiers; }
    void setMoveButton(Qt::MouseButton button) { m_moveButton = button; }
    void setMoveModifier(Qt::KeyboardModifiers modifiers) { m_moveModifier = modifiers; }
    void setWheelDirection(int direction) { m_wheelDirection = direction; }

    int projectionMode() const { return m_projectionMode; }
    int renderingMode() const { return m_renderingMode; }
    int rotateMode() const { return m_rotateMode; }
    int wheelDirection() const { return m_wheelDirection; }
    Qt::MouseButton rotateButton() const { return m_rotateButton; }
    Qt::MouseButton moveButton() const { return m_moveButton; }
    Qt::KeyboardModifiers rotateModifier() const { return m_rotateModifier; }
    Qt::KeyboardModifiers moveModifier() const { return m_moveModifier; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor backgroundColor2() const { return m_backgroundColor2; }
    bool isGradientEnabled() const { return m_gradientEnabled; }
    int lightDirection() const { return m_lightDirection; }
    int lightElevation() const { return m_lightElevation; }
    QVector4D lightSpecular() const { return m_lightSpecular; }
    QVector4D lightDiffuse() const { return m_lightDiffuse; }
    QVector4D lightAmbient() const { return m_lightAmbient; }
    int shadowMode() const { return m_shadowMode; }
    // Reads m_shadowDarkness, which has two entries that start at 10 and 30.
    int shadowDarkness(int mode) const;
    bool isAxisVisible() const { return m_axisVisibility; }
    bool isScaleVisible() const { return m_scaleVisibility; }
    QColor horizontalScaleColor() const { return m_horizontalScaleColor; }
    QColor horizontalScaleLabelColor() const { return m_horizontalScaleLabelColor; }
    QColor verticalScaleColor() const { return m_verticalScaleColor; }
    QColor verticalScaleLabelColor() const { return m_verticalScaleLabelColor; }
    QColor xAxisColor() const { return m_xAxisColor; }
    QColor yAxisColor() const { return m_yAxisColor; }
    QColor zAxisColor() const { return m_zAxisColor; }
    QColor xAxisLabelColor() const { return m_xAxisLabelColor; }
    QColor yAxisLabelColor() const { return m_yAxisLabelColor; }
    QColor zAxisLabelColor() const { return m_zAxisLabelColor; }
    int infoBox() const { return m_infoBox; }
    double cameraFocalLength() const { return m_cameraFocalLength; }
    bool isUpdateEnabled() const { return m_updateEnabled; }

    // Scene box and planes
    BoundingBox sceneBox() const { return m_sceneBox; }
    double sceneSize() const { return m_sceneSize; }
    QPointF sceneOffset() const { return m_sceneOffset; }
    double nearPlane() const { return m_nearPlane; }
    double farPlane() const { return m_farPlane; }

    // Follower coupling
    bool isFollower() const { return m_isFollower; }
    // Starts null.
    GLWidget *masterView() const { return m_masterView; }
    bool isInterlockEnabled() const { return m_interlockEnabled; }

    // Camera
    Point3D translation() const { return m_translation; }
    double viewHalfHeight() const { return m_viewHalfHeight; }
    Quaternion rotation() const { return m_rotation; }
    // Each axis has its own factor in a three-entry array, all starting at 1.0, and axis picks
    // which entry is used.
    double axisScale(int axis) const;
    void setAxisScale(int axis, double factor);
    // The walk-through keeps its own m_wtSavedView, so saving here does not touch the camera the
    // walk-through returns to.
    void saveView();
    ViewState savedView() const { return m_savedView; }
    void zoomView(double halfHeight, bool animate, bool update);
    bool isPanningByGesture() const { return m_panningByGesture; }
    bool isZoomingByGesture() const { return m_zoomingByGesture; }
    // The cores of the pan and pinch gestures; event() only unpacks the gesture.
    void panBy(const QPointF &delta, bool finished);
    // changeFlags passes on the pinch's own QPinchGesture::ChangeFlags, so the core can tell which
    // parts of the pinch changed.
    void zoomBy(double scaleFactor, QPinchGesture::ChangeFlags changeFlags, bool finished);

    // Paint road
    QVector4D lightPosition() const;
    QMatrix4x4 rotationMatrix() const;
    // These three matrices are returned as references to members. Copy one to keep its value past
    // the next camera change.
    const QMatrix4x4 &projectionMatrix() const { return m_projectionMatrix; }
    const QMatrix4x4 &sceneMatrix() const { return m_sceneMatrix; }
    const QMatrix4x4 &eyeMatrix() const { return m_eyeMatrix; }
    void drawSphere(double x, double y, double z, double radius, const QColor &colour);
    // Both modelToScreen and modelToScreenXY write their result into out instead of returning it.
    void modelToScreen(double x, double y, double z, Point3D &out) const;
    void modelToScreenXY(double x, double y, double z, Point3D &out) const;
    // Both screenOffsetToModel and screenToModel take pixel offsets and write the model point into
    // out.
    void screenOffsetToModel(int dx, int dy, Point3D &out, bool absolute) const;
    void screenToModel(int dx, int dy, Point3D &out) const;

    // Scene text, the logo and the GL textures of models and markers.
    int generateFontDisplayLists(const QString &family, int height, bool bold, bool italic,
                                 int base = -1);
    // Hands out m_sceneText's map by reference, with no copy made.
    const QHash<int, int> &fontListBases() const { return m_sceneText.listBases(); }
    void drawText(double x, double y, double z, const char *text, int pointSize);
    void createTextureModels(AnalysisModel *model);
    void releaseModelTextures(AnalysisModel *model);
    void setLogoImage(const QImage &image);
    QSize logoSize() const { return m_logo.size(); }
    bool isLogoVisible() const { return m_logoVisible; }
    bool areMarkersVisible() const { return m_markersVisible; }
    const QList<Marker *> &viewMarkers() const { return m_markers; }

    // Information-box items; the context must be current while an image is made.
    void createInfoBoxImage(ModelInfoFile *settings, LayerInfoConfig *item);
    void placeInfoBoxItem(int side, LayerInfoConfig *item, ElementLayer *layer);
    // The items of the last frame, in drawing order.
    const QList<LayerInfoConfig *> &infoBoxItems() const { return m_infoBoxItems; }

    // Placement of information-box items draws from this generator.
    RandomGenerator &randomGenerator() { return m_random; }

    // Mouse modes and pointer input
    MouseMode mouseMode() const { return m_mouseMode; }
    bool isRotationEnabled() const { return m_rotationEnabled; }
    bool isViewSaved() const { return m_viewSaved; }
    QRectF region() const { return m_region; }
    bool isRegionReadOnly() const { return m_regionReadOnly; }
    int grabbedDividingPoint() const { return m_grabbedDividingPoint; }
    MouseModeMessageForm *messageForm() const { return m_messageForm; }
    QRubberBand *zoomBand() const { return m_zoomBand; }
    // Static and uses no view state. It reads only the two points and writes the rotation into
    // out, so it can be called without a view.
    static void trackballRotation(Quaternion &out, double x1, double y1, double x2, double y2);
    // Centre offsets in pixels, y upwards.
    LayerInfoConfig *infoBoxItemAt(int x, int y) const;
    bool isOnInfoBoxLink(const LayerInfoConfig *item, int x, int y) const;
    Marker *markerAt(int x, int y) const;
    // Widget pixels.
    int regionHandleAt(int x, int y) const;
    // Takes the drag's start and end points, both in widget pixels like regionHandleAt.
    void dragRegionHandle(int x0, int y0, int x1, int y1);

    // Section-line points, in model coordinates without the scene offset.
    const QList<QPointF> &dividingPoints() const { return m_dividingPoints; }
    const QList<Marker *> &dividingPointMarkers() const { return m_dividingPointMarkers; }
    const QList<QPointF> &dividingPointsBackup() const { return m_dividingPointsBackup; }
    bool isDividingPointsCoordVisible() const { return m_dividingPointsCoordVisible; }
    bool isSectionSweepView() const { return m_sectionSweepView; }
    Quaternion sweepSavedRotation() const { return m_sweepSavedRotation; }
    BoundingBox sweepSavedBox() const { return m_sweepSavedBox; }
    void enterSectionSweepView();

    // A new texture of the image in the current context; its name, 0 on failure.
    unsigned int bindTexture(const QImage &image);

    // Walk-through. The eye point, in model coordinates, is read from the translation.
    bool isWTView() const { return m_wtView; }
    QQuaternion wtRotation() const { return m_wtRotation; }
    QQuaternion wtHeading() const { return m_wtHeading; }
    double wtHeadingAngle() const { return m_wtHeadingAngle; }
    double wtOffsetZ() const { return m_wtOffsetZ; }
    bool isWTSteeringActive() const { return m_wtSteeringActive; }
    Point3D wtEyePoint() const;
    WTRoute *wtCurrentRoute() const { return m_wtCurrentRoute; }
    // The highest walk surface under the plan point, else the top of the scene box.
    double wtGroundHeight(double x, double y, bool *found) const;

public slots:
    // Paints the frame at once, so each animation step is a frame; a request while
    // repaints are deferred.
    void updateGL();
    void setUpdateEnabled(bool enable);
    void redraw();
    void currentModelChanged(AnalysisModel *model);

    void setCenter(double x, double y, double z);
    // showArea and autoScale(BoundingBox) take the box by value, so the caller's box is never
    // changed.
    void showArea(BoundingBox box);
    void moveTo(double x, double y, double z);
    void zoomGL();
    // zoomGL is overloaded, so a pointer-to-member connection needs qOverload to choose zoomGL()
    // or zoomGL(int).
    void zoomGL(int dy);
    void unzoomGL();
    void resetGL();
    void autoScale();
    void autoScale(BoundingBox box);
    void zoomRect(QRect rect);
    void unzoomRect(QRect rect);
    void orthoView();
    void perspectiveView();
    void setViewDirection(GLWidget::ViewDirection dir);
    void frontView();
    void backView();
    void leftView();
    void rightView();
    void topView();
    void bottomView();
    void rotate(double angle, double x, double y, double z);

    void showAxis(bool visible);
    void showScale(bool visible);
    void showLogo(bool visible);
    void showMarker();
    void hideMarker();
    void setInfoBox(int level);

    void setInterlockWindow(GLWidget *main);
    void setInterlockEnabled(bool enable);

    void setMouseMode(GLWidget::MouseMode mode);
    // Overloaded with and without midLabel, so a pointer-to-member connection must name the
    // signature it wants.
    void setMouseModeWithMessage(GLWidget::MouseMode mode, const QString &msg1, const QString &msg2,
                                 const QString &okLabel, const QString &cancelLabel,
                                 const QString &midLabel);
    void setMouseModeWithMessage(GLWidget::MouseMode mode, const QString &msg1, const QString &msg2,
                                 const QString &okLabel, const QString &cancelLabel);
    void exitMouseMode();
    void cancelMouseMode();
    void execMouseModeOption();
    void startSetPosition();
    void endSetPosition();
    // startAssignRegion and endAssignRegion are overloaded in the same way; the shorter form
    // leaves out readOnly or updated.
    void startAssignRegion(QRectF rect, bool readOnly);
    void startAssignRegion(QRectF rect);
    void endAssignRegion(bool updated);
    void endAssignRegion();
    void updateRegion(QRectF rect);

    // False when a model refused the line: every model is left uncut and the user warned.
    bool divideModel(bool updateScreen);
    bool divideModel();
    void clearDivideModel(bool updateScreen);
    void clearDivideModel();
    void clearDividingPoints();
    void showDividingPointsCoord(bool visible);
    void backupDividingPoints();
    void restoreDividingPoints();
    // False when nothing was cut; a failure is shown to the user.
    bool readDividingPointsFile(const QString &path);
    bool saveDividingPointsFile(const QString &path);

    // Enters walk-through, or leaves it while walking.
    void walkThrough();
    bool walkThroughExecuting() const { return m_wtActive; }
    void wtMove(double x, double y, double z);
    void wtUp();
    void wtDown();
    void wtRotate(double angle);
    void wtSteering();
    void setWTKeepZ(bool keep);
    bool isWTKeepZ() const { return m_wtKeepZ; }
    void shiftWTOffsetZ(double shift);
    int getWTEyeAngle() const { return m_wtEyeAngle; }
    void setWTEyeAngle(int angle);
    double getWTAccelFactor() const { return m_wtAccelFactor; }
    void setWTAccelFactor(double accel);
    // The new route's index, or -1 when no model is shown or the file gave no route;
    // error then gets the reason the file was refused, when there is one.
    int wtOpenAutoDriveFile(const QString &path, bool current, QString *error = nullptr);
    int wtOpenAutoDriveFile(const QString &path);
    void wtClearAutoDriveFiles();
    void wtSetCurrentAutoRoute(int index);
    void wtSetCurrentAutoRoute(const QString &path);
    void wtSetCurrentAutoRoute(WTRoute *route);
    void wtSetCurrentPoint(const WTRoutePoint *point);
    void wtStartAutoRoute(WTRoute::TravelMode mode);
    void wtStopAutoRoute();
    // Answers true exactly while m_wtRouteTimer is non-null, so starting and stopping a route must
    // keep that pointer in step.
    bool wtAutoRouteExecuting() const { return m_wtRouteTimer != nullptr; }
    int wtNumberOfRouteFiles() const { return int(m_wtRoutes.size()); }
    QString wtGetRouteName(int index) const;
    int wtGetCurrentRouteIndex() const;

signals:
    // Sends the view itself as src; interlock takes a source of the same type.
    void viewUpdated(GLWidget *src);
    void glResized(int w, int h);
    void mouseModeChanged();
    void mouseModeFinished(int mode);
    void mouseModeCanceled(int mode);
    void mouseModeOptionCalled(int mode);
    void setPosition(QPointF pos);
    void regionUpdated(QRectF rect);
    void regionAssigned(QRectF rect);
    // openLinkFile is overloaded on LayerInfoConfig and Marker, so a pointer-to-member connection
    // needs qOverload to pick one.
    void openLinkFile(LayerInfoConfig *info);
    void openLinkFile(Marker *m);
    // picked has a Point3D form and an int form; a receiver connected by pointer-to-member must
    // choose one of them through qOverload.
    void picked(Point3D p);
    void picked(int p);
    void pickback();

protected slots:
    void modelUpdated();
    void modelCleared(AnalysisModel *model);
    void modelReloaded(AnalysisModel *model);
    void recoverPanningByGesture();
    void recoverZoomingByGesture();
    void interlock(GLWidget *src);
    void wtAutoRoute();

protected:
    bool event(QEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

    void drawBackground();
    void drawAxis();
    void drawScale();
    void drawDividingPoints();
    void drawInfoBox();
    void drawMarkers();
    void drawLogo();
    void drawInfoBoxItems();
    void drawPickHighlight();

private:
    void paintNow();
    // Steps 1 to steps of a camera animation, each step a frame. After a frame slower than
    // the frame interval the steps left are taken unpainted and only the end is shown.
    void playAnimation(int steps, const std::function<void(int step)> &setStep);
    void setProjection();
    void setLight();
    void setCamera();
    void drawModels();
    void drawModel(AnalysisModel *model, bool alwaysTop);
    bool isPointCloudAlwaysTop(AnalysisModel *model) const;
    void drawFollowerMarker();
    void drawRegion();
    void fitBox(const BoundingBox &box, Point3D &centre, BoundingBox &turned) const;
    double fittingHalfHeight(const BoundingBox &turned) const;
    // With the default planes, near 1 and far 5, this gives (1 + 5) / 2 = 3.
    double middleDepth() const { return (m_nearPlane + m_farPlane) / 2.0; }
    double pixelSize() const;
    double pixelsPerUnit(double eyeZ) const;
    Point3D screenShift(double u, double v) const;
    // Brings the rectangle's centre to the view centre; answers its size as parts of the view.
    QSizeF centreOnRect(const QRect &rect);
    void turnTo(const Quaternion &normal, const QQuaternion &walkThrough);
    void bindModelTextures(AnalysisModel *model);
    void bindMarkerTexture(Marker *marker);
    void drawLeaderLine(const LayerInfoConfig &item);
    void drawMarkerLabel(Marker *marker, int shift);

    void switchToParallel();
    void saveViewForMode();
    void restoreSavedView();
    void leaveMouseMode();
    void closeMessageForm();
    // True when either gesture flag is set, so one check covers both the pan and the pinch.
    bool isGestureRunning() const { return m_panningByGesture || m_zoomingByGesture; }
    QPoint centreOffset(const QPoint &widgetPos) const;
    bool isOverLink(const QPoint &offset) const;
    void panByDrag(int ddx, int ddy);
    void rotateByDrag(const QPoint &from, const QPoint &to);
    void moveGrabbedPoint(int ddx, int ddy);
    void grabPointAt(const QPoint &offset);
    void pickAt(const QPoint &offset);
    void updateRegionCursor(int handle);
    void addDividingPoint(const QPoint &widgetPos);
    Marker *createDividingPointMarker(int number, const QPointF &point) const;
    QString dividingPointLabel(const QPointF &point) const;
    void setDividingPoint(int index, const QPointF &point);
    void deleteMarkerTexture(Marker *marker);
    void resetDividedModels();
    void drawDividingLine();
    void enterWalkThrough();
    void leaveWalkThrough();
    void setWTEyePoint(const Point3D &eye);
    bool isWalkSurface(ElementLayer *layer) const;

    MainWindow *m_mainWindow;
    bool m_updateEnabled = true;

    int m_projectionMode = 1;
    int m_renderingMode = 0;
    int m_rotateMode = 1;
    int m_wheelDirection = 1;
    Qt::MouseButton m_rotateButton = Qt::LeftButton;
    Qt::MouseButton m_moveButton = Qt::RightButton;
    Qt::KeyboardModifiers m_rotateModifier = Qt::NoModifier;
    Qt::KeyboardModifiers m_moveModifier = Qt::NoModifier;
    QColor m_backgroundColor = QColor::fromRgbF(0.8, 0.8, 0.8, 1.0);
    // Has no initializer, so it is a default QColor, which is invalid, until a colour is stored.
    QColor m_backgroundColor2;
    bool m_gradientEnabled = false;
    int m_lightDirection = 8;
    int m_lightElevation = 45;
    QVector4D m_lightSpecular{1.0f, 1.0f, 1.0f, 1.0f};
    QVector4D m_lightDiffuse{0.7f, 0.7f, 0.7f, 1.0f};
    QVector4D m_lightAmbient{1.0f, 1.0f, 1.0f, 1.0f};
    int m_shadowMode = 0;
    // Only two entries, so any index used on this array must be 0 or 1.
    int m_shadowDarkness[2] = {10, 30};
    bool m_axisVisibility = true;
    bool m_scaleVisibility = true;
    QColor m_horizontalScaleColor = Qt::black;
    QColor m_horizontalScaleLabelColor = Qt::black;
    QColor m_verticalScaleColor = Qt::black;
    QColor m_verticalScaleLabelColor = Qt::black;
    QColor m_xAxisColor = Qt::blue;
    QColor m_yAxisColor = Qt::green;
    QColor m_zAxisColor = Qt::red;
    QColor m_xAxisLabelColor = Qt::black;
    QColor m_yAxisLabelColor = Qt::black;
    QColor m_zAxisLabelColor = Qt::black;
    int m_infoBox = 0;
    double m_cameraFocalLength = -1.0;

    QList<AnalysisModel *> m_models;
    QList<AnalysisModel *> m_displayOrder;
    // Starts null.
    AnalysisModel *m_currentModel = nullptr;
    BoundingBox m_sceneBox;
    double m_sceneSize = 0.0;
    QPointF m_sceneOffset;
    double m_nearPlane = 1.0;
    double m_farPlane = 5.0;

    bool m_isFollower = false;
    GLWidget *m_masterView = nullptr;
    bool m_interlockEnabled = false;

    Point3D m_translation;
    double m_viewHalfHeight = 1.0;
    Quaternion m_rotation;
    // One factor per axis, indexed 0 to 2, all 1.0 at the start.
    double m_axisScale[3] = {1.0, 1.0, 1.0};
    ViewState m_savedView;
    bool m_panningByGesture = false;
    bool m_zoomingByGesture = false;

    int m_paintCount = 0;
    bool m_painting = false;
    // An int rather than a bool, so it can count more than one deferral at a time.
    int m_deferredRepaints = 0;
    FrameClock m_frameClock;
    qint64 m_lastFrameTime = 0;
    QMatrix4x4 m_projectionMatrix;
    QMatrix4x4 m_sceneMatrix;
    QMatrix4x4 m_eyeMatrix;
    bool m_mipmapEnabled = true;
    QFont m_textFont;
    SceneText m_sceneText;

    // Read by the paint road and the camera; driven by the mouse modes,
    // the section sweep, the overlays and the walk-through.
    MouseMode m_mouseMode = NormalMode;
    QRectF m_region;
    bool m_sectionSweepView = false;
    Quaternion m_sweepSavedRotation;
    BoundingBox m_sweepSavedBox;
    // Markers start hidden and the logo starts shown.
    bool m_markersVisible = false;
    bool m_logoVisible = true;
    LogoOverlay m_logo;
    QList<Marker *> m_markers;
    QList<LayerInfoConfig *> m_infoBoxItems;
    bool m_wtView = false;
    // A separate flag from m_wtView; walkThroughExecuting reads this one and isWTView reads the
    // other.
    bool m_wtActive = false;
    // The camera walk-through returns to; apart from the one a mouse mode keeps,
    // so that neither overwrites the other.
    ViewState m_wtSavedView;
    QQuaternion m_wtRotation;
    QQuaternion m_wtHeading;
    int m_wtEyeAngle = 0;
    double m_wtHeadingAngle = 0.0;
    bool m_wtKeepZ = true;
    double m_wtOffsetZ = 1.3;
    double m_wtAccelFactor = 3.0;
    bool m_wtSteeringActive = false;
    QTimer *m_wtSteeringTimer = nullptr;
    QPointF m_wtPressPoint;
    QPointF m_wtPointerPoint;
    // Owns each loaded route, and the unique_ptrs free them when the vector is cleared or the view
    // is destroyed.
    std::vector<std::unique_ptr<WTRoute>> m_wtRoutes;
    // A non-owning pointer into m_wtRoutes, or null. It must be reset before its route is erased,
    // or it is left pointing at freed memory.
    WTRoute *m_wtCurrentRoute = nullptr;
    QTimer *m_wtRouteTimer = nullptr;

    // Held by value, so draws made through randomGenerator all advance one sequence, and the order
    // of the draws decides each result.
    RandomGenerator m_random;

    // A QPointer, so it reads null once the form is destroyed.
    QPointer<MouseModeMessageForm> m_messageForm;
    bool m_rotationEnabled = true;
    bool m_viewSaved = false;
    QPoint m_pressPos;
    QPoint m_lastPos;
    QRubberBand *m_zoomBand = nullptr;
    QPoint m_bandOrigin;
    LayerInfoConfig *m_draggedInfoItem = nullptr;
    LayerInfoConfig *m_linkPressedInfoItem = nullptr;
    // QPointer requires Marker to derive from QObject; unlike the raw item pointers above, it
    // turns null if the marker is deleted while the press is held.
    QPointer<Marker> m_linkPressedMarker;
    int m_regionHandle = 0;
    bool m_regionReadOnly = false;
    // Starts at -1, which no index into m_dividingPoints can equal.
    int m_grabbedDividingPoint = -1;
    int m_pickCount = 0;
    // Starts at -1, which is outside any valid index.
    int m_pickedIndex = -1;

    QList<QPointF> m_dividingPoints;
    QList<Marker *> m_dividingPointMarkers;
    QList<QPointF> m_dividingPointsBackup;
    bool m_dividingPointsCoordVisible = false;
};

#endif // GLWIDGET_H
