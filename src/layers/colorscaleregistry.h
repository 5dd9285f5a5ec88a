#ifndef COLORSCALEREGISTRY_H
#define COLORSCALEREGISTRY_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ColorScale;
class QPixmap;
class QWidget;

// The named colour scales: the user's registered ones (numbers 0 .. R - 1,
// saved in the user's file) followed by the built-in ones.
class ColorScaleRegistry
{
    Q_DECLARE_TR_FUNCTIONS(ColorScaleRegistry)

public:
    static ColorScaleRegistry *instance();

    ColorScaleRegistry();
    ~ColorScaleRegistry();
    ColorScaleRegistry(const ColorScaleRegistry &) = delete;
    ColorScaleRegistry &operator=(const ColorScaleRegistry &) = delete;

    void load(const QString &path, bool predefined);
    void save();
    void add(const QString &name, ColorScale *scale);
    void remove(int i);
    void rename(int i, const QString &name);
    ColorScale *at(int i) const;
    QString nameAt(int i) const;
    QStringList registeredNames() const;
    void drawScale(int i, QPixmap *pixmap) const;
    ColorScale *selectScale(QWidget *parent) const;
    void clear(bool alsoPredefined);

    int count() const;
    int registeredCount() const { return int(m_registered.size()); }
    QString filePath() const { return m_filePath; }

private:
    using ScaleList = std::vector<std::unique_ptr<ColorScale>>;

    static ScaleList readFile(const QString &path);
    void keepUnreadableFileAside();

    QString m_filePath;
    ScaleList m_registered;
    ScaleList m_predefined;
    bool m_unreadableFile = false; // the user's file failed to load; keep it before saving over it
};

#endif // COLORSCALEREGISTRY_H
