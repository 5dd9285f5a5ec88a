/*
 * Registers Japanese-capable sans-serif families as substitutes for two Windows UI font names, so
 * Qt can resolve those names to a face that is installed.
 */
#include "uifont.h"

#include <QFont>
#include <QStringList>

namespace UiFont {

void installSubstitutions()
{
    // The static makes every later call do nothing.
    static const bool installed = [] {
        const QStringList candidates{
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
            QStringLiteral("IPAexGothic"), QStringLiteral("IPAGothic"),
            QStringLiteral("VL Gothic"), QStringLiteral("Droid Sans Fallback")};
        QFont::insertSubstitutions(QStringLiteral("メイリオ"), candidates);
        QFont::insertSubstitutions(QStringLiteral("Meiryo UI"), candidates);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace UiFont
