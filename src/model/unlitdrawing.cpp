/*
 * Switches lighting off for flat-coloured drawing and switches it back afterwards. A file-wide
 * counter of open scopes lets only the outermost object save and restore state, and saving happens
 * only while no display list is being compiled.
 */
#include "unlitdrawing.h"

namespace {

int openScopes = 0;

const GLenum Faces[2] = {GL_FRONT, GL_BACK};
// What colour material tracks in its default mode.
const GLenum Tracked[2] = {GL_AMBIENT, GL_DIFFUSE};

void setEnabled(GLenum capability, GLboolean on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

bool compilingList()
{
    GLint list = 0;
    glGetIntegerv(GL_LIST_INDEX, &list);
    // GL_LIST_INDEX is the name of the list being compiled, or 0 when none is.
    return list != 0;
}

} // namespace

UnlitDrawing::UnlitDrawing()
    : m_outermost(openScopes++ == 0)
{
    if (m_outermost && !compilingList()) {
        m_lighting = glIsEnabled(GL_LIGHTING);
        m_light0 = glIsEnabled(GL_LIGHT0);
        m_colorMaterial = glIsEnabled(GL_COLOR_MATERIAL);
        for (int f = 0; f < 2; ++f) {
            for (int p = 0; p < 2; ++p)
                glGetMaterialfv(Faces[f], Tracked[p], m_material[f][p]);
        }
        // Left false while compiling a list, so the destructor then writes back no material.
        m_materialSaved = true;
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
}

UnlitDrawing::~UnlitDrawing()
{
    // Decremented before the early return so that nested scopes keep the count balanced.
    --openScopes;
    if (!m_outermost)
        return;
    // Colour material goes off first, or it would track the current colour again.
    setEnabled(GL_COLOR_MATERIAL, m_colorMaterial);
    // Material goes back only when colour material was off; when it was on, it follows the current
    // colour anyway.
    if (m_materialSaved && !m_colorMaterial) {
        for (int f = 0; f < 2; ++f) {
            for (int p = 0; p < 2; ++p)
                glMaterialfv(Faces[f], Tracked[p], m_material[f][p]);
        }
    }
    setEnabled(GL_LIGHTING, m_lighting);
    setEnabled(GL_LIGHT0, m_light0);
}
