#ifndef SCENETEXT_H
#define SCENETEXT_H

#include <QHash>
#include <QString>

// The bitmap fonts of one GL context by size, and the text drawing on them.
class SceneText
{
public:
    static constexpr int FirstListBase = 2000;
    static constexpr int LargestSize = 24;

    // Builds the 256 lists of one font at base, or at the next free base when
    // base is -1 (which then advances); answers the base even on failure.
    int generate(const QString &family, int height, bool bold, bool italic, int base = -1);
    // Forgets the lists of an old context and builds the sizes 8, 10, ..., 24.
    void generateStandardSizes(const QString &family);

    void setListBase(int pointSize, int base) { m_listBases.insert(pointSize, base); }
    const QHash<int, int> &listBases() const { return m_listBases; }
    int nextListBase() const { return m_nextListBase; }

    // The generated size that draws pointSize: the smallest one not below it,
    // and the largest size for pointSize 24 and above.
    static int chooseSize(int pointSize, const QHash<int, int> &listBases);
    // 0 when no font of the chosen size exists.
    int listBase(int pointSize) const;

    // One list call per byte of the zero-terminated text, at the raster
    // position of (x, y, z), in the current colour.
    void draw(double x, double y, double z, const char *text, int pointSize) const;

    // The family the scene fonts use: the system's fixed-pitch face.
    static QString fixedPitchFamily();

private:
    QHash<int, int> m_listBases;
    int m_nextListBase = FirstListBase;
};

#endif // SCENETEXT_H
