#ifndef ASCIINUMBER_H
#define ASCIINUMBER_H

#include <QtGlobal>

// Numbers in the raw bytes of a text file, read as QByteArray reads them: blanks
// around ignored, a leading '+' allowed, the whole text one number, C locale.
namespace AsciiNumber {

// No number, NaN or infinity reads as 0.
double toReal(const char *begin, const char *end);
// True when the text is one number, NaN and infinity included.
bool isNumber(const char *begin, const char *end);
// False when the text is no integer or lies outside 64 bits.
bool toInteger(const char *begin, const char *end, qint64 *value);

} // namespace AsciiNumber

#endif // ASCIINUMBER_H
