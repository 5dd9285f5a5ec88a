/*
 * Builds bitmap-font display lists per point size and draws text through them. generate takes
 * consecutive blocks of GlyphCount lists starting at FirstListBase, and generateStandardSizes
 * records the base for each even size from 8 to 24. draw picks a size through chooseSize and calls
 * one list per byte.
 */
#include "scenetext.h"

#include "scenefont.h"

#include <QFontDatabase>
#include <QtGui/qopengl.h>

int SceneText::generate(const QString &family, int height, bool bold, bool italic, int base)
{
    const int listBase = base == -1 ? m_nextListBase : base;
    qDebug("GLWidget::generateFontDisplayLists generated fontListBase = %d", listBase);
    if (!SceneFont::buildDisplayLists(family, height, bold, italic, unsigned(listBase))) {
        qDebug("GLWidget::generateFontDisplayLists: Could not generate display lists for font '%s'",
               qPrintable(family));
    }
    // Only automatically chosen bases advance the counter; an explicit base leaves it where it
    // was.
    if (base == -1)
        m_nextListBase += SceneFont::GlyphCount;
    return listBase;
}

void SceneText::generateStandardSizes(const QString &family)
{
    m_listBases.clear();
    m_nextListBase = FirstListBase;
    for (int size = 8; size <= LargestSize; size += 2)
        m_listBases.insert(size, generate(family, size, false, false));
}

int SceneText::chooseSize(int pointSize, const QHash<int, int> &listBases)
{
    if (pointSize >= LargestSize)
        return LargestSize;
    // Starting from LargestSize makes it the fallback. Example: with keys 8 to 24, pointSize 11
    // gives 12 and pointSize 7 gives 8.
    int chosen = LargestSize;
    for (auto it = listBases.constBegin(); it != listBases.constEnd(); ++it) {
        if (it.key() >= pointSize && it.key() < chosen)
            chosen = it.key();
    }
    return chosen;
}

int SceneText::listBase(int pointSize) const
{
    return m_listBases.value(chooseSize(pointSize, m_listBases), 0);
}

void SceneText::draw(double x, double y, double z, const char *text, int pointSize) const
{
    const int base = listBase(pointSize);
    if (base == 0 || !text)
        return;
    glRasterPos3f(float(x), float(y), float(z));
    // Saving the list attributes brings back the caller's list base after drawing.
    glPushAttrib(GL_LIST_BIT);
    glListBase(GLuint(base));
    const auto *bytes = reinterpret_cast<const GLubyte *>(text);
    GLsizei length = 0;
    while (bytes[length] != 0)
        ++length;
    glCallLists(length, GL_UNSIGNED_BYTE, bytes);
    glPopAttrib();
}

QString SceneText::fixedPitchFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}
