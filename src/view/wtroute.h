#ifndef WTROUTE_H
#define WTROUTE_H

#include "point3d.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

// One point of a walk-through route. Headings: 0 towards -x, 90 towards +y,
// 180 towards +x, 270 towards -y.
struct WTRoutePoint
{
    // x and y without the scene offset; z as read.
    Point3D position;
    // Towards the next point, in degrees.
    double direction = 0.0;
    // The file's extra turn of the view at this point.
    double turnAngle = 0.0;

    // direction + turnAngle, wrapped into -360 .. 360.
    double heading() const;
};

// A named list of points read from a route file, with the cursor the eye
// stands on; driving moves the cursor forwards or backwards, wrapping round.
class WTRoute
{
    Q_DECLARE_TR_FUNCTIONS(WTRoute)

public:
    enum TravelMode { Forward = 0, Backward = 1 };

    // Bounds that keep any file from exhausting memory.
    static const int maxPoints = 1000000;
    static const int maxLineLength = 4096;

    WTRoute() = default;
    ~WTRoute();
    WTRoute(const WTRoute &) = delete;
    WTRoute &operator=(const WTRoute &) = delete;

    // Lines "x,y,z[,turn]"; '#' or ';' as first character comments a line out.
    // False when no point was read, or the file holds too many. Throws
    // SwException, naming the line, for a number that is not finite.
    bool readFile(const QString &path, double offsetX, double offsetY);
    void clear();

    QString name() const { return m_name; }
    int pointCount() const { return int(m_points.size()); }
    WTRoutePoint *point(int index) const { return m_points.at(size_t(index)).get(); }
    int currentIndex() const { return m_currentIndex; }
    // The route must have points.
    WTRoutePoint *currentPoint() const { return point(m_currentIndex); }
    WTRoutePoint *next();
    TravelMode travelMode() const { return m_travelMode; }
    void setTravelMode(TravelMode mode) { m_travelMode = mode; }

private:
    bool readPoints(const QString &path, double offsetX, double offsetY);
    template<typename Text>
    static double number(const Text &field, int lineNumber);
    template<typename Fields>
    static bool fillPoint(const Fields &fields, double offsetX, double offsetY, int lineNumber,
                          WTRoutePoint *point);
    void computeDirections();

    QString m_name;
    std::vector<std::unique_ptr<WTRoutePoint>> m_points;
    TravelMode m_travelMode = Forward;
    int m_currentIndex = 0;
};

#endif // WTROUTE_H
