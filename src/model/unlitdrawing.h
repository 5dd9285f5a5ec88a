#ifndef UNLITDRAWING_H
#define UNLITDRAWING_H

#include <QtGui/qopengl.h>

// Lines, points and flat shapes drawn in their own colours inside a lit scene:
// lighting and light 0 off and colour material on while the object lives, and the
// light switches, with the material that colour material overwrote, set back by
// explicit calls when it goes (some drivers' attribute stacks do not bring light 0
// back). A display list cannot know the state it will run in: one being compiled
// leaves the lit state that models are drawn in, and the material to the next lit
// drawing, which sets its own. Nested objects leave the restoring to the outermost.
class UnlitDrawing
{
public:
    UnlitDrawing();
    ~UnlitDrawing();

    UnlitDrawing(const UnlitDrawing &) = delete;
    UnlitDrawing &operator=(const UnlitDrawing &) = delete;

private:
    bool m_outermost = false;
    bool m_materialSaved = false;
    GLboolean m_lighting = GL_TRUE;
    GLboolean m_light0 = GL_TRUE;
    GLboolean m_colorMaterial = GL_FALSE;
    // Ambient and diffuse of the front and of the back faces.
    GLfloat m_material[2][2][4] = {};
};

#endif // UNLITDRAWING_H
