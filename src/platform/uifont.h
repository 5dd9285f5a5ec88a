#ifndef UIFONT_H
#define UIFONT_H

// The Windows UI font that data files and defaults name is not installed on
// other systems; map it to an installed sans-serif face that covers Japanese.
namespace UiFont {
void installSubstitutions();
}

#endif // UIFONT_H
