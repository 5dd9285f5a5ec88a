/*
 * Draws analysis models in an OpenGL view and turns mouse, wheel, gesture and key input into
 * camera moves, plan-view editing modes and walk-through motion. The camera is a translation, a
 * rotation about a point at the middle of the depth range, and a view half-height. setProjection
 * and setCamera build the matrices from these on every frame, and modelToScreen and
 * screenOffsetToModel repeat the same maths for hit tests and overlays. updateGL paints at once,
 * or only schedules a paint inside a DeferredRepaints scope. A follower view copies its master's
 * camera through viewUpdated.
 */
#include "glwidget.h"

#include "analysismodel.h"
#include "axisoverlay.h"
#include "elementlayer.h"
#include "infoboxplacer.h"
#include "infoboxrenderer.h"
#include "layergrouprecord.h"
#include "layerinfoconfig.h"
#include "litmaterial.h"
#include "mainwindow.h"
#include "marker.h"
#include "messageboxes.h"
#include "modelinfofile.h"
#include "mousemodemessageform.h"
#include "savefile.h"
#include "scaleoverlay.h"
#include "screenoverlay.h"
#include "sectionpointfile.h"
#include "swexception.h"
#include "texturerecord.h"
#include "waitcursor.h"

#include <QApplication>
#include <QGestureEvent>
#include <QOpenGLContext>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPanGesture>
#include <QRubberBand>
#include <QScopedValueRollback>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWheelEvent>
#include <QtGui/qopengl.h>

#include <chrono>
#include <cmath>
#include <utility>

namespace {

constexpr double Pi = 3.141592653589793;
// Limits enforced by clampTranslation and clampHalfHeight.
constexpr double MaxTranslation = 10000000.0;
constexpr double MinHalfHeight = 0.0000001;
constexpr double MaxHalfHeight = 1000000000.0;
// Keeps the near plane above zero and apart from the far plane for a scene of one point.
constexpr double MinSceneSize = 0.000001;
// Animated moves and zooms show at most 4 frames; rotations show at most 8.
constexpr int MaxAnimationSteps = 4;
// The eye matrix sets the scene this far beyond the middle depth of the frustum.
constexpr double EyeDistance = 1.0;
constexpr int MaxRotationSteps = 8;
// After a gesture ends, its flag is cleared this many milliseconds later by a single-shot timer.
constexpr int GestureRecoveryMs = 200;
constexpr double DegreesToRadians = 0.017453292519943295;
// Ticks, in milliseconds, of walk-through steering and of automatic route travel.
constexpr int WTSteeringMs = 20;
constexpr int WTRouteMs = 50;
// Height change for each up or down step while walking.
constexpr double WTStep = 0.1;
// Degrees of heading turned per steering tick when the pointer is a full view width away from
// where it was pressed.
constexpr double WTTurnPerWidth = 5.0;

// The default frame clock: a monotonic millisecond count, unaffected by changes to the wall clock.
qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double clampTranslation(double value)
{
    return qBound(-MaxTranslation, value, MaxTranslation);
}

double clampHalfHeight(double value)
{
    return qBound(MinHalfHeight, value, MaxHalfHeight);
}

// Step counts are bounded as doubles: converting a huge ratio to int first is undefined.
int stepCount(double ratio, int maxSteps)
{
    // floor, then clamp to the range 1 to maxSteps. Example: a ratio of 2.7 gives 2 steps, 0.3
    // gives 1, and 1e30 gives maxSteps.
    return int(qBound(1.0, std::floor(ratio), double(maxSteps)));
}

Qt::KeyboardModifiers modifierFromCode(int code)
{
    // Codes 1 to 3 are Shift, Ctrl and Alt; 0 and any other code mean no modifier.
    switch (code) {
    case 1:
        return Qt::ShiftModifier;
    case 2:
        return Qt::ControlModifier;
    case 3:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

// A light component as a colour; QColor holds only 0..1.
QColor lightColor(const QVector4D &rgba)
{
    // Alpha is left at its default of 1, so only the three colour channels carry over.
    return QColor::fromRgbF(qBound(0.0f, rgba.x(), 1.0f), qBound(0.0f, rgba.y(), 1.0f),
                            qBound(0.0f, rgba.z(), 1.0f));
}

Quaternion toQuaternion(const QQuaternion &q)
{
    // Converts a Qt quaternion into the program's own type, with the scalar first as that type's
    // constructor takes it.
    return Quaternion(q.scalar(), q.x(), q.y(), q.z());
}

Quaternion axisAngle(double angle, double x, double y, double z)
{
    Quaternion q;
    q.fromAxisAndAngle(angle, x, y, z);
    return q;
}

void multMatrix(const QMatrix4x4 &matrix)
{
    // The matrix is copied into doubles for glMultMatrixd. QMatrix4x4 stores its data
    // column-major, the order OpenGL expects.
    GLdouble m[16];
    const float *f = matrix.constData();
    for (int i = 0; i < 16; ++i)
        m[i] = f[i];
    glMultMatrixd(m);
}

void setColor(const QColor &colour, float alpha)
{
    // The colour's own alpha is ignored; the caller passes alpha separately.
    glColor4f(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), alpha);
}

// The switches of the textured pixel overlays, restored as they were found.
// Boxes stay filled in the wireframe rendering mode.
class PixelOverlayState
{
public:
    // Every switch is read before any is changed, so the destructor can restore what the caller
    // had.
    PixelOverlayState(int width, int height)
        : m_lighting(glIsEnabled(GL_LIGHTING)),
          m_depthTest(glIsEnabled(GL_DEPTH_TEST)),
          m_blending(glIsEnabled(GL_BLEND))
    {
        // GL_POLYGON_MODE returns two values, front then back.
        glGetIntegerv(GL_POLYGON_MODE, m_polygonMode);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        ScreenOverlay::setPixelProjection(width, height);
    }
    ~PixelOverlayState()
    {
        // Lighting and depth test are only switched back on, since the constructor turned them
        // off. Blending is only switched back off, since the constructor turned it on.
        glPolygonMode(GL_FRONT, GLenum(m_polygonMode[0]));
        glPolygonMode(GL_BACK, GLenum(m_polygonMode[1]));
        if (m_lighting)
            glEnable(GL_LIGHTING);
        if (m_depthTest)
            glEnable(GL_DEPTH_TEST);
        if (!m_blending)
            glDisable(GL_BLEND);
    }
    PixelOverlayState(const PixelOverlayState &) = delete;
    PixelOverlayState &operator=(const PixelOverlayState &) = delete;

private:
    GLboolean m_lighting;
    GLboolean m_depthTest;
    GLboolean m_blending;
    GLint m_polygonMode[2] = {GL_FILL, GL_FILL};
};

} // namespace

GLWidget::GLWidget(MainWindow *parent, GLWidget *follower)
    : QOpenGLWidget(parent), m_mainWindow(parent), m_frameClock(steadyMilliseconds)
{
    // A compatibility profile is requested because drawing uses fixed-function calls such as
    // glBegin, glLight and the matrix stacks. The depth buffer is raised to at least 24 bits.
    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setProfile(QSurfaceFormat::CompatibilityProfile);
    if (surfaceFormat.depthBufferSize() < 24)
        surfaceFormat.setDepthBufferSize(24);
    setFormat(surfaceFormat);

    // Mouse tracking delivers moves with no button held, which the link cursor, the region-handle
    // cursors and the line that follows the pointer need.
    setMouseTracking(true);
    // A click in the view takes the keys from a text field, so the window's shortcuts work.
    setFocusPolicy(Qt::StrongFocus);
    grabGesture(Qt::PanGesture);
    grabGesture(Qt::PinchGesture);
    setMinimumSize(300, 200);
    setLogoImage(QImage(QStringLiteral(":/Resources/zyr_logo3.png")));
    // Seeded once per run; m_random is passed to the info-box placer.
    m_random.seedFromTimeOfDay();
    m_wtSteeringTimer = new QTimer(this);
    // The steering timer is created here but only started by a press while walking.
    connect(m_wtSteeringTimer, &QTimer::timeout, this, &GLWidget::wtSteering);

    // The new view becomes the master of the given follower.
    if (follower)
        follower->setInterlockWindow(this);
}

GLWidget::~GLWidget()
{
    // Deletes the section-line markers this view owns.
    clearDividingPoints();
}

GLWidget::DeferredRepaints::DeferredRepaints(GLWidget *view) : m_view(view)
{
    // Counts nested guards. While the count is above zero, updateGL only schedules a paint. A null
    // view makes the guard do nothing.
    if (m_view)
        ++m_view->m_deferredRepaints;
}

GLWidget::DeferredRepaints::~DeferredRepaints()
{
    if (m_view)
        --m_view->m_deferredRepaints;
}

void GLWidget::setFrameClock(FrameClock clock)
{
    // An empty function falls back to the steady clock, so m_frameClock is never empty when
    // paintGL calls it.
    m_frameClock = clock ? std::move(clock) : FrameClock(steadyMilliseconds);
}

// ---------------------------------------------------------------------------
// Model list

void GLWidget::addModel(AnalysisModel *model)
{
    {
        // The wait cursor covers only the loading block and is gone before the first fit and the
        // repaint.
        WaitCursor wait;
        qDebug("GLWidget::addModel start");
        // Read before the model joins m_models, so for the first model loadViewSettings still sees
        // an empty list and takes the projection and rendering modes from its file.
        if (model->modelInfoFile())
            loadViewSettings(model->modelInfoFile());
        // Runs before the model is added, so initializeGL does not bind its textures a second time
        // when the context is created during this call.
        createTextureModels(model);
        {
            // Blocked so that giving the model the view's modes sends none of the model's change
            // signals.
            const QSignalBlocker blocker(model);
            model->setRenderingMode(m_renderingMode);
            model->setShadowMode(m_shadowMode, shadowDarkness(m_shadowMode));
        }
        connect(model, &AnalysisItem::itemChanged, this, &GLWidget::modelUpdated);
        connect(model, &AnalysisModel::cleared, this, &GLWidget::modelCleared);
        connect(model, &AnalysisModel::reloaded, this, &GLWidget::modelReloaded);
        qDebug("Drawable Item Added : %s", qPrintable(model->fileName()));
        // m_models keeps the loading order; m_displayOrder is the drawing order, which starts out
        // the same.
        m_models.append(model);
        m_displayOrder.append(model);
        // Recomputes the planes; with more than one model it also shifts the camera to keep the
        // scene at mid-depth.
        updateBoundingBox();
        qDebug("GLWidget::addModel end");
    }
    // A model opened while walking leaves the eye where it is.
    if (m_models.size() == 1 && !m_wtView)
        topView();
    // One repaint after the model is fully in the lists and, for the first model, the top view has
    // been fitted.
    updateGL();
}

void GLWidget::removeModel(AnalysisModel *model, bool update)
{
    // Removed from the display order first, even for a model that is not in m_models.
    m_displayOrder.removeOne(model);
    const int index = m_models.indexOf(model);
    if (index < 0)
        return;
    m_models.removeAt(index);
    // Cuts every connection from the model to this view.
    disconnect(model, nullptr, this, nullptr);
    // Textures are deleted while the model still exists, since the release reads the model's
    // records.
    releaseModelTextures(model);
    // The caller deletes the model next; keep no pointer to it.
    if (m_currentModel == model)
        m_currentModel = nullptr;
    // removeAllModels passes false and repaints once at the end.
    if (update)
        updateGL();
}

void GLWidget::removeAllModels()
{
    // Iterates over a copy, because removeModel edits m_models.
    const QList<AnalysisModel *> models = m_models;
    for (AnalysisModel *model : models)
        removeModel(model, false);
    m_models.clear();
    updateBoundingBox();
    updateGL();
}

void GLWidget::setDisplayOrder(const QList<AnalysisModel *> &order)
{
    m_displayOrder = order;
    updateGL();
}

void GLWidget::loadViewSettings(ModelInfoFile *file)
{
    // Projection and rendering are taken only from the first model's file; later models keep the
    // view's modes. A follower never takes the projection, which stays parallel.
    if (m_models.isEmpty()) {
        if (!m_isFollower) {
            // -99 marks a missing key, which keeps the current value.
            const int projection = file->value(QStringLiteral("ProjectionMode"), -99).toInt();
            if (projection != -99)
                m_projectionMode = projection;
        }
        const int rendering = file->value(QStringLiteral("RenderingMode"), -99).toInt();
        if (rendering != -99)
            m_renderingMode = rendering;
    }

    // Light direction and elevation are always overwritten, falling back to 8, the top, and 45
    // degrees.
    m_lightDirection = file->value(QStringLiteral("LightDirection"), 8).toInt();
    m_lightElevation = file->value(QStringLiteral("LightElevation"), 45).toInt();

    // The current specular colour is the fallback. Diffuse is always 70 % of specular, as in
    // setLightSpecular.
    const QColor specular = file->colorValue(QStringLiteral("LightSpecular"), lightColor(m_lightSpecular));
    m_lightSpecular = QVector4D(float(specular.redF()), float(specular.greenF()), float(specular.blueF()), 1.0f);
    m_lightDiffuse = QVector4D(0.7f * m_lightSpecular.x(), 0.7f * m_lightSpecular.y(),
                               0.7f * m_lightSpecular.z(), 1.0f);
    const QColor ambient = file->colorValue(QStringLiteral("LightAmbient"), lightColor(m_lightAmbient));
    m_lightAmbient = QVector4D(float(ambient.redF()), float(ambient.greenF()), float(ambient.blueF()), 1.0f);

    // For rotation only a value of 2 selects the right button, and any other value the left. For
    // moving it is the reverse: only 1 gives the left button.
    m_rotateButton = file->value(QStringLiteral("RotateButton"), 1).toInt() == 2 ? Qt::RightButton
                                                                                : Qt::LeftButton;
    m_rotateModifier = modifierFromCode(file->value(QStringLiteral("RotateModifier"), 0).toInt());
    const int rotateMode = file->value(QStringLiteral("RotateMode"), 1).toInt();
    // Rotate modes other than 0 and 1 are ignored.
    if (rotateMode == 0 || rotateMode == 1)
        m_rotateMode = rotateMode;
    m_moveButton = file->value(QStringLiteral("MoveButton"), 2).toInt() == 1 ? Qt::LeftButton
                                                                            : Qt::RightButton;
    m_moveModifier = modifierFromCode(file->value(QStringLiteral("MoveModifier"), 0).toInt());
    // Any stored value is taken as it is; the wheel zoom multiplies its exponent by it.
    m_wheelDirection = file->value(QStringLiteral("WheelDirection"), 1).toInt();

    // A missing focal length reads -1, which updateBoundingBox treats as unset.
    m_cameraFocalLength = file->value(QStringLiteral("CameraFocalLength"), -1.0).toDouble();

    m_backgroundColor = file->colorValue(QStringLiteral("BackgroundColor"), m_backgroundColor);
    // A missing second background colour is invalid and turns the gradient off.
    m_backgroundColor2 = file->colorValue(QStringLiteral("BackgroundColor2"), QColor());
    m_gradientEnabled = m_backgroundColor2.isValid();

    const std::pair<const char *, QColor *> colours[] = {
        {"HorizontalScaleColor", &m_horizontalScaleColor},
        {"HorizontalScaleLabelColor", &m_horizontalScaleLabelColor},
        {"VerticalScaleColor", &m_verticalScaleColor},
        {"VerticalScaleLabelColor", &m_verticalScaleLabelColor},
        {"XAxisColor", &m_xAxisColor},
        {"XAxisLabelColor", &m_xAxisLabelColor},
        {"YAxisColor", &m_yAxisColor},
        {"YAxisLabelColor", &m_yAxisLabelColor},
        {"ZAxisColor", &m_zAxisColor},
        {"ZAxisLabelColor", &m_zAxisLabelColor},
    };
    // Each colour keeps its current value when its key is missing.
    for (const auto &colour : colours)
        *colour.second = file->colorValue(QLatin1String(colour.first), *colour.second);

    // These keys can only switch the axis and the scale on; a 0 in the file leaves them as they
    // were.
    if (!m_isFollower) {
        if (file->value(QStringLiteral("AxisVisibility"), 1).toInt() == 1)
            m_axisVisibility = true;
        if (file->value(QStringLiteral("ScaleVisibility"), 1).toInt() == 1)
            m_scaleVisibility = true;
    }

    const char *infoBoxKeys[] = {"Brimtal1Visibility", "Brimtal2Visibility", "Brimtal3Visibility",
                                 "GeoInfoVisibility"};
    // Levels 1 to 4 map to the four keys in order. When several are 1, the highest level wins;
    // when none is, m_infoBox is left unchanged.
    for (int level = 1; level <= 4; ++level) {
        if (file->value(QLatin1String(infoBoxKeys[level - 1]), 0).toInt() == 1)
            m_infoBox = level;
    }
}

void GLWidget::updateBoundingBox()
{
    // Rebuilt from scratch on every call, from visible models only, each stretched by the axis
    // scale.
    m_sceneBox = BoundingBox();
    m_sceneOffset = QPointF();
    if (m_models.isEmpty())
        return;

    for (AnalysisModel *model : qAsConst(m_models)) {
        if (!model->isVisible())
            continue;
        BoundingBox box = model->boundingBox();
        box.scale(m_axisScale[0], m_axisScale[1], m_axisScale[2]);
        m_sceneBox = m_sceneBox.united(box);
    }

    // The middle depth depends on the planes computed below; its old value lets the camera be
    // shifted by the change.
    const double oldMiddle = middleDepth();
    // Without a visible extent the planes stay as they are, so near never drops to zero or below.
    if (m_sceneBox.isValid()) {
        // The size is the sum of the three extents. Example: a 10 by 20 by 5 box gives 35, so with
        // no focal length the near plane is 3.5 and the far plane 143.5.
        m_sceneSize = qMax(MinSceneSize, (m_sceneBox.xmax - m_sceneBox.xmin)
                                             + (m_sceneBox.ymax - m_sceneBox.ymin)
                                             + (m_sceneBox.zmax - m_sceneBox.zmin));
        // A focal length counts only when it is positive and finite; it then becomes the near
        // plane.
        const bool focalLengthSet = m_cameraFocalLength > 0.0 && std::isfinite(m_cameraFocalLength);
        m_nearPlane = focalLengthSet ? m_cameraFocalLength : 0.1 * m_sceneSize;
        m_farPlane = 4.0 * m_sceneSize + m_nearPlane;
        // Catches a near plane so large that adding 4 times the size changes nothing in floating
        // point, and a NaN.
        if (!(m_farPlane > m_nearPlane))
            m_farPlane = 2.0 * m_nearPlane;
    }

    if (m_models.size() > 1) {
        // Example: if the middle depth goes from 20 to 30, the shift is 10 and the z translation
        // drops by 10, so the scene stays at the middle of the new depth range.
        const double shift = middleDepth() - oldMiddle;
        // The walking eye stays where it is; the camera it returns to keeps the scene's distance.
        if (m_wtView)
            m_wtSavedView.translation.z = clampTranslation(m_wtSavedView.translation.z - shift);
        else
            moveView(m_translation.x, m_translation.y, m_translation.z - shift, true, true);
    }

    // The first model's offset is the origin of displayed coordinates, used by the section-point
    // labels and files.
    const AnalysisModel *first = m_models.first();
    m_sceneOffset = QPointF(first->modelOffset().x(), first->modelOffset().y());
}

void GLWidget::moveView(double x, double y, double z, bool animate, bool update)
{
    // The target is clamped first, so the animation ends on the clamped point.
    const Point3D target(clampTranslation(x), clampTranslation(y), clampTranslation(z));
    if (animate) {
        const Point3D d(target.x - m_translation.x, target.y - m_translation.y, target.z - m_translation.z);
        const double distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // The distance is counted in fifths of the half-height. Example: half-height 10 and
        // distance 6 give a ratio of 3, so 3 steps; any move under 2 units there is 1 step.
        const int steps = stepCount(distance / (m_viewHalfHeight / 5.0), MaxAnimationSteps);
        const Point3D start = m_translation;
        // The lambda captures locals by reference, which holds because playAnimation runs it
        // before returning.
        playAnimation(steps, [&](int i) {
            // The last step assigns the target exactly, so the steps' rounding is not left in the
            // translation.
            if (i == steps) {
                m_translation = target;
            } else {
                m_translation.set(start.x + d.x * i / steps, start.y + d.y * i / steps,
                                  start.z + d.z * i / steps);
            }
        });
    } else {
        m_translation = target;
        if (update)
            updateGL();
    }
    // Emitted in both branches, so a follower copies the camera even when no repaint was asked
    // for.
    emit viewUpdated(this);
}

unsigned int GLWidget::bindTexture(const QImage &image)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    // Images larger than the GL limit are scaled down keeping their aspect ratio; a limit of 0,
    // from a failed query, skips the check.
    if (maxSize > 0 && (rgba.width() > maxSize || rgba.height() > maxSize))
        rgba = rgba.scaled(maxSize, maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Texture rows run bottom-up.
    rgba = rgba.mirrored();

    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The mipmap setting picks the minifying filter, and with it the legacy automatic mipmap
    // generation of the compatibility profile.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_mipmapEnabled ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (m_mipmapEnabled)
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    // RGBA8888 rows are always a multiple of 4 bytes, so an alignment of 4 fits any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.constBits());
    glBindTexture(GL_TEXTURE_2D, 0);
    // The caller owns the id and must delete it while this context is current.
    return id;
}

void GLWidget::createTextureModels(AnalysisModel *model)
{
    // Markers are collected even without a context; a marker already in the list is not added
    // again.
    for (int i = 0; i < model->markerCount(); ++i) {
        if (!m_markers.contains(model->marker(i)))
            m_markers.append(model->marker(i));
    }
    // Without a context yet, initializeGL binds them.
    if (!context())
        return;
    makeCurrent();
    bindModelTextures(model);
    doneCurrent();
}

// The information-box items of every layer and layer group, the texture
// images and the marker labels that have no texture yet; the context is current.
void GLWidget::bindModelTextures(AnalysisModel *model)
{
    ModelInfoFile *settings = model->modelInfoFile();
    // Item textures are made only if this context is current, which createInfoBoxImage checks.
    for (int property : model->elementLayers()) {
        for (LayerInfoConfig *item : model->elementLayer(property)->textureModels(0))
            createInfoBoxImage(settings, item);
    }
    if (settings) {
        for (int i = 0; i < settings->layerGroupCount(); ++i) {
            for (LayerInfoConfig *item : settings->textureModels(settings->layerGroupAt(i)->name))
                createInfoBoxImage(settings, item);
        }
    }
    for (TextureRecord *texture : model->textures()) {
        // Already bound or empty images are skipped, so a reload binds only the new ones.
        if (texture->textureName() != 0 || texture->image().isNull())
            continue;
        texture->setTextureName(bindTexture(texture->image()));
        qDebug("TextureModel ID : %u", texture->textureName());
    }
    for (int i = 0; i < model->markerCount(); ++i) {
        // Only markers without a texture are bound here; changed labels are bound again when
        // drawn.
        if (model->marker(i)->textureId() == 0)
            bindMarkerTexture(model->marker(i));
    }
}

// A changed label replaces its old texture. Label images keep their rows bottom-up.
void GLWidget::bindMarkerTexture(Marker *marker)
{
    GLuint old = marker->textureId();
    if (old != 0)
        glDeleteTextures(1, &old);
    // The previous id is deleted first, so a label bound again does not leave its old texture
    // behind.
    marker->setTextureId(ScreenOverlay::bindTexture(marker->image(), true));
}

void GLWidget::createInfoBoxImage(ModelInfoFile *settings, LayerInfoConfig *item)
{
    // Skips items that already have a texture, and does nothing unless this view's context exists
    // and is current, so the texture cannot land in another context.
    if (item->texture != 0 || !context() || QOpenGLContext::currentContext() != context())
        return;
    const QImage image = InfoBoxRenderer::render(InfoBoxRenderer::layout(settings), item);
    // An item with nothing to show gets no texture and is left out of the box.
    item->texture = ScreenOverlay::bindTexture(image);
}

void GLWidget::releaseModelTextures(AnalysisModel *model)
{
    // Without a context no GL object was ever made, so the ids are only reset to 0.
    const bool current = context() != nullptr;
    if (current)
        makeCurrent();
    // Takes the id by reference so that the stored id is zeroed.
    const auto release = [current](unsigned int &id) {
        if (id != 0 && current)
            glDeleteTextures(1, &id);
        id = 0;
    };

    if (ModelInfoFile *file = model->modelInfoFile()) {
        for (int i = 0; i < file->textureModelCount(); ++i)
            release(file->textureModelAt(i)->texture);
    }
    // Each layer frees its own textures.
    for (int number : model->elementLayers())
        model->elementLayer(number)->releaseTextures();
    // The view bound the model's images, so the view frees them as well.
    for (TextureRecord *texture : model->textures()) {
        unsigned int id = texture->textureName();
        release(id);
        texture->setTextureName(0);
    }
    // erase returns the next element, so this model's markers leave m_markers while those of other
    // models stay.
    for (auto it = m_markers.begin(); it != m_markers.end();) {
        Marker *marker = *it;
        if (marker->model() != model) {
            ++it;
            continue;
        }
        unsigned int id = marker->textureId();
        release(id);
        marker->setTextureId(0);
        it = m_markers.erase(it);
    }
    if (current)
        doneCurrent();
}

// ---------------------------------------------------------------------------
// Slots of the model list

void GLWidget::setUpdateEnabled(bool enable)
{
    m_updateEnabled = enable;
}

void GLWidget::redraw()
{
    // Display lists need the context; without one only the repaint is asked for.
    if (context()) {
        makeCurrent();
        for (AnalysisModel *model : qAsConst(m_models))
            model->createDisplayList(this);
        doneCurrent();
    }
    updateGL();
}

void GLWidget::currentModelChanged(AnalysisModel *model)
{
    m_currentModel = model;
    updateGL();
}

void GLWidget::modelUpdated()
{
    updateGL();
}

void GLWidget::modelCleared(AnalysisModel *model)
{
    // The model keeps its place in the lists; only its GL textures go, and modelReloaded binds
    // them again.
    releaseModelTextures(model);
}

void GLWidget::modelReloaded(AnalysisModel *model)
{
    createTextureModels(model);
}

// ---------------------------------------------------------------------------
// View settings

void GLWidget::setViewMode(int mode)
{
    if (mode == m_projectionMode)
        return;
    // Only 0, parallel, and 1, perspective, exist.
    if (mode != 0 && mode != 1) {
        qDebug("Illegal parameter : GLWidget::setViewMode");
        return;
    }
    m_projectionMode = mode;
    updateGL();
}

void GLWidget::setRenderingMode(int mode)
{
    if (mode == m_renderingMode)
        return;
    m_renderingMode = mode;
    // Rendering codes: 0 smooth, 1 flat, 2 wireframe, 3 layer outlines; paintGL and drawModel read
    // them.
    for (AnalysisModel *model : qAsConst(m_models))
        model->setRenderingMode(mode);
    updateGL();
}

int GLWidget::shadowDarkness(int mode) const
{
    // Modes 1 and 2 each keep a darkness, in slots 0 and 1; mode 0 and any other mode report 0.
    return (mode == 1 || mode == 2) ? m_shadowDarkness[mode - 1] : 0;
}

void GLWidget::setShadowMode(int mode, int darkness)
{
    // Compared with the darkness stored for that mode, so for mode 0 a darkness of 0 counts as no
    // change.
    if (mode == m_shadowMode && darkness == shadowDarkness(mode))
        return;
    m_shadowMode = mode;
    // A mode other than 1 or 2 is still stored and passed to the models; only its darkness is not
    // kept.
    if (mode == 1 || mode == 2)
        m_shadowDarkness[mode - 1] = darkness;
    {
        WaitCursor wait;
        for (AnalysisModel *model : qAsConst(m_models)) {
            // The model's signals are blocked, so no change notification goes out per model; one
            // repaint follows the loop.
            const QSignalBlocker blocker(model);
            model->setShadowMode(mode, darkness);
        }
    }
    updateGL();
}

void GLWidget::setLightDirection(int code)
{
    if (code == m_lightDirection)
        return;
    m_lightDirection = code;
    updateGL();
}

void GLWidget::setLightElevation(int degrees)
{
    if (degrees == m_lightElevation)
        return;
    m_lightElevation = degrees;
    updateGL();
}

void GLWidget::setLightPosition(int code, int degrees)
{
    if (code == m_lightDirection && degrees == m_lightElevation)
        return;
    m_lightDirection = code;
    m_lightElevation = degrees;
    updateGL();
}

void GLWidget::setLightSpecular(float r, float g, float b)
{
    m_lightSpecular = QVector4D(r, g, b, m_lightSpecular.w());
    // Diffuse follows specular at 70 %; both fourth components keep their values.
    m_lightDiffuse = QVector4D(0.7f * r, 0.7f * g, 0.7f * b, m_lightDiffuse.w());
    updateGL();
}

void GLWidget::setLightAmbient(float r, float g, float b, float a)
{
    m_lightAmbient = QVector4D(r, g, b, a);
    updateGL();
}

void GLWidget::setBackgroundColor2(const QColor &colour)
{
    m_backgroundColor2 = colour;
    // Does not repaint on its own.
    m_gradientEnabled = colour.isValid();
}

// ---------------------------------------------------------------------------
// Overlay switches

void GLWidget::showAxis(bool visible)
{
    m_axisVisibility = visible;
    updateGL();
}

void GLWidget::showScale(bool visible)
{
    m_scaleVisibility = visible;
    updateGL();
}

void GLWidget::showLogo(bool visible)
{
    m_logoVisible = visible;
    updateGL();
}

void GLWidget::showMarker()
{
    m_markersVisible = true;
    updateGL();
}

void GLWidget::hideMarker()
{
    m_markersVisible = false;
    updateGL();
}

void GLWidget::setInfoBox(int level)
{
    // Level 0 hides the box; levels 1 to 4 choose which items show.
    if (level < 0 || level > 4) {
        qDebug("Illegal parameter : GLWidget::setInfoBox");
        return;
    }
    m_infoBox = level;
    updateGL();
}

void GLWidget::setLogoImage(const QImage &image)
{
    m_logo.setImage(image);
}

// ---------------------------------------------------------------------------
// Follower coupling

void GLWidget::setInterlockWindow(GLWidget *main)
{
    m_masterView = main;
    m_isFollower = true;
    // A follower is forced to parallel projection and coupled at once; loadViewSettings never
    // changes a follower's projection afterwards.
    m_projectionMode = 0;
    m_interlockEnabled = true;
    // Every camera change of the master that emits viewUpdated reaches interlock.
    connect(main, &GLWidget::viewUpdated, this, &GLWidget::interlock);
}

void GLWidget::setInterlockEnabled(bool enable)
{
    m_interlockEnabled = enable;
    // Switching the coupling back on catches up with the master straight away.
    if (enable && m_masterView)
        interlock(m_masterView);
}

void GLWidget::interlock(GLWidget *src)
{
    // Only the master's signal counts, and only while coupling is enabled.
    if (!m_interlockEnabled || src != m_masterView)
        return;
    // While the master walks, its translation holds the walking eye, so the follower keeps its own
    // camera and only redraws; drawFollowerMarker shows the master's position.
    if (!src->m_wtActive) {
        m_translation.x = src->m_translation.x;
        m_translation.y = src->m_translation.y;
        // Depth is divided by the master's z scale. Example: a master z of 50 with a z scale of 5
        // gives a follower z of 10.
        m_translation.z = src->m_translation.z / src->m_axisScale[2];
        m_rotation = src->m_rotation;
    }
    updateGL();
}

// ---------------------------------------------------------------------------
// Camera

double GLWidget::pixelSize() const
{
    // Model units per pixel vertically: a view height of 2h over the pixel height. Example: h 10
    // on 400 pixels gives 0.05. qMax avoids dividing by zero before layout.
    return 2.0 * m_viewHalfHeight / qMax(1, height());
}

Point3D GLWidget::screenShift(double u, double v) const
{
    double x = u, y = v, z = 0.0;
    // A screen-aligned move, u to the right and v up, is turned into scene axes by the inverse of
    // the rotation.
    m_rotation.inverseRotate(x, y, z);
    return Point3D(x, y, z);
}

void GLWidget::fitBox(const BoundingBox &box, Point3D &centre, BoundingBox &turned) const
{
    centre = box.center();
    double m[16];
    (m_wtView ? toQuaternion(m_wtRotation) : m_rotation).matrix(m);
    turned = box;
    turned.rotate(m);
}

// The half-height at which the turned box fills 80 % of the view: of its height, or of
// its width where the view is narrower than tall.
double GLWidget::fittingHalfHeight(const BoundingBox &turned) const
{
    const double dx = turned.xmax - turned.xmin;
    const double dy = turned.ymax - turned.ymin;
    // Where the view is narrower than tall, the width counts scaled by height over width. Example:
    // dx 10 and dy 4 in a 200 by 400 view give 10 × 400 / 200 = 20, more than 4, so the
    // half-height is 20 × 1.25 / 2 = 12.5.
    const double widthInHeights = width() < height() ? dx * height() / qMax(1, width()) : dx;
    const double extent = qMax(widthInHeights, dy);
    qDebug("Item Length = ( %lf, %lf, %lf ), Next Langth = %lf", dx, dy, turned.zmax - turned.zmin, extent);
    return extent * 1.25 * 0.5;
}

void GLWidget::autoScale()
{
    updateBoundingBox();
    autoScale(m_sceneBox);
}

void GLWidget::autoScale(BoundingBox box)
{
    // An empty scene has no extent to fit: the view stays as it is.
    if (!box.isValid())
        return;
    Point3D c;
    BoundingBox turned;
    fitBox(box, c, turned);
    const double halfHeight = fittingHalfHeight(turned);
    qDebug("Auto Scale = %lf", halfHeight);

    const double m = middleDepth();
    // Puts the box centre on the rotation point: x and y on the axis, z at minus the middle depth.
    m_translation.set(clampTranslation(-c.x), clampTranslation(-c.y), clampTranslation(-c.z - m));
    // Sent for the move; zoomView sends again for the zoom.
    emit viewUpdated(this);
    zoomView(halfHeight, true, true);
}

void GLWidget::showArea(BoundingBox box)
{
    if (!box.isValid())
        return;
    Point3D c;
    BoundingBox turned;
    fitBox(box, c, turned);
    // A box that would not fit at the current zoom gets a full autoScale; otherwise only the view
    // is moved, and the zoom stays.
    if (fittingHalfHeight(turned) > m_viewHalfHeight) {
        autoScale(box);
        return;
    }
    const double m = middleDepth();
    moveView(-c.x, -c.y, -c.z - m, true, true);
}

void GLWidget::moveTo(double x, double y, double z)
{
    // Immediate, not animated, and the signal follows the repaint.
    m_translation.set(clampTranslation(x), clampTranslation(y), clampTranslation(z));
    updateGL();
    emit viewUpdated(this);
}

void GLWidget::setCenter(double x, double y, double z)
{
    // Brings model point (x, y, z) to the rotation centre, animated.
    moveView(-x, -y, -z - middleDepth(), true, true);
}

void GLWidget::zoomGL()
{
    if (m_wtActive)
        return;
    // Each step multiplies the half-height by 2^-0.04, about 0.973, which zooms in by roughly 2.7
    // %.
    m_viewHalfHeight = clampHalfHeight(m_viewHalfHeight * std::pow(2.0, -0.04));
    updateGL();
    emit viewUpdated(this);
}

void GLWidget::zoomGL(int dy)
{
    if (m_wtActive)
        return;
    // dy 500 doubles the half-height, and -500 halves it.
    m_viewHalfHeight = clampHalfHeight(m_viewHalfHeight * std::pow(2.0, dy * 0.002));
    updateGL();
    emit viewUpdated(this);
}

void GLWidget::unzoomGL()
{
    if (m_wtActive)
        return;
    // The inverse of zoomGL: the half-height grows by about 2.8 %.
    m_viewHalfHeight = clampHalfHeight(m_viewHalfHeight * std::pow(2.0, 0.04));
    updateGL();
    emit viewUpdated(this);
}

void GLWidget::resetGL()
{
    topView();
}

QSizeF GLWidget::centreOnRect(const QRect &rect)
{
    const int w = qMax(1, width());
    const int h = qMax(1, height());
    // Model units per pixel. In perspective the scale is taken at the middle depth: the near-plane
    // value times (near + far) / 2 / near.
    double s = 2.0 * m_viewHalfHeight / h;
    if (m_projectionMode == 1)
        s = s * (m_nearPlane + m_farPlane) * 0.5 / m_nearPlane;
    // Integer division rounds the centres toward zero. The shift moves the rectangle's centre to
    // the centre of the view.
    const double u = (w / 2 - (rect.left() + rect.right()) / 2) * s;
    const double v = ((rect.top() + rect.bottom()) / 2 - h / 2) * s;
    const Point3D shift = screenShift(u, v);
    moveView(m_translation.x + shift.x, m_translation.y + shift.y, m_translation.z + shift.z, true, true);
    // Returns the rectangle's size as fractions of the view. Example: a 100 by 50 rectangle in a
    // 400 by 200 view gives (0.25, 0.25).
    return QSizeF(double(rect.right() - rect.left() + 1) / w, double(rect.bottom() - rect.top() + 1) / h);
}

void GLWidget::zoomRect(QRect rect)
{
    if (m_wtActive)
        return;
    const QSizeF part = centreOnRect(rect);
    // The larger fraction decides, so the whole rectangle stays in view. Example: 0.25 turns a
    // half-height of 10 into 2.5.
    const double f = qMax(part.width(), part.height());
    qDebug("Next Zoom Factor = %lf", m_viewHalfHeight * f);
    zoomView(m_viewHalfHeight * f, true, true);
}

void GLWidget::unzoomRect(QRect rect)
{
    if (m_wtActive)
        return;
    const QSizeF part = centreOnRect(rect);
    // The smaller fraction divides, so the whole current view shrinks into the rectangle; a zero
    // fraction zooms out to the maximum half-height.
    const double f = qMin(part.width(), part.height());
    qDebug("Next Zoom Factor = %lf", m_viewHalfHeight * f);
    zoomView(f > 0.0 ? m_viewHalfHeight / f : MaxHalfHeight, true, true);
}

void GLWidget::zoomView(double halfHeight, bool animate, bool update)
{
    const double target = clampHalfHeight(halfHeight);
    if (animate) {
        const double d = target - m_viewHalfHeight;
        // Twice the change in half-height, from 1 to 4 steps. Example: 10 to 2.5 gives 15, clamped
        // to 4 steps.
        const int steps = stepCount(std::abs(d) * 2.0, MaxAnimationSteps);
        const double start = m_viewHalfHeight;
        playAnimation(steps, [&](int i) { m_viewHalfHeight = (i == steps) ? target : start + d * i / steps; });
    } else {
        m_viewHalfHeight = target;
        if (update)
            updateGL();
    }
    emit viewUpdated(this);
}

void GLWidget::orthoView()
{
    if (m_projectionMode == 0)
        return;
    m_projectionMode = 0;
    updateGL();
}

void GLWidget::perspectiveView()
{
    if (m_projectionMode == 1)
        return;
    m_projectionMode = 1;
    updateGL();
}

void GLWidget::setViewDirection(GLWidget::ViewDirection dir)
{
    switch (dir) {
    case FrontView:
        frontView();
        break;
    case BackView:
        backView();
        break;
    case LeftView:
        leftView();
        break;
    case RightView:
        rightView();
        break;
    case TopView:
        topView();
        break;
    case BottomView:
        bottomView();
        break;
    default:
        qDebug("Illegal parameter : GLWidget::setViewDirection");
        break;
    }
}

void GLWidget::turnTo(const Quaternion &normal, const QQuaternion &walkThrough)
{
    // Walk-through sets only its own rotation. The section sweep view keeps the new rotation and
    // shows it a quarter turn about y. Otherwise the rotation is set directly.
    if (m_wtView) {
        m_wtRotation = walkThrough;
    } else if (m_sectionSweepView) {
        m_sweepSavedRotation = normal;
        m_rotation = normal * axisAngle(90, 0, 1, 0);
    } else {
        m_rotation = normal;
    }
    // Every change of direction refits the scene.
    updateBoundingBox();
    autoScale(m_sceneBox);
}

void GLWidget::frontView()
{
    // Each direction gives the same orientation twice: in the program's quaternion type for the
    // normal camera, and in Qt's type with opposite angle signs for walk-through.
    turnTo(axisAngle(90, 1, 0, 0), QQuaternion::fromAxisAndAngle(1, 0, 0, -90));
}

void GLWidget::backView()
{
    turnTo(axisAngle(90, 1, 0, 0) * axisAngle(180, 0, 0, 1),
           QQuaternion::fromAxisAndAngle(1, 0, 0, -90) * QQuaternion::fromAxisAndAngle(0, 0, 1, -180));
}

void GLWidget::leftView()
{
    turnTo(axisAngle(90, 1, 0, 0) * axisAngle(-90, 0, 0, 1),
           QQuaternion::fromAxisAndAngle(1, 0, 0, -90) * QQuaternion::fromAxisAndAngle(0, 0, 1, 90));
}

void GLWidget::rightView()
{
    turnTo(axisAngle(90, 1, 0, 0) * axisAngle(90, 0, 0, 1),
           QQuaternion::fromAxisAndAngle(1, 0, 0, -90) * QQuaternion::fromAxisAndAngle(0, 0, 1, -90));
}

void GLWidget::topView()
{
    // The identity rotation: the scene seen along the z axis.
    turnTo(Quaternion(1, 0, 0, 0), QQuaternion());
}

void GLWidget::bottomView()
{
    turnTo(axisAngle(180, 1, 0, 0) * axisAngle(180, 0, 0, 1),
           QQuaternion::fromAxisAndAngle(1, 0, 0, -180) * QQuaternion::fromAxisAndAngle(0, 0, 1, -180));
}

void GLWidget::rotate(double angle, double x, double y, double z)
{
    // A non-finite angle and a zero or NaN axis are rejected.
    if (!std::isfinite(angle) || !(x * x + y * y + z * z > 0.0)) {
        qDebug("Illegal parameter : GLWidget::rotate");
        return;
    }
    // One step per 15 degrees, from 1 to 8. Example: 90 degrees gives 6 steps of 15, and 200
    // degrees gives 8 steps of 25.
    const int steps = stepCount(std::abs(angle) / 15.0, MaxRotationSteps);
    const double step = angle / steps;
    // The walk-through rotation turns with the opposite sign, as in the view-direction pairs.
    playAnimation(steps, [&](int) {
        if (m_wtView)
            m_wtRotation = m_wtRotation * QQuaternion::fromAxisAndAngle(float(x), float(y), float(z), float(-step));
        else
            m_rotation = m_rotation * axisAngle(step, x, y, z);
    });
    emit viewUpdated(this);
}

double GLWidget::axisScale(int axis) const
{
    if (axis < 0 || axis > 2) {
        qDebug("Illegal parameter : GLWidget::axisScale");
        return 1.0;
    }
    return m_axisScale[axis];
}

void GLWidget::setAxisScale(int axis, double factor)
{
    // A zero factor would make the next change divide by zero.
    if (axis < 0 || axis > 2 || !(factor > 0.0) || !std::isfinite(factor)) {
        qDebug("Illegal parameter : GLWidget::setAxisScale");
        return;
    }
    // This depth term, -(middle depth + z translation), is multiplied by factor / old below.
    // Example: 20 with a factor going from 1 to 2 becomes 40.
    const double depth = -(middleDepth() + m_translation.z);
    // The sweep view sets only the x factor and resets y and z to 1. The x translation scales with
    // x, so 3 becomes 6 when x goes from 1 to 2, and the depth is divided by the old z factor,
    // which is now 1.
    if (m_sectionSweepView) {
        qDebug("current xDis = %f, zDis = %f, xFac = %f, zFac = %f", m_translation.x, m_translation.z,
               m_axisScale[0], m_axisScale[2]);
        const double oldX = m_axisScale[0];
        const double oldZ = m_axisScale[2];
        m_axisScale[0] = factor;
        m_axisScale[1] = 1.0;
        m_axisScale[2] = 1.0;
        // The bounding box is rebuilt before the new middle depth is read below.
        updateBoundingBox();
        m_translation.x = m_translation.x * factor / oldX;
        m_translation.z = -(depth / oldZ) - middleDepth();
        qDebug("next    xDis = %f, zDis = %f, xFac = %f, zFac = %f", m_translation.x, m_translation.z,
               m_axisScale[0], m_axisScale[2]);
    } else {
        const double old = m_axisScale[axis];
        m_axisScale[axis] = factor;
        updateBoundingBox();
        m_translation.z = -(factor * depth / old) - middleDepth();
    }
    updateGL();
}

void GLWidget::saveView()
{
    // A single slot: saveViewForMode fills it and restoreSavedView reads it back.
    m_savedView.projectionMode = m_projectionMode;
    m_savedView.translation = m_translation;
    m_savedView.viewHalfHeight = m_viewHalfHeight;
    m_savedView.rotation = m_rotation;
}

void GLWidget::wheelEvent(QWheelEvent *e)
{
    if (m_wtActive)
        return;
    const int w = width();
    const int h = qMax(1, height());
    // Zooms about the pointer. The pointer's point is moved to the centre, the half-height
    // changes, and the view is moved back by the same pixel offset at the new scale, so the point
    // under the pointer stays put.
    const int bx = w / 2 - int(e->position().x());
    const int by = int(e->position().y()) - h / 2;

    const double s = 2.0 * m_viewHalfHeight / h;
    const Point3D toCentre = screenShift(bx * s, by * s);
    m_translation.set(m_translation.x + toCentre.x, m_translation.y + toCentre.y, m_translation.z + toCentre.z);

    // A horizontal wheel counts when there is no vertical delta.
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    // One notch of 120 gives k = 40, a factor of 2^(40 × 0.002) = 2^0.08, about 5.7 % on the
    // half-height, with the sign of the wheel direction.
    const int k = delta / 3;
    m_viewHalfHeight = clampHalfHeight(m_viewHalfHeight * std::pow(2.0, double(k) * m_wheelDirection * 0.002));

    const double s2 = 2.0 * m_viewHalfHeight / h;
    const Point3D back = screenShift(-bx * s2, -by * s2);
    m_translation.set(m_translation.x + back.x, m_translation.y + back.y, m_translation.z + back.z);
    updateGL();
    e->accept();
}

bool GLWidget::event(QEvent *e)
{
    if (e->type() != QEvent::Gesture)
        return QOpenGLWidget::event(e);

    auto *gestureEvent = static_cast<QGestureEvent *>(e);
    const auto running = [](const QGesture *g) {
        return g->state() == Qt::GestureStarted || g->state() == Qt::GestureUpdated;
    };
    // A pan and a pinch can come in one event, and each is handled. The event counts as handled
    // either way.
    if (auto *pan = static_cast<QPanGesture *>(gestureEvent->gesture(Qt::PanGesture)))
        panBy(pan->delta(), !running(pan));
    if (auto *pinch = static_cast<QPinchGesture *>(gestureEvent->gesture(Qt::PinchGesture)))
        zoomBy(pinch->property("scaleFactor").toReal(), pinch->changeFlags(), !running(pinch));
    return true;
}

void GLWidget::panBy(const QPointF &delta, bool finished)
{
    const double s = pixelSize();
    const double u = delta.x() * s;
    // Screen y grows downward, so it is negated.
    const double v = -delta.y() * s;
    Point3D shift;
    if (m_wtView) {
        // While walking, the pan vector is turned by the walk rotation as q* v q.
        const QQuaternion turned = m_wtRotation.conjugated() * QQuaternion(0.0f, float(u), float(v), 0.0f)
                                   * m_wtRotation;
        shift.set(turned.x(), turned.y(), turned.z());
    } else {
        shift = screenShift(u, v);
    }
    m_translation.set(clampTranslation(m_translation.x + shift.x), clampTranslation(m_translation.y + shift.y),
                      clampTranslation(m_translation.z + shift.z));
    updateGL();
    emit viewUpdated(this);

    // The flag stays set while the gesture runs and is cleared 200 ms after it ends.
    if (!finished)
        m_panningByGesture = true;
    else
        QTimer::singleShot(GestureRecoveryMs, this, &GLWidget::recoverPanningByGesture);
    updateGL();
}

void GLWidget::zoomBy(double scaleFactor, QPinchGesture::ChangeFlags changeFlags, bool finished)
{
    // A factor of zero or below is no pinch: it would divide by zero or turn the view inside out.
    if ((changeFlags & QPinchGesture::ScaleFactorChanged) && scaleFactor > 0.0
        && std::abs(scaleFactor - 1.0) > 0.03)
        m_viewHalfHeight = clampHalfHeight(m_viewHalfHeight / scaleFactor);

    // Same 200 ms flag handling as panBy.
    if (!finished)
        m_zoomingByGesture = true;
    else
        QTimer::singleShot(GestureRecoveryMs, this, &GLWidget::recoverZoomingByGesture);
    updateGL();
}

void GLWidget::recoverPanningByGesture()
{
    m_panningByGesture = false;
}

void GLWidget::recoverZoomingByGesture()
{
    m_zoomingByGesture = false;
}

// ---------------------------------------------------------------------------
// Paint road

void GLWidget::updateGL()
{
    // Calls made during painting are dropped, since the paint under way draws the current state
    // anyway.
    if (m_painting)
        return;
    // Inside a DeferredRepaints scope only one later paint is scheduled.
    if (m_deferredRepaints > 0)
        update();
    else
        paintNow();
}

void GLWidget::paintNow()
{
    if (m_painting)
        return;
    // paintGL counts its frames, so an unchanged count shows the repaint was postponed.
    const int paintedBefore = m_paintCount;
    repaint();
    // Repaints that follow each other within one display frame are postponed by the
    // widget compositor; paint such a frame into the widget's framebuffer at once.
    if (m_paintCount == paintedBefore && isVisible() && context()) {
        makeCurrent();
        const qreal ratio = devicePixelRatioF();
        // The viewport is in device pixels for high-DPI screens.
        glViewport(0, 0, int(width() * ratio), int(height() * ratio));
        paintGL();
        doneCurrent();
    }
}

void GLWidget::playAnimation(int steps, const std::function<void(int)> &setStep)
{
    for (int i = 1; i <= steps; ++i) {
        // In-between frames are painted only when the last frame took no longer than
        // AnimationFrameInterval, so slow scenes jump straight to the last step. The last step
        // always goes through updateGL.
        setStep(i);
        if (i == steps)
            updateGL();
        else if (m_lastFrameTime <= AnimationFrameInterval)
            paintNow();
    }
}

void GLWidget::initializeGL()
{
    // Fixed-function defaults for the context, set each time initializeGL runs for a new context.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
    // Two-sided lighting also lights back faces, using their reversed normals.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearDepth(1.0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (m_mipmapEnabled) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    m_textFont.setPointSize(14);
    // Builds the scene text's standard sizes, which the axis and scale overlays use.
    m_sceneText.generateStandardSizes(SceneText::fixedPitchFamily());

    // Models added before the first show get their textures now.
    for (AnalysisModel *model : qAsConst(m_models))
        bindModelTextures(model);
}

void GLWidget::resizeGL(int w, int h)
{
    // Information-box items are placed again for the new size at the next frame.
    for (AnalysisModel *model : qAsConst(m_models)) {
        if (ModelInfoFile *file = model->modelInfoFile()) {
            for (int i = 0; i < file->textureModelCount(); ++i)
                file->textureModelAt(i)->placed = false;
        }
    }
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, int(w * ratio), int(h * ratio));
    // The signal carries the size in logical pixels.
    emit glResized(w, h);
}

void GLWidget::paintGL()
{
    // Counted before the enable check, so paintNow sees even a skipped frame as painted and does
    // not paint it by hand.
    ++m_paintCount;
    if (!m_updateEnabled)
        return;
    // Cleared on every return, which stops updateGL and paintNow from painting again inside this
    // paint.
    const QScopedValueRollback<bool> painting(m_painting, true);
    const qint64 frameStart = m_frameClock();

    glDisable(GL_CULL_FACE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_POLYGON_OFFSET_LINE);
    // Wireframe draws polygon edges. Layer-outline mode 3 fills and shades flat, like flat mode.
    if (m_renderingMode == 2) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    } else {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(m_renderingMode == 0 ? GL_SMOOTH : GL_FLAT);
    }
    drawBackground();

    glMatrixMode(GL_MODELVIEW);
    // The scene is drawn between a modelview push and pop; setLight loads the identity inside it.
    glPushMatrix();
    setProjection();
    setLight();
    setCamera();
    drawModels();
    drawFollowerMarker();
    drawInfoBoxItems();
    if (m_mouseMode == AssignRegionMode)
        drawRegion();
    if (m_mouseMode == PickPointMode || m_mouseMode == PickIndexMode || m_mouseMode == PickAnyIndexMode)
        drawPickHighlight();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glFlush();

    // The axis and the scale are hidden while walking.
    if (!m_wtActive) {
        if (m_axisVisibility && !m_models.isEmpty())
            drawAxis();
        if (m_scaleVisibility && !m_models.isEmpty())
            drawScale();
    }
    if (m_mouseMode == SectionLineMode || m_mouseMode == SweepLineMode || m_mouseMode == ModifySectionMode)
        drawDividingPoints();
    // Followers never show the info box.
    if (m_infoBox != 0 && !m_isFollower)
        drawInfoBox();
    if (m_markersVisible && !m_wtActive)
        drawMarkers();
    if (m_logoVisible)
        drawLogo();
    // The frame time that playAnimation reads to decide on in-between frames.
    m_lastFrameTime = m_frameClock() - frameStart;
}

void GLWidget::drawBackground()
{
    // The background is always a filled, smooth quad; the models' polygon and shading modes
    // set before it must survive it.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    const double a = double(width()) / qMax(1, height());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The same orthographic box as the axis overlay; the quad lies at the far end, depth -40.
    glOrtho(-a, a, -1.0, 1.0, -40.0, 40.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // The top edge takes the first colour, and the bottom the second when a gradient is on; smooth
    // shading blends between them.
    const QColor &bottom = m_gradientEnabled ? m_backgroundColor2 : m_backgroundColor;
    glBegin(GL_QUADS);
    setColor(m_backgroundColor, 1.0f);
    glVertex3d(-a, 1.0, -40.0);
    glVertex3d(a, 1.0, -40.0);
    setColor(bottom, 1.0f);
    glVertex3d(a, -1.0, -40.0);
    glVertex3d(-a, -1.0, -40.0);
    glEnd();

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void GLWidget::setProjection()
{
    const float a = float(width()) / float(qMax(1, height()));
    const float h = float(m_viewHalfHeight);
    const float nearPlane = float(m_nearPlane);
    const float farPlane = float(m_farPlane);
    m_projectionMatrix.setToIdentity();
    if (m_wtView) {
        // Walk-through uses a 45-degree perspective with a fixed near plane of 0.1.
        m_projectionMatrix.perspective(45.0f, a, 0.1f, farPlane);
    } else if (m_projectionMode == 1) {
        // Perspective is scaled so the view is 2h high at the middle depth, (near + far) / 2, just
        // as in parallel. Example: near 1, far 9 and h 10 give k = 0.2, a near-plane half-height
        // of 2.
        const float k = float(m_nearPlane / ((m_farPlane + m_nearPlane) / 2.0));
        m_projectionMatrix.frustum(-h * k * a, h * k * a, -h * k, h * k, nearPlane, farPlane);
    } else {
        m_projectionMatrix.ortho(-h * a, h * a, -h, h, nearPlane, farPlane);
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The matrix is kept in m_projectionMatrix for modelToScreen while walking.
    multMatrix(m_projectionMatrix);
}

QVector4D GLWidget::lightPosition() const
{
    // w = 0 makes a directional light. Codes 0 to 7 go clockwise from +y in 45-degree steps, with
    // height sin(elevation), so 45 degrees gives about 0.707. Code 8 points straight along z, and
    // any other code from the +x +y corner.
    const float s = std::sqrt(0.5f);
    const float z = float(std::sin(m_lightElevation * Pi / 180.0));
    switch (m_lightDirection) {
    case 0:
        return QVector4D(0, 1, z, 0);
    case 1:
        return QVector4D(s, s, z, 0);
    case 2:
        return QVector4D(1, 0, z, 0);
    case 3:
        return QVector4D(s, -s, z, 0);
    case 4:
        return QVector4D(0, -1, z, 0);
    case 5:
        return QVector4D(-s, -s, z, 0);
    case 6:
        return QVector4D(-1, 0, z, 0);
    case 7:
        return QVector4D(-s, s, z, 0);
    case 8:
        return QVector4D(0, 0, 1, 0);
    default:
        return QVector4D(1, 1, z, 0);
    }
}

void GLWidget::setLight()
{
    glMatrixMode(GL_MODELVIEW);
    // With the identity modelview when the position is set, the light is fixed to the eye, not to
    // the scene.
    glLoadIdentity();
    const QVector4D position = lightPosition();
    const GLfloat pos[4] = {position.x(), position.y(), position.z(), position.w()};
    const GLfloat specular[4] = {m_lightSpecular.x(), m_lightSpecular.y(), m_lightSpecular.z(), m_lightSpecular.w()};
    const GLfloat diffuse[4] = {m_lightDiffuse.x(), m_lightDiffuse.y(), m_lightDiffuse.z(), m_lightDiffuse.w()};
    const GLfloat ambient[4] = {m_lightAmbient.x(), m_lightAmbient.y(), m_lightAmbient.z(), m_lightAmbient.w()};
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glEnable(GL_LIGHT0);
}

QMatrix4x4 GLWidget::rotationMatrix() const
{
    return (m_wtView ? toQuaternion(m_wtRotation) : m_rotation).toMatrix4x4();
}

void GLWidget::setCamera()
{
    const QVector3D t(float(m_translation.x), float(m_translation.y), float(m_translation.z));
    const float m = float(middleDepth());
    m_sceneMatrix.setToIdentity();
    m_sceneMatrix.translate(t);
    if (m_wtView) {
        m_sceneMatrix.rotate(m_wtRotation);
    } else {
        // Rotates about the point at translation plus middle depth: move it to the origin, rotate,
        // move back.
        m_sceneMatrix.translate(-t.x(), -t.y(), -t.z() - m);
        m_sceneMatrix *= rotationMatrix();
        m_sceneMatrix.translate(t.x(), t.y(), t.z() + m);
    }
    // The scale is applied last, nearest the vertices, so it acts along the model's own axes.
    m_sceneMatrix.scale(float(m_axisScale[0]), float(m_axisScale[1]), float(m_axisScale[2]));
    // The axis scale stretches the normals with the scene and lighting wants them of unit
    // length; the scale differs by axis, so they are normalized, not merely rescaled.
    glEnable(GL_NORMALIZE);

    m_eyeMatrix.setToIdentity();
    m_eyeMatrix.translate(0.0f, 0.0f, float(-EyeDistance));
    // Walk pitch and heading turn the eye in front of the scene matrix.
    if (m_wtActive)
        m_eyeMatrix.rotate(float(-m_wtEyeAngle), 1.0f, 0.0f, 0.0f);
    m_eyeMatrix.rotate(m_wtHeading);

    glMatrixMode(GL_MODELVIEW);
    // Both matrices are kept for modelToScreen.
    multMatrix(m_eyeMatrix * m_sceneMatrix);
}

bool GLWidget::isPointCloudAlwaysTop(AnalysisModel *model) const
{
    return model->modelInfoFile()
        && model->modelInfoFile()->pointCloudValue(QStringLiteral("PointCloudAlwaysTop"), 0).toInt() == 1;
}

void GLWidget::drawModel(AnalysisModel *model, bool alwaysTop)
{
    // Type 1 models marked always-on-top are skipped here and drawn last by drawModels.
    if (model->modelType() == 1) {
        if (!alwaysTop)
            model->draw(this);
    } else if (m_renderingMode == 3) {
        model->drawLayerOutlines();
    } else {
        model->draw(this);
    }
}

void GLWidget::drawModels()
{
    QList<AnalysisModel *> drawn;
    QList<AnalysisModel *> onTop;
    const auto pass = [&](const QList<AnalysisModel *> &list, bool skipDrawn) {
        for (AnalysisModel *model : list) {
            if (!model->isVisible() || (skipDrawn && drawn.contains(model)))
                continue;
            const bool alwaysTop = model->modelType() == 1 && isPointCloudAlwaysTop(model);
            drawModel(model, alwaysTop);
            drawn.append(model);
        }
    };
    // The display order comes first. Visible models missing from it are drawn after, in loading
    // order. Always-on-top point clouds come last.
    pass(m_displayOrder, false);
    pass(m_models, true);
    for (AnalysisModel *model : qAsConst(m_models)) {
        if (model->isVisible() && model->modelType() == 1 && isPointCloudAlwaysTop(model))
            model->draw(this);
    }
}

void GLWidget::drawFollowerMarker()
{
    if (!m_isFollower || !m_masterView || !m_masterView->m_wtActive)
        return;
    const Point3D t = m_masterView->m_translation;
    // Maps the master's walking translation back to model coordinates as wtEyePoint does, and
    // draws a sphere of radius 10 model units there.
    drawSphere(-t.z, -t.x, -t.y, 10.0, QColor::fromRgbF(1.0, 0.0, 0.0, 1.0));
}

void GLWidget::drawRegion()
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_LINE_LOOP);
    // Drawn in model coordinates at z = 0 inside the scene matrix, so the region moves with the
    // camera.
    glVertex3d(m_region.left(), m_region.top(), 0.0);
    glVertex3d(m_region.left() + m_region.width(), m_region.top(), 0.0);
    glVertex3d(m_region.left() + m_region.width(), m_region.top() + m_region.height(), 0.0);
    glVertex3d(m_region.left(), m_region.top() + m_region.height(), 0.0);
    glEnd();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

void GLWidget::drawSphere(double x, double y, double z, double radius, const QColor &colour)
{
    LitMaterial::apply(colour);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Latitude rows from the north pole (index 0) through the rings at 72 .. -72 degrees to the south pole.
    constexpr int Rings = 9;
    constexpr int Segments = 20;
    const auto vertex = [&](int row, int segment) {
        // Latitude and longitude both step 18 degrees; segment 20 lies at 360 degrees, which
        // closes the band.
        const double latitude = (90.0 - 18.0 * row) * Pi / 180.0;
        const double longitude = 18.0 * segment * Pi / 180.0;
        const double nx = std::cos(latitude) * std::cos(longitude);
        const double ny = std::cos(latitude) * std::sin(longitude);
        const double nz = std::sin(latitude);
        glNormal3d(nx, ny, nz);
        glVertex3d(x + radius * nx, y + radius * ny, z + radius * nz);
    };
    glBegin(GL_TRIANGLES);
    for (int row = 0; row <= Rings; ++row) {
        for (int segment = 0; segment < Segments; ++segment) {
            // The pole rows give one triangle per segment, and the other rows two.
            if (row > 0) {
                vertex(row, segment);
                vertex(row, segment + 1);
                vertex(row + 1, segment);
            }
            if (row < Rings) {
                vertex(row, segment + 1);
                vertex(row + 1, segment + 1);
                vertex(row + 1, segment);
            }
        }
    }
    glEnd();
    glDisable(GL_BLEND);
}

// Pixels per eye-space unit at eye depth eyeZ (negative in front of the eye), as the
// projection of setProjection scales it: the frustum is h high at the middle depth.
double GLWidget::pixelsPerUnit(double eyeZ) const
{
    const double perUnit = 1.0 / pixelSize();
    // In perspective the scale falls with distance. Example: at a middle depth of 20, a point at
    // eye depth -40 gets half the parallel scale.
    return m_projectionMode == 1 ? perUnit * middleDepth() / -eyeZ : perUnit;
}

void GLWidget::modelToScreen(double x, double y, double z, Point3D &out) const
{
    if (m_wtView) {
        const QVector3D ndc = (m_projectionMatrix * m_eyeMatrix * m_sceneMatrix)
                                  .map(QVector3D(float(x), float(y), float(z)));
        // NDC times half the size gives pixels from the view centre; z stays in NDC, where above 1
        // lies past the far plane.
        out.set(double(ndc.x()) * (width() / 2), double(ndc.y()) * (height() / 2), ndc.z());
        return;
    }
    // The scene matrix of setCamera, in double precision: scaled, moved, turned about
    // the mid-depth point; then the eye set back and the projection of setProjection.
    const double m = middleDepth();
    double px = m_axisScale[0] * x + m_translation.x;
    double py = m_axisScale[1] * y + m_translation.y;
    double pz = m_axisScale[2] * z + m_translation.z + m;
    // pz keeps the middle depth added, so the eye depth is pz - m - EyeDistance.
    m_rotation.rotate(px, py, pz);
    const double k = pixelsPerUnit(pz - m - EyeDistance);
    // The result is in pixels from the centre, with y up and pz as the depth.
    out.set(px * k, py * k, pz);
}

void GLWidget::modelToScreenXY(double x, double y, double z, Point3D &out) const
{
    Point3D screen;
    modelToScreen(x, y, z, screen);
    out.x = screen.x;
    out.y = screen.y;
}

// A pixel is read on the mid-depth plane, the depth 0 of modelToScreen.
void GLWidget::screenOffsetToModel(int dx, int dy, Point3D &out, bool absolute) const
{
    const double m = middleDepth();
    // Walk-through uses the plain pixel size; otherwise the scale of the mid-depth plane, which
    // differs in perspective.
    const double perPixel = m_wtView ? pixelSize() : 1.0 / pixelsPerUnit(-m - EyeDistance);
    double x = perPixel * dx;
    double y = perPixel * dy;
    double z = 0.0;
    (m_wtView ? toQuaternion(m_wtRotation) : m_rotation).inverseRotate(x, y, z);
    // The absolute form also undoes the translation and the axis scale; the relative form gives
    // only the turned offset, for drags.
    if (absolute)
        out.set((x - m_translation.x) / m_axisScale[0], (y - m_translation.y) / m_axisScale[1],
                (z - m - m_translation.z) / m_axisScale[2]);
    else
        out.set(x, y, z);
}

void GLWidget::screenToModel(int dx, int dy, Point3D &out) const
{
    screenOffsetToModel(dx, dy, out, true);
}

// ---------------------------------------------------------------------------
// Scene text and overlays

int GLWidget::generateFontDisplayLists(const QString &family, int height, bool bold, bool italic,
                                       int base)
{
    return m_sceneText.generate(family, height, bold, italic, base);
}

void GLWidget::drawText(double x, double y, double z, const char *text, int pointSize)
{
    m_sceneText.draw(x, y, z, text, pointSize);
}

void GLWidget::drawAxis()
{
    AxisOverlay axis;
    axis.width = width();
    axis.height = height();
    // The sweep view's axis shows the kept rotation, without the quarter turn.
    axis.rotation = m_sectionSweepView ? m_sweepSavedRotation.toMatrix4x4() : rotationMatrix();
    axis.axisColors[0] = m_xAxisColor;
    axis.axisColors[1] = m_yAxisColor;
    axis.axisColors[2] = m_zAxisColor;
    axis.labelColors[0] = m_xAxisLabelColor;
    axis.labelColors[1] = m_yAxisLabelColor;
    axis.labelColors[2] = m_zAxisLabelColor;
    axis.draw(m_sceneText);
}

void GLWidget::drawScale()
{
    ScaleOverlay scale;
    scale.width = width();
    scale.height = height();
    scale.viewHalfHeight = m_viewHalfHeight;
    // Only the z scale is passed, as the scale overlay's vertical factor.
    scale.zScale = m_axisScale[2];
    scale.horizontalColor = m_horizontalScaleColor;
    scale.horizontalLabelColor = m_horizontalScaleLabelColor;
    scale.verticalColor = m_verticalScaleColor;
    scale.verticalLabelColor = m_verticalScaleLabelColor;
    scale.textFont = m_textFont;
    scale.draw(m_sceneText);
}

void GLWidget::drawDividingPoints()
{
    if (m_dividingPoints.isEmpty())
        return;
    drawDividingLine();
    // The coordinate labels need the textured overlay state; the line sets up its own.
    if (!m_dividingPointsCoordVisible)
        return;
    const PixelOverlayState state(width(), height());
    for (Marker *marker : qAsConst(m_dividingPointMarkers))
        drawMarkerLabel(marker, 3);
}

// The line through the points (and on to the pointer while points are entered);
// in the modify mode the points and the grabbed point's circle.
void GLWidget::drawDividingLine()
{
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT, GL_FILL);
    glPushMatrix();
    ScreenOverlay::setPixelProjection(width(), height());

    QList<QPointF> screen;
    screen.reserve(m_dividingPoints.size());
    for (const QPointF &point : qAsConst(m_dividingPoints)) {
        Point3D p;
        modelToScreen(point.x(), point.y(), 0.0, p);
        screen.append(QPointF(p.x, p.y));
    }

    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_LINE_STRIP);
    for (const QPointF &p : qAsConst(screen))
        glVertex2d(p.x(), p.y());
    // While points are being entered, the last segment follows the pointer.
    if (m_mouseMode == SectionLineMode || m_mouseMode == SweepLineMode) {
        const QPoint pointer = centreOffset(m_lastPos);
        glVertex2d(pointer.x(), pointer.y());
    }
    glEnd();

    if (m_mouseMode == ModifySectionMode) {
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        GLfloat pointSize = 1.0f;
        // Point size and line width are read first and restored after the change.
        glGetFloatv(GL_POINT_SIZE, &pointSize);
        glPointSize(5.0f);
        glBegin(GL_POINTS);
        for (const QPointF &p : qAsConst(screen))
            glVertex2d(p.x(), p.y());
        glEnd();
        glPointSize(pointSize);

        if (m_grabbedDividingPoint >= 0 && m_grabbedDividingPoint < screen.size()) {
            const QPointF centre = screen.at(m_grabbedDividingPoint);
            GLfloat lineWidth = 1.0f;
            glGetFloatv(GL_LINE_WIDTH, &lineWidth);
            glLineWidth(2.0f);
            glBegin(GL_LINE_STRIP);
            for (int k = 0; k <= 20; ++k) {
                // k % 20 makes the 21st vertex repeat the first, closing a circle of 20 segments
                // of 18 degrees with a radius of 10 pixels.
                const double angle = (k % 20) * 0.3141592653589793;
                glVertex2d(centre.x() + 10.0 * std::cos(angle), centre.y() + 10.0 * std::sin(angle));
            }
            glEnd();
            glLineWidth(lineWidth);
        }
    }

    glPopMatrix();
    if (lighting)
        glEnable(GL_LIGHTING);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    if (blending)
        glEnable(GL_BLEND);
}

void GLWidget::drawInfoBox()
{
    if (m_infoBoxItems.isEmpty() || m_mouseMode == SectionLineMode || m_mouseMode == SweepLineMode)
        return;
    const PixelOverlayState state(width(), height());
    for (const LayerInfoConfig *item : qAsConst(m_infoBoxItems)) {
        const int h = item->imageRect.height();
        // screenY is the item's top in y-up coordinates, so the texture is drawn from its bottom
        // edge.
        ScreenOverlay::drawTexture(item->texture, item->screenX, item->screenY - h,
                                   item->imageRect.width(), h);
    }
}

void GLWidget::drawMarkers()
{
    if (m_mouseMode == SectionLineMode || m_mouseMode == SweepLineMode)
        return;
    const PixelOverlayState state(width(), height());
    for (Marker *marker : qAsConst(m_markers))
        drawMarkerLabel(marker, 0);
}

// The label's bottom-left corner sits at the marker's screen point moved by shift pixels.
void GLWidget::drawMarkerLabel(Marker *marker, int shift)
{
    if (!marker->isVisible() || (marker->model() && marker->model()->isDivided()))
        return;
    // A changed label image is bound again before it is drawn.
    if (marker->textureId() == 0 || marker->isImageChanged())
        bindMarkerTexture(marker);
    if (marker->textureId() == 0)
        return;
    const Point3D position = marker->position();
    Point3D p;
    modelToScreen(position.x, position.y, position.z, p);
    qDebug("Marker screen point = (%f, %f, %f)", p.x, p.y, p.z);
    // While walking, a marker past the far plane is not drawn.
    if (m_wtActive && p.z > 1.0)
        return;
    ScreenOverlay::drawTexture(marker->textureId(), p.x + shift, p.y + shift, marker->image().width(),
                               marker->image().height());
}

void GLWidget::drawLogo()
{
    m_logo.draw(width(), height());
}

void GLWidget::drawInfoBoxItems()
{
    // Rebuilt on every frame; the hit tests use the list of the last frame drawn.
    m_infoBoxItems.clear();
    if (m_infoBox == 0 || m_isFollower || m_mouseMode == SectionLineMode
        || m_mouseMode == SweepLineMode)
        return;

    // side alternates 1, 2, 1 for newly placed items, so new boxes go to alternating sides; layer
    // groups start again at 1.
    int side = 1;
    for (AnalysisModel *model : qAsConst(m_models)) {
        if (!model->isVisible() || model->isDivided())
            continue;
        for (int property : model->elementLayers()) {
            ElementLayer *layer = model->elementLayer(property);
            if (!layer->isVisible())
                continue;
            for (LayerInfoConfig *item : layer->textureModels(m_infoBox)) {
                if (item->texture == 0)
                    continue;
                // Only unplaced items are placed; resizeGL clears the flags.
                if (!item->placed) {
                    placeInfoBoxItem(side, item, layer);
                    side = 3 - side;
                }
                if (item->leader)
                    drawLeaderLine(*item);
                m_infoBoxItems.append(item);
            }
        }
    }

    side = 1;
    for (AnalysisModel *model : qAsConst(m_models)) {
        ModelInfoFile *settings = model->modelInfoFile();
        if (!settings || !model->isVisible() || model->isDivided())
            continue;
        for (int i = 0; i < settings->layerGroupCount(); ++i) {
            const LayerGroupRecord *group = settings->layerGroupAt(i);
            if (!model->isLayerGroupVisible(group->id))
                continue;
            for (LayerInfoConfig *item : settings->textureModels(group->name)) {
                // Group items are filtered by level here, while layers return theirs for the level
                // asked.
                if (item->level != m_infoBox || item->texture == 0)
                    continue;
                if (!item->placed) {
                    placeInfoBoxItem(side, item, nullptr);
                    side = 3 - side;
                }
                m_infoBoxItems.append(item);
            }
        }
    }
}

void GLWidget::placeInfoBoxItem(int side, LayerInfoConfig *item, ElementLayer *layer)
{
    // Placement sees only the items already listed this frame.
    InfoBoxPlacer::place(side, item, size(), m_infoBoxItems, m_random);
    if (!layer)
        return;
    const QPoint attach = InfoBoxPlacer::attachPoint(*item);
    Point3D p;
    // The attach point is read on the mid-depth plane, and the layer point nearest to it becomes
    // the leader line's anchor.
    screenToModel(attach.x(), attach.y(), p);
    item->anchor = layer->nearestPoint(p.x, p.y);
}

void GLWidget::drawLeaderLine(const LayerInfoConfig &item)
{
    const QPoint attach = InfoBoxPlacer::attachPoint(item);
    Point3D end;
    // The leader runs from the anchor on the layer to the box's attach point, both in model
    // coordinates.
    screenToModel(attach.x(), attach.y(), end);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor4f(item.boxColor[0], item.boxColor[1], item.boxColor[2], 1.0f);
    glBegin(GL_LINES);
    glVertex3d(item.anchor.x, item.anchor.y, item.anchor.z);
    glVertex3d(end.x, end.y, end.z);
    glEnd();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

void GLWidget::drawPickHighlight()
{
}

// ---------------------------------------------------------------------------
// Mouse modes

namespace {

bool isKnownMouseMode(int mode)
{
    // Values 1 and 2 lie outside both tests.
    return mode == GLWidget::NormalMode || (mode >= GLWidget::ZoomRectMode && mode <= GLWidget::ModifySectionMode);
}

} // namespace

void GLWidget::setMouseMode(GLWidget::MouseMode mode)
{
    // 1, 2 and unknown values act as navigation.
    m_mouseMode = isKnownMouseMode(mode) ? mode : NormalMode;
    switch (m_mouseMode) {
    case SectionLineMode:
    case SweepLineMode:
        // The line modes start with no points, while the modify mode keeps them.
        clearDividingPoints();
        Q_FALLTHROUGH();
    case ModifySectionMode:
        saveViewForMode();
        m_rotationEnabled = false;
        setCursor(Qt::CrossCursor);
        break;
    case SetPositionMode:
        saveViewForMode();
        setCursor(Qt::CrossCursor);
        break;
    case AssignRegionMode:
        saveViewForMode();
        // With no usable region, one covering the middle 80 % of the scene box is offered.
        // Example: a box from 0 to 100 gives 10 to 90.
        if (!(m_region.width() > 0.0) || !(m_region.height() > 0.0)) {
            const double dx = m_sceneBox.xmax - m_sceneBox.xmin;
            const double dy = m_sceneBox.ymax - m_sceneBox.ymin;
            m_region = QRectF(m_sceneBox.xmin + 0.1 * dx, m_sceneBox.ymin + 0.1 * dy, 0.8 * dx, 0.8 * dy);
        }
        m_regionHandle = 0;
        break;
    case PickPointMode:
    case PickIndexMode:
        // Picks are counted so the U key can take them back, which needs the keyboard focus.
        m_pickCount = 0;
        setFocus(Qt::OtherFocusReason);
        break;
    default:
        // Any other mode returns to navigation, restoring the camera saved when the mode was
        // entered.
        if (m_viewSaved)
            restoreSavedView();
        m_rotationEnabled = true;
        setCursor(Qt::ArrowCursor);
        break;
    }
    updateGL();
}

void GLWidget::setMouseModeWithMessage(GLWidget::MouseMode mode, const QString &msg1, const QString &msg2,
                                       const QString &okLabel, const QString &cancelLabel,
                                       const QString &midLabel)
{
    // A form that is already open is closed first, so only one form shows at a time.
    closeMessageForm();
    setMouseMode(mode);
    m_messageForm = new MouseModeMessageForm(this);
    connect(m_messageForm, &MouseModeMessageForm::okClicked, this, &GLWidget::exitMouseMode);
    connect(m_messageForm, &MouseModeMessageForm::cancelClicked, this, &GLWidget::cancelMouseMode);
    connect(m_messageForm, &MouseModeMessageForm::midButtonClicked, this, &GLWidget::execMouseModeOption);
    m_messageForm->setTexts(msg1, msg2, okLabel, cancelLabel, midLabel);
    // The form sits at the view's top-left corner.
    m_messageForm->move(0, 0);
    m_messageForm->show();
}

void GLWidget::setMouseModeWithMessage(GLWidget::MouseMode mode, const QString &msg1, const QString &msg2,
                                       const QString &okLabel, const QString &cancelLabel)
{
    setMouseModeWithMessage(mode, msg1, msg2, okLabel, cancelLabel, QString());
}

// The form may be the sender of the signal that ends the mode, so it is deleted
// later; it is cut off from the view at once.
void GLWidget::closeMessageForm()
{
    if (!m_messageForm)
        return;
    MouseModeMessageForm *form = m_messageForm;
    m_messageForm = nullptr;
    disconnect(form, nullptr, this, nullptr);
    form->close();
    form->deleteLater();
}

void GLWidget::exitMouseMode()
{
    closeMessageForm();
    // Read before leaveMouseMode resets it.
    const int mode = m_mouseMode;
    leaveMouseMode();
    emit mouseModeFinished(mode);
}

void GLWidget::cancelMouseMode()
{
    closeMessageForm();
    const int mode = m_mouseMode;
    leaveMouseMode();
    emit mouseModeCanceled(mode);
}

void GLWidget::execMouseModeOption()
{
    emit mouseModeOptionCalled(m_mouseMode);
}

void GLWidget::startSetPosition()
{
    m_mouseMode = SetPositionMode;
    saveViewForMode();
    setCursor(Qt::CrossCursor);
    updateGL();
}

void GLWidget::endSetPosition()
{
    leaveMouseMode();
    // Refits the scene after leaving, replacing the fit restoreSavedView made if a camera was
    // saved.
    updateBoundingBox();
    autoScale(m_sceneBox);
}

void GLWidget::startAssignRegion(QRectF rect, bool readOnly)
{
    m_region = rect;
    m_regionHandle = 0;
    m_regionReadOnly = readOnly;
    setMouseMode(AssignRegionMode);
}

void GLWidget::startAssignRegion(QRectF rect)
{
    startAssignRegion(rect, false);
}

void GLWidget::endAssignRegion(bool updated)
{
    m_regionHandle = 0;
    m_regionReadOnly = false;
    leaveMouseMode();
    // regionAssigned is sent only when the caller confirms; a double click confirms only inside
    // the region.
    if (updated)
        emit regionAssigned(m_region);
    emit mouseModeChanged();
}

void GLWidget::endAssignRegion()
{
    endAssignRegion(true);
}

void GLWidget::updateRegion(QRectF rect)
{
    // Changes from outside are ignored when the mode is not active or the region is read-only.
    if (m_mouseMode != AssignRegionMode || m_regionReadOnly)
        return;
    m_region = rect;
    update();
}

void GLWidget::switchToParallel()
{
    if (m_projectionMode == 0)
        return;
    m_projectionMode = 0;
    updateGL();
}

// The camera kept while a plan mode runs; the mode looks from the top in parallel.
void GLWidget::saveViewForMode()
{
    // Saved before the switch to parallel and the top view, so leaving the mode goes back to the
    // earlier camera.
    saveView();
    switchToParallel();
    topView();
    m_viewSaved = true;
}

void GLWidget::restoreSavedView()
{
    m_projectionMode = m_savedView.projectionMode;
    m_translation = m_savedView.translation;
    m_viewHalfHeight = m_savedView.viewHalfHeight;
    m_rotation = m_savedView.rotation;
    m_viewSaved = false;
    // With a scene to fit, autoScale then replaces the restored translation and half-height; the
    // projection and rotation stay as saved.
    updateBoundingBox();
    autoScale(m_sceneBox);
}

void GLWidget::leaveMouseMode()
{
    m_mouseMode = NormalMode;
    if (m_viewSaved)
        restoreSavedView();
    m_rotationEnabled = true;
    setCursor(Qt::ArrowCursor);
    updateGL();
}

// ---------------------------------------------------------------------------
// Pointer input

QPoint GLWidget::centreOffset(const QPoint &widgetPos) const
{
    // Pixel offsets from the view centre, with y up, the coordinates modelToScreen returns.
    return QPoint(widgetPos.x() - width() / 2, height() / 2 - widgetPos.y());
}

void GLWidget::mousePressEvent(QMouseEvent *e)
{
    if (isGestureRunning())
        return;
    m_pressPos = e->pos();
    m_lastPos = e->pos();
    // While walking, a press starts steering; the pointer's offset from the press point sets the
    // turn and the speed.
    if (m_wtActive) {
        m_wtPressPoint = e->localPos();
        m_wtPointerPoint = e->localPos();
        m_wtSteeringTimer->start(WTSteeringMs);
        m_wtSteeringActive = true;
        return;
    }

    const QPoint offset = centreOffset(e->pos());
    // Info boxes come before markers and modes: a press on a box either arms its link or starts
    // dragging it.
    if (m_infoBox != 0 && !m_isFollower && !m_infoBoxItems.isEmpty()) {
        m_draggedInfoItem = nullptr;
        if (LayerInfoConfig *item = infoBoxItemAt(offset.x(), offset.y())) {
            if (isOnInfoBoxLink(item, offset.x(), offset.y()))
                m_linkPressedInfoItem = item;
            else
                m_draggedInfoItem = item;
            return;
        }
    }
    // Only markers with a link file take the press.
    if (m_markersVisible && !m_markers.isEmpty() && e->button() == Qt::LeftButton) {
        if (Marker *marker = markerAt(offset.x(), offset.y())) {
            qDebug("marker found!!");
            if (!marker->linkFile().isEmpty()) {
                m_linkPressedMarker = marker;
                return;
            }
        }
    }
    if (m_mouseMode == ZoomRectMode) {
        // The rubber band is created once and used again for later zooms.
        if (!m_zoomBand)
            m_zoomBand = new QRubberBand(QRubberBand::Rectangle, this);
        m_zoomBand->show();
        m_bandOrigin = e->pos();
        m_zoomBand->setGeometry(QRect(m_bandOrigin, QSize()));
        return;
    }
    if (m_mouseMode == AssignRegionMode && !m_regionReadOnly)
        m_regionHandle = regionHandleAt(e->x(), e->y());
}

bool GLWidget::isOverLink(const QPoint &offset) const
{
    // No link cursor while a box is being dragged.
    if (m_infoBox != 0 && !m_isFollower && !m_draggedInfoItem) {
        const LayerInfoConfig *item = infoBoxItemAt(offset.x(), offset.y());
        if (item && isOnInfoBoxLink(item, offset.x(), offset.y()))
            return true;
    }
    if (m_markersVisible) {
        const Marker *marker = markerAt(offset.x(), offset.y());
        if (marker && !marker->linkFile().isEmpty())
            return true;
    }
    return false;
}

void GLWidget::mouseMoveEvent(QMouseEvent *e)
{
    if (isGestureRunning())
        return;
    if (m_wtActive) {
        if (m_wtSteeringActive)
            m_wtPointerPoint = e->localPos();
        return;
    }
    // The delta since the last event, in widget pixels with y down.
    const QPoint from = m_lastPos;
    const int ddx = e->x() - from.x();
    const int ddy = e->y() - from.y();
    m_lastPos = e->pos();
    const QPoint offset = centreOffset(e->pos());

    // Hovering with no button over a link shows the hand cursor and does nothing else.
    if (e->buttons() == Qt::NoButton && isOverLink(offset)) {
        setCursor(Qt::PointingHandCursor);
        return;
    }
    if (m_mouseMode == SetPositionMode) {
        setCursor(Qt::CrossCursor);
        return;
    }
    if (m_mouseMode == ZoomRectMode) {
        if (m_zoomBand)
            m_zoomBand->setGeometry(QRect(m_bandOrigin, e->pos()).normalized());
        return;
    }
    if (m_mouseMode == SectionLineMode || m_mouseMode == SweepLineMode)
        updateGL();
    if (m_mouseMode == ModifySectionMode) {
        // Dragging moves the grabbed point, and hovering chooses which point is grabbed.
        if (e->buttons() != Qt::NoButton)
            moveGrabbedPoint(ddx, ddy);
        else
            grabPointAt(offset);
        updateGL();
    }
    if (m_draggedInfoItem) {
        m_draggedInfoItem->screenX += ddx;
        // screenY is y-up while widget y grows downward, hence the subtraction.
        m_draggedInfoItem->screenY -= ddy;
        updateGL();
        return;
    }

    // Outside region editing, drags navigate.
    if (m_mouseMode != AssignRegionMode || m_regionReadOnly) {
        setCursor(Qt::ArrowCursor);
        // Pan first: when both bindings match, the drag pans.
        if ((e->buttons() & m_moveButton) && e->modifiers() == m_moveModifier)
            panByDrag(ddx, ddy);
        else if (m_rotationEnabled && (e->buttons() & m_rotateButton) && e->modifiers() == m_rotateModifier)
            rotateByDrag(from, e->pos());
        else if (m_mouseMode == PickPointMode || m_mouseMode == PickIndexMode || m_mouseMode == PickAnyIndexMode)
            pickAt(offset);
        return;
    }
    // In region mode, the held handle is dragged, or the cursor shows the handle under the
    // pointer.
    if (m_regionHandle != 0)
        dragRegionHandle(from.x(), from.y(), e->x(), e->y());
    else
        updateRegionCursor(regionHandleAt(e->x(), e->y()));
    updateGL();
}

void GLWidget::mouseReleaseEvent(QMouseEvent *e)
{
    if (isGestureRunning())
        return;
    if (m_wtActive) {
        m_wtSteeringTimer->stop();
        m_wtSteeringActive = false;
        return;
    }
    const int ddx = e->x() - m_lastPos.x();
    const int ddy = e->y() - m_lastPos.y();
    m_lastPos = e->pos();
    const QPoint offset = centreOffset(e->pos());

    // Items are looked up again: the list is rebuilt with every frame.
    LayerInfoConfig *dragged = std::exchange(m_draggedInfoItem, nullptr);
    if (dragged && m_infoBox != 0) {
        // The item is moved only if the last frame still showed it.
        if (m_infoBoxItems.contains(dragged)) {
            dragged->screenX += ddx;
            dragged->screenY -= ddy;
        }
        updateGL();
        return;
    }
    LayerInfoConfig *linkItem = std::exchange(m_linkPressedInfoItem, nullptr);
    if (linkItem && m_infoBox != 0) {
        // A link opens only when released over the same link it was pressed on.
        if (m_infoBoxItems.contains(linkItem) && isOnInfoBoxLink(linkItem, offset.x(), offset.y()))
            emit openLinkFile(linkItem);
        return;
    }
    Marker *linkMarker = m_linkPressedMarker;
    m_linkPressedMarker = nullptr;
    if (linkMarker && m_markersVisible) {
        if (markerAt(offset.x(), offset.y()) == linkMarker)
            emit openLinkFile(linkMarker);
        return;
    }

    switch (m_mouseMode) {
    case ZoomRectMode:
        if (m_zoomBand) {
            delete m_zoomBand;
            m_zoomBand = nullptr;
            const QRect band = QRect(m_bandOrigin, e->pos()).normalized();
            if (e->button() == Qt::LeftButton)
                zoomRect(band);
            else if (e->button() == Qt::RightButton)
                unzoomRect(band);
        }
        // Zoom-rect works once: left zooms in, right zooms out, and any other button only leaves
        // the mode.
        leaveMouseMode();
        emit mouseModeChanged();
        break;
    case SectionLineMode:
    case SweepLineMode:
        // A right click adds nothing; any other button adds a point where it is released.
        if (e->button() != Qt::RightButton)
            addDividingPoint(e->pos());
        updateGL();
        break;
    case SetPositionMode:
        if (e->button() == Qt::LeftButton) {
            Point3D p;
            screenToModel(offset.x(), offset.y(), p);
            emit setPosition(QPointF(p.x, p.y));
        }
        break;
    case AssignRegionMode:
        if (!m_regionReadOnly)
            m_regionHandle = 0;
        break;
    case PickPointMode:
    case PickIndexMode:
    case PickAnyIndexMode:
        // Only a left click released no more than 2 pixels to the right of or below the press
        // picks.
        if (e->button() == Qt::LeftButton && e->x() - m_pressPos.x() <= 2 && e->y() - m_pressPos.y() <= 2)
            pickAt(offset);
        break;
    case ModifySectionMode:
        m_grabbedDividingPoint = -1;
        break;
    default:
        break;
    }
}

void GLWidget::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (isGestureRunning() || m_wtActive)
        return;
    if (m_mouseMode == SectionLineMode) {
        // A section line needs at least two points.
        if (m_dividingPoints.size() < 2) {
            showWarning(this, tr("The specified cutting plane is invalid."));
            return;
        }
        // A refused line keeps the mode and its points.
        if (divideModel(true)) {
            leaveMouseMode();
            emit mouseModeChanged();
        }
    } else if (m_mouseMode == AssignRegionMode) {
        const QPoint offset = centreOffset(e->pos());
        Point3D p;
        screenToModel(offset.x(), offset.y(), p);
        // A double click outside the region ends the mode without assigning it.
        endAssignRegion(m_region.contains(QPointF(p.x, p.y)));
    }
}

void GLWidget::keyReleaseEvent(QKeyEvent *e)
{
    qDebug("keyReleaseEvent key = %d", e->key());
    // Each U takes back one pick while any remain.
    if ((m_mouseMode == PickPointMode || m_mouseMode == PickIndexMode) && e->key() == Qt::Key_U
        && m_pickCount > 0) {
        emit pickback();
        --m_pickCount;
    }
}

void GLWidget::panByDrag(int ddx, int ddy)
{
    const double s = pixelSize();
    // Widget y grows downward, so the vertical step is negated; moveTo repaints and notifies.
    const Point3D shift = screenShift(s * ddx, -s * ddy);
    moveTo(m_translation.x + shift.x, m_translation.y + shift.y, m_translation.z + shift.z);
}

void GLWidget::rotateByDrag(const QPoint &from, const QPoint &to)
{
    const double w = qMax(1, width());
    const double h = qMax(1, height());
    if (m_rotateMode == 0) {
        Quaternion r;
        // Trackball mode: both points in -1 to 1 of the width and height, with y up.
        trackballRotation(r, (2.0 * from.x() - w) / w, (h - 2.0 * from.y()) / h, (2.0 * to.x() - w) / w,
                          (h - 2.0 * to.y()) / h);
        // The drag's rotation is applied after the current one, and normalizing keeps rounding
        // from building up.
        m_rotation = (r * m_rotation).normalized();
    } else {
        // Euler mode: a full-width drag turns 360 degrees on the third Euler angle, and a
        // full-height drag on the first.
        const double a = (to.x() - from.x()) / w * -360.0;
        const double b = (to.y() - from.y()) / h * -360.0;
        // The sweep view turns the rotation it keeps and shows it a quarter turn about y.
        Quaternion &turned = m_sectionSweepView ? m_sweepSavedRotation : m_rotation;
        double e1 = 0.0, e2 = 0.0, e3 = 0.0;
        turned.toEulerAngles(e1, e2, e3);
        turned.fromEulerAngles(e1 + b, e2, e3 + a);
        if (m_sectionSweepView)
            m_rotation = m_sweepSavedRotation * axisAngle(90, 0, 1, 0);
        m_rotation = m_rotation.normalized();
    }
    updateGL();
    emit viewUpdated(this);
}

void GLWidget::trackballRotation(Quaternion &out, double x1, double y1, double x2, double y2)
{
    out = Quaternion(1.0, 0.0, 0.0, 0.0);
    if (x1 == x2 && y1 == y2)
        return;
    const auto lift = [](double x, double y) {
        const double d = std::sqrt(x * x + y * y);
        // Points are lifted onto a sphere of radius sqrt(1.28) near the centre and onto the
        // surface 0.64/d further out; both give z = 0.8 at d = 0.8.
        const double z = d < 0.8 ? std::sqrt(1.28 - d * d) : 0.64 / d;
        return Quaternion(0.0, x, y, z);
    };
    const Quaternion p1 = lift(x1, y1);
    const Quaternion p2 = lift(x2, y2);
    // For pure quaternions the vector part of the product is the cross product, which is the
    // rotation axis.
    Quaternion axis = p1 * p2;
    axis.w = 0.0;
    const double length = axis.length();
    if (!(length > 0.0))
        return;
    axis = axis / length;
    // t is used as the sine of half the turn: t = 0.5 gives a 60-degree rotation.
    const double t = qMin(1.0, (p1 - p2).length() / 1.1313708498984762);
    const double c = std::cos(std::asin(t));
    out = Quaternion(c, t * axis.x, t * axis.y, t * axis.z);
}

void GLWidget::moveGrabbedPoint(int ddx, int ddy)
{
    if (m_grabbedDividingPoint < 0 || m_grabbedDividingPoint >= m_dividingPoints.size())
        return;
    Point3D step;
    // A relative offset in model units; y is negated because widget y grows downward.
    screenOffsetToModel(ddx, -ddy, step, false);
    setDividingPoint(m_grabbedDividingPoint,
                     m_dividingPoints.at(m_grabbedDividingPoint) + QPointF(step.x, step.y));
}

// The first point whose 10-pixel square holds the pointer.
void GLWidget::grabPointAt(const QPoint &offset)
{
    m_grabbedDividingPoint = -1;
    for (int i = 0; i < m_dividingPoints.size(); ++i) {
        Point3D p;
        modelToScreenXY(m_dividingPoints.at(i).x(), m_dividingPoints.at(i).y(), 0.0, p);
        // The square covers 10 pixels, starting 5 to the left of and below the point.
        const int left = int(p.x - 5.0);
        const int bottom = int(p.y - 5.0);
        if (offset.x() >= left && offset.x() <= left + 9 && offset.y() >= bottom && offset.y() <= bottom + 9) {
            m_grabbedDividingPoint = i;
            return;
        }
    }
}

// No pick candidates are supplied to the view, so a pick finds nothing.
void GLWidget::pickAt(const QPoint &offset)
{
    Q_UNUSED(offset);
    m_pickedIndex = -1;
    updateGL();
}

void GLWidget::updateRegionCursor(int handle)
{
    // Codes from regionHandleAt: 1 inside, 2 bottom edge, 3 top, 4 left, 5 right, 6 bottom-left, 7
    // bottom-right, 8 top-left, 9 top-right, 0 outside.
    switch (handle) {
    case 1:
        setCursor(Qt::SizeAllCursor);
        break;
    case 2:
    case 3:
        setCursor(Qt::SizeVerCursor);
        break;
    case 4:
    case 5:
        setCursor(Qt::SizeHorCursor);
        break;
    case 6:
    case 9:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case 7:
    case 8:
        setCursor(Qt::SizeFDiagCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

// ---------------------------------------------------------------------------
// Hit tests

LayerInfoConfig *GLWidget::infoBoxItemAt(int x, int y) const
{
    for (LayerInfoConfig *item : m_infoBoxItems) {
        // The hit area reaches 20 pixels right of and below the image; y is up, so the bottom is
        // screenY minus the height.
        const int right = item->screenX + item->imageRect.width() + 20;
        const int bottom = item->screenY - item->imageRect.height() - 20;
        if (x > item->screenX && x < right && y < item->screenY && y > bottom)
            return item;
    }
    return nullptr;
}

bool GLWidget::isOnInfoBoxLink(const LayerInfoConfig *item, int x, int y) const
{
    if (!item || item->linkLabel.isEmpty())
        return false;
    const QRect &label = item->labelRect;
    // labelRect is in image pixels, with y down from the item's top, and is turned into y-up
    // offsets here.
    return x >= item->screenX + label.left() && x <= item->screenX + label.right()
        && y >= item->screenY - label.bottom() - 1 && y <= item->screenY - label.top() - 1;
}

// Markers of divided models are not drawn, so they cannot be hit either.
Marker *GLWidget::markerAt(int x, int y) const
{
    for (Marker *marker : m_markers) {
        if (!marker->isVisible() || (marker->model() && marker->model()->isDivided()))
            continue;
        const Point3D position = marker->position();
        Point3D p;
        modelToScreen(position.x, position.y, position.z, p);
        // The hit area is the label image with its bottom-left at the marker's screen point, as
        // drawn with a shift of 0.
        const int left = int(p.x);
        const int bottom = int(p.y);
        const QSize size = marker->image().size();
        if (x >= left && x < left + size.width() && y >= bottom && y < bottom + size.height())
            return marker;
    }
    return nullptr;
}

int GLWidget::regionHandleAt(int x, int y) const
{
    if (m_mouseMode != AssignRegionMode)
        return 0;
    Point3D s1;
    Point3D s2;
    modelToScreen(m_region.x(), m_region.y(), 0.0, s1);
    modelToScreen(m_region.x() + m_region.width(), m_region.y() + m_region.height(), 0.0, s2);
    // The region's corners in widget pixels: x from the centre, and y flipped, so the top comes
    // from the upper model corner.
    const double left = width() / 2 + s1.x;
    const double top = height() / 2 - s2.y;
    const double w = s2.x - s1.x;
    const double h = s2.y - s1.y;
    // A margin of 3 pixels around the rectangle counts as on it.
    if (x < left - 3 || x > left + w + 3 || y < top - 3 || y > top + h + 3)
        return 0;
    // Corners use a diamond of 6 pixels in city-block distance and are tested before the edges.
    const auto nearCorner = [x, y](double cx, double cy) { return std::abs(x - cx) + std::abs(y - cy) <= 6.0; };
    if (nearCorner(left, top))
        return 8;
    if (nearCorner(left + w, top))
        return 9;
    if (nearCorner(left, top + h))
        return 6;
    if (nearCorner(left + w, top + h))
        return 7;
    // Edges are tested 3 pixels outside the line, with 6 pixels of tolerance.
    if (std::abs(y - (top + h + 3)) <= 6.0)
        return 2;
    if (std::abs(y - (top - 3)) <= 6.0)
        return 3;
    if (std::abs(x - (left + w + 3)) <= 6.0)
        return 5;
    if (std::abs(x - (left - 3)) <= 6.0)
        return 4;
    return 1;
}

// Nothing keeps the size positive: a handle dragged past its opposite edge turns the region over.
void GLWidget::dragRegionHandle(int x0, int y0, int x1, int y1)
{
    if (m_mouseMode != AssignRegionMode || m_regionHandle == 0)
        return;
    const double s = pixelSize();
    // The pointer's move in model units, with screen y flipped to point up.
    const Point3D step = screenShift(s * (x1 - x0), s * (y0 - y1));
    const double u = step.x;
    const double t = step.y;
    double x = m_region.x();
    double y = m_region.y();
    double w = m_region.width();
    double h = m_region.height();
    const int handle = m_regionHandle;
    if (handle == 1) {
        x += u;
        y += t;
    }
    if (handle == 2 || handle == 6 || handle == 7) {
        y += t;
        h -= t;
    }
    if (handle == 3 || handle == 8 || handle == 9)
        h += t;
    if (handle == 4 || handle == 6 || handle == 8) {
        x += u;
        w -= u;
    }
    if (handle == 5 || handle == 7 || handle == 9)
        w += u;
    m_region = QRectF(x, y, w, h);
    // Sent on every move of the drag.
    emit regionUpdated(m_region);
}

// ---------------------------------------------------------------------------
// Section-line points

QString GLWidget::dividingPointLabel(const QPointF &point) const
{
    // Shown with the scene offset added back, to three decimals.
    return QStringLiteral("(%1, %2)")
        .arg(QString::number(point.x() + m_sceneOffset.x(), 'f', 3),
             QString::number(point.y() + m_sceneOffset.y(), 'f', 3));
}

Marker *GLWidget::createDividingPointMarker(int number, const QPointF &point) const
{
    // Numbered from 1. The view owns these markers and deletes them in clearDividingPoints and
    // restoreDividingPoints.
    auto *marker = new Marker(nullptr, number, point.x(), point.y(), 0.0, dividingPointLabel(point));
    marker->update();
    return marker;
}

void GLWidget::setDividingPoint(int index, const QPointF &point)
{
    // The index must be valid for m_dividingPoints; the marker is updated only if one exists.
    m_dividingPoints[index] = point;
    if (index < m_dividingPointMarkers.size()) {
        Marker *marker = m_dividingPointMarkers.at(index);
        marker->setText(dividingPointLabel(point));
        marker->setPosition(point.x(), point.y(), 0.0);
    }
}

void GLWidget::addDividingPoint(const QPoint &widgetPos)
{
    const QPoint offset = centreOffset(widgetPos);
    Point3D p;
    screenToModel(offset.x(), offset.y(), p);
    const QPointF point(p.x, p.y);
    m_dividingPoints.append(point);
    m_dividingPointMarkers.append(createDividingPointMarker(m_dividingPoints.size(), point));
    // A sweep line has exactly two points and cuts as soon as the second is placed.
    if (m_mouseMode != SweepLineMode || m_dividingPoints.size() != 2)
        return;
    if (divideModel(true)) {
        leaveMouseMode();
        emit mouseModeChanged();
    } else {
        // A refused sliding line is entered again from its first point.
        clearDividingPoints();
    }
}

// The caller makes the context current.
void GLWidget::deleteMarkerTexture(Marker *marker)
{
    GLuint id = marker->textureId();
    if (id != 0 && context())
        glDeleteTextures(1, &id);
    marker->setTextureId(0);
}

void GLWidget::clearDividingPoints()
{
    m_dividingPoints.clear();
    m_dividingPointsBackup.clear();
    m_grabbedDividingPoint = -1;
    if (m_dividingPointMarkers.isEmpty())
        return;
    // Inside paintGL the context is not made current again, and marker textures are not deleted
    // here.
    const bool current = context() != nullptr && !m_painting;
    if (current)
        makeCurrent();
    while (!m_dividingPointMarkers.isEmpty()) {
        Marker *marker = m_dividingPointMarkers.takeFirst();
        if (current)
            deleteMarkerTexture(marker);
        delete marker;
    }
    if (current)
        doneCurrent();
}

void GLWidget::showDividingPointsCoord(bool visible)
{
    m_dividingPointsCoordVisible = visible;
    update();
}

void GLWidget::backupDividingPoints()
{
    // Copies only the points; restoreDividingPoints rebuilds the markers to match.
    m_dividingPointsBackup = m_dividingPoints;
}

// Points and markers always pair: missing markers are made, surplus ones deleted.
void GLWidget::restoreDividingPoints()
{
    m_dividingPoints = m_dividingPointsBackup;
    m_dividingPointsBackup.clear();
    m_grabbedDividingPoint = -1;
    for (int i = 0; i < m_dividingPoints.size(); ++i) {
        if (i < m_dividingPointMarkers.size())
            setDividingPoint(i, m_dividingPoints.at(i));
        else
            m_dividingPointMarkers.append(createDividingPointMarker(i + 1, m_dividingPoints.at(i)));
    }
    if (m_dividingPointMarkers.size() == m_dividingPoints.size())
        return;
    const bool current = context() != nullptr && !m_painting;
    if (current)
        makeCurrent();
    while (m_dividingPointMarkers.size() > m_dividingPoints.size()) {
        Marker *marker = m_dividingPointMarkers.takeLast();
        if (current)
            deleteMarkerTexture(marker);
        delete marker;
    }
    if (current)
        doneCurrent();
}

// A refused cut leaves no model cut: undone with the models' signals, so their
// watchers follow, and the scene fitted again.
void GLWidget::resetDividedModels()
{
    for (AnalysisModel *model : qAsConst(m_models)) {
        if (model->isDivided())
            model->resetDivide();
    }
    updateBoundingBox();
    autoScale(m_sceneBox);
}

bool GLWidget::divideModel(bool updateScreen)
{
    // One section box for all models, so every model is cut against the same extent.
    const BoundingBox box = AnalysisModel::sectionBox(m_models, false);
    try {
        // Any model that fails undoes the cuts of every model through resetDividedModels.
        for (AnalysisModel *model : qAsConst(m_models))
            model->divide(m_dividingPoints, false, 0.0, box);
    } catch (const SwException &e) {
        resetDividedModels();
        showWarning(this, e.message());
        return false;
    }
    updateBoundingBox();
    autoScale(m_sceneBox);
    if (updateScreen)
        updateGL();
    return true;
}

bool GLWidget::divideModel()
{
    return divideModel(true);
}

void GLWidget::clearDivideModel(bool updateScreen)
{
    for (AnalysisModel *model : qAsConst(m_models)) {
        const QSignalBlocker blocker(model);
        model->resetDivide();
    }
    // The modify mode keeps its edited points for the next cut.
    if (m_mouseMode != ModifySectionMode)
        clearDividingPoints();
    // Leaving the sweep view brings back the kept rotation and box, and swaps the x and z scales
    // back.
    if (m_sectionSweepView) {
        m_rotation = m_sweepSavedRotation;
        m_sceneBox = m_sweepSavedBox;
        std::swap(m_axisScale[0], m_axisScale[2]);
        m_sectionSweepView = false;
        updateBoundingBox();
        autoScale(m_sceneBox);
    }
    updateBoundingBox();
    autoScale(m_sceneBox);
    if (updateScreen)
        updateGL();
}

void GLWidget::clearDivideModel()
{
    clearDivideModel(true);
}

bool GLWidget::readDividingPointsFile(const QString &path)
{
    if (m_models.isEmpty())
        return false;
    // The old points go first, so a failed read leaves none.
    clearDividingPoints();
    QList<QPointF> points;
    try {
        points = SectionPointFile::read(path);
    } catch (const SwException &e) {
        resetDividedModels();
        showWarning(this, e.message());
        return false;
    }
    for (const QPointF &p : qAsConst(points)) {
        // File points are in world coordinates; the scene offset is subtracted.
        const QPointF point = p - m_sceneOffset;
        m_dividingPoints.append(point);
        m_dividingPointMarkers.append(createDividingPointMarker(m_dividingPoints.size(), point));
    }
    return divideModel(true);
}

bool GLWidget::saveDividingPointsFile(const QString &path)
{
    if (m_models.isEmpty())
        return false;
    // Written back in world coordinates, with the first model's offset added.
    const QPointF offset = m_models.first()->modelOffset();
    QList<QPointF> realWorld;
    realWorld.reserve(m_dividingPoints.size());
    for (const QPointF &p : qAsConst(m_dividingPoints))
        realWorld.append(p + offset);
    if (!SaveFile::write(path, SectionPointFile::format(realWorld))) {
        showWarning(this, tr("Cannot write the section point file.") + QLatin1Char('\n') + path);
        return false;
    }
    return true;
}

void GLWidget::enterSectionSweepView()
{
    if (m_sectionSweepView)
        return;
    // The rotation and scene box are kept for clearDivideModel, the axis overlay and Euler drags.
    m_sweepSavedRotation = m_rotation;
    m_sweepSavedBox = m_sceneBox;
    const Quaternion quarterTurn = axisAngle(90, 0, 1, 0);
    // Turns the scene a quarter turn about y; the x and z axis scales swap to match.
    m_rotation = m_rotation * quarterTurn;
    std::swap(m_axisScale[0], m_axisScale[2]);
    updateBoundingBox();

    // A turned copy, used only for the log lines below.
    BoundingBox turned = m_sceneBox;
    double m[16];
    quarterTurn.matrix(m);
    turned.rotate(m);
    const auto log = [](const char *name, const BoundingBox &b) {
        qDebug("Whole Bounding %s (%f,%f,%f)-(%f,%f,%f)", name, b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax);
    };
    log("backup", m_sweepSavedBox);
    log("current", m_sceneBox);
    log("rotated", turned);

    m_sectionSweepView = true;
    updateBoundingBox();
    autoScale(m_sceneBox);
}

// ---------------------------------------------------------------------------
// Walk-through

// The scene turned by rightView maps model (x, y, z) to eye (y, z, x).
Point3D GLWidget::wtEyePoint() const
{
    return Point3D(-m_translation.z, -m_translation.x, -m_translation.y);
}

void GLWidget::setWTEyePoint(const Point3D &eye)
{
    // The inverse of wtEyePoint: eye (x, y, z) gives translation (-y, -z, -x).
    m_translation.set(-eye.y, -eye.z, -eye.x);
}

bool GLWidget::isWalkSurface(ElementLayer *layer) const
{
    // Without a main window every layer counts as walkable.
    return !m_mainWindow || m_mainWindow->isWTTargetLayer(layer);
}

double GLWidget::wtGroundHeight(double x, double y, bool *found) const
{
    bool any = false;
    // The highest surface over (x, y) among the walkable layers of visible models, starting from
    // the bottom of the scene box.
    double best = m_sceneBox.zmin;
    for (AnalysisModel *model : m_models) {
        if (!model->isVisible())
            continue;
        const QList<int> numbers = model->elementLayers();
        for (int number : numbers) {
            ElementLayer *layer = model->elementLayer(number);
            if (!layer || !isWalkSurface(layer))
                continue;
            bool layerFound = false;
            const double h = layer->heightAt(x, y, &layerFound);
            if (h > best)
                best = h;
            any = any || layerFound;
        }
    }
    if (found)
        *found = any;
    // When no surface is hit, the top of the scene box.
    return any ? best : m_sceneBox.zmax;
}

void GLWidget::walkThrough()
{
    // Leaving needs no model: the last one may have closed while walking.
    if (m_wtActive)
        leaveWalkThrough();
    else if (!m_models.isEmpty())
        enterWalkThrough();
}

void GLWidget::enterWalkThrough()
{
    // The normal camera is taken before rightView and the scale reset change it.
    const ViewState normal{m_projectionMode, m_translation, m_viewHalfHeight, m_rotation};
    m_wtView = true;
    m_wtActive = true;
    m_wtHeadingAngle = 0.0;
    // With m_wtView set, rightView sets only the walk rotation and refits.
    rightView();
    m_viewHalfHeight = 1.0;
    // Walking uses unit axis scales; the scene box is rebuilt only if a scale differed.
    if (m_axisScale[0] != 1.0 || m_axisScale[1] != 1.0 || m_axisScale[2] != 1.0) {
        std::fill(std::begin(m_axisScale), std::end(m_axisScale), 1.0);
        updateBoundingBox();
    }
    // Kept after the steps above, whose scene-box updates would shift its depth.
    m_wtSavedView = normal;
    const double ground = wtGroundHeight(-m_translation.x, -m_translation.y, nullptr);
    const Point3D old = m_translation;
    // The eye starts over the point the normal view was centred on, m_wtOffsetZ above the ground
    // there, in the order wtEyePoint reads.
    m_translation.set(clampTranslation(old.y), clampTranslation(-(m_wtOffsetZ + ground)),
                      clampTranslation(old.x));
    updateGL();
    emit viewUpdated(this);
    update();
}

void GLWidget::leaveWalkThrough()
{
    // The route timer and steering stop first; the saved camera comes back as it was, with no
    // refit.
    wtStopAutoRoute();
    m_wtSteeringTimer->stop();
    m_wtSteeringActive = false;
    m_wtHeading = QQuaternion();
    m_projectionMode = m_wtSavedView.projectionMode;
    m_translation = m_wtSavedView.translation;
    m_viewHalfHeight = m_wtSavedView.viewHalfHeight;
    m_wtView = false;
    m_wtActive = false;
    m_rotation = m_wtSavedView.rotation;
    if (m_mainWindow)
        m_mainWindow->endWalkThrough();
    update();
}

void GLWidget::wtMove(double x, double y, double z)
{
    Q_UNUSED(x);
    if (!m_wtActive)
        return;
    // Only the forward amount y moves the eye, scaled by the acceleration factor along the
    // heading. Example: heading 90, y 0.5 and factor 2 move the x translation by -1.
    const double d = y * m_wtAccelFactor;
    const double a = m_wtHeadingAngle * DegreesToRadians;
    m_translation.x -= std::sin(a) * d;
    m_translation.z += std::cos(a) * d;
    // With keep-Z the eye follows the ground, m_wtOffsetZ above it, and keeps its height where no
    // surface is found; otherwise z moves freely.
    if (m_wtKeepZ) {
        bool found = false;
        const double ground = wtGroundHeight(-m_translation.z, -m_translation.x, &found);
        if (found)
            m_translation.y = -(m_wtOffsetZ + ground);
    } else {
        m_translation.y -= z;
    }
    update();
}

void GLWidget::wtUp()
{
    // With keep-Z the height above the ground changes; otherwise the eye moves up by 0.1.
    if (m_wtKeepZ)
        shiftWTOffsetZ(WTStep);
    else
        wtMove(0.0, 0.0, WTStep);
}

void GLWidget::wtDown()
{
    if (m_wtKeepZ)
        shiftWTOffsetZ(-WTStep);
    else
        wtMove(0.0, 0.0, -WTStep);
}

void GLWidget::shiftWTOffsetZ(double shift)
{
    m_wtOffsetZ += shift;
    // A move of zero applies the new offset at once.
    wtMove(0.0, 0.0, 0.0);
}

void GLWidget::wtRotate(double angle)
{
    if (!m_wtActive)
        return;
    m_wtHeadingAngle += angle;
    // The heading is kept as an angle for wtMove and as a quaternion for the eye matrix,
    // normalized so rounding does not build up.
    m_wtHeading = (m_wtHeading * QQuaternion::fromAxisAndAngle(0.0f, 1.0f, 0.0f, float(angle))).normalized();
    update();
}

void GLWidget::wtSteering()
{
    if (!m_wtActive || !m_wtSteeringActive)
        return;
    // On each tick the horizontal distance from the press turns and the vertical distance moves;
    // dragging up moves forward. Example: a pointer 100 pixels right in a 500-pixel view turns 1
    // degree per tick.
    wtRotate(WTTurnPerWidth * (m_wtPointerPoint.x() - m_wtPressPoint.x()) / qMax(1, width()));
    wtMove(0.0, -(m_wtPointerPoint.y() - m_wtPressPoint.y()) / qMax(1, height()), 0.0);
    emit viewUpdated(this);
}

void GLWidget::setWTKeepZ(bool keep)
{
    if (!m_wtActive)
        return;
    m_wtKeepZ = keep;
    update();
}

void GLWidget::setWTEyeAngle(int angle)
{
    if (!m_wtActive)
        return;
    // Pitch is limited to plus or minus 45 degrees.
    const int clamped = qBound(-45, angle, 45);
    if (clamped == m_wtEyeAngle)
        return;
    m_wtEyeAngle = clamped;
    update();
}

void GLWidget::setWTAccelFactor(double accel)
{
    if (!m_wtActive || std::isnan(accel))
        return;
    // NaN is rejected; other values are limited to the range 1 to 10.
    m_wtAccelFactor = qBound(1.0, accel, 10.0);
}

int GLWidget::wtOpenAutoDriveFile(const QString &path, bool current, QString *error)
{
    if (m_models.isEmpty())
        return -1;
    // The first model's offset is handed to the route reader.
    const QPointF offset = m_models.first()->modelOffset();
    auto route = std::make_unique<WTRoute>();
    try {
        if (!route->readFile(path, offset.x(), offset.y()))
            return -1;
    } catch (const SwException &e) {
        if (error)
            *error = e.message();
        return -1;
    }
    // Routes are owned here; the return value is the new route's index.
    m_wtRoutes.push_back(std::move(route));
    if (current) {
        // Only a route opened as current moves the eye to its point.
        m_wtCurrentRoute = m_wtRoutes.back().get();
        wtSetCurrentPoint(m_wtCurrentRoute->currentPoint());
    }
    return int(m_wtRoutes.size()) - 1;
}

int GLWidget::wtOpenAutoDriveFile(const QString &path)
{
    return wtOpenAutoDriveFile(path, false);
}

void GLWidget::wtClearAutoDriveFiles()
{
    // The timer stops before the routes are freed, so no tick reads a freed route.
    wtStopAutoRoute();
    m_wtCurrentRoute = nullptr;
    m_wtRoutes.clear();
}

void GLWidget::wtSetCurrentAutoRoute(int index)
{
    if (index < 0 || index >= wtNumberOfRouteFiles()) {
        qDebug("Illegal parameter : GLWidget::wtSetCurrentAutoRoute");
        return;
    }
    wtSetCurrentAutoRoute(m_wtRoutes[size_t(index)].get());
}

void GLWidget::wtSetCurrentAutoRoute(const QString &path)
{
    for (const std::unique_ptr<WTRoute> &route : m_wtRoutes) {
        // Names are compared without case; an unknown name changes nothing.
        if (route->name().compare(path, Qt::CaseInsensitive) == 0) {
            wtSetCurrentAutoRoute(route.get());
            return;
        }
    }
}

void GLWidget::wtSetCurrentAutoRoute(WTRoute *route)
{
    if (!route || route == m_wtCurrentRoute)
        return;
    m_wtCurrentRoute = route;
    wtSetCurrentPoint(route->currentPoint());
}

// Outside walk-through the normal camera is not the eye: it stays where it is.
void GLWidget::wtSetCurrentPoint(const WTRoutePoint *point)
{
    if (!point || !m_wtActive)
        return;
    const Point3D &p = point->position;
    // With keep-Z the route's z is read as a height above the ground.
    const double z = m_wtKeepZ ? p.z + wtGroundHeight(p.x, p.y, nullptr) : p.z;
    setWTEyePoint(Point3D(p.x, p.y, z));
    // Turns by the difference, so the heading becomes the point's heading.
    wtRotate(point->heading() - m_wtHeadingAngle);
    emit viewUpdated(this);
}

void GLWidget::wtStartAutoRoute(WTRoute::TravelMode mode)
{
    if (m_wtRoutes.empty())
        return;
    // With no current route, the last one opened is used.
    if (!m_wtCurrentRoute)
        m_wtCurrentRoute = m_wtRoutes.back().get();
    m_wtCurrentRoute->setTravelMode(mode);
    // A second start replaces the running timer rather than leaving it unowned.
    wtStopAutoRoute();
    m_wtRouteTimer = new QTimer(this);
    connect(m_wtRouteTimer, &QTimer::timeout, this, &GLWidget::wtAutoRoute);
    m_wtRouteTimer->start(WTRouteMs);
}

void GLWidget::wtStopAutoRoute()
{
    if (!m_wtRouteTimer)
        return;
    m_wtRouteTimer->stop();
    delete m_wtRouteTimer;
    m_wtRouteTimer = nullptr;
}

void GLWidget::wtAutoRoute()
{
    // Each tick moves the eye to the route's next point.
    if (m_wtCurrentRoute && m_wtCurrentRoute->pointCount() > 0)
        wtSetCurrentPoint(m_wtCurrentRoute->next());
}

QString GLWidget::wtGetRouteName(int index) const
{
    if (index < 0 || index >= wtNumberOfRouteFiles()) {
        qDebug("Illegal parameter : GLWidget::wtGetRouteName");
        return QString();
    }
    return m_wtRoutes[size_t(index)]->name();
}

int GLWidget::wtGetCurrentRouteIndex() const
{
    // A linear search; -1 when no route is current.
    for (size_t i = 0; i < m_wtRoutes.size(); ++i) {
        if (m_wtRoutes[i].get() == m_wtCurrentRoute)
            return int(i);
    }
    return -1;
}
