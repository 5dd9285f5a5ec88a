#ifndef LITMATERIAL_H
#define LITMATERIAL_H

class QColor;

// The lit material that surfaces, glyphs and markers share.
namespace LitMaterial {

// Both faces: the colour as diffuse, half of it as ambient, a dim specular and no
// emission, all with the colour's alpha.
void apply(const QColor &color);

} // namespace LitMaterial

#endif // LITMATERIAL_H
