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
// The fast road for the numbers files mostly hold: [-]digits[.digits][e[+|-]digits], the
// whole text, no blanks. It gives what from_chars gives, where the digits and the power of
// ten are exact doubles, so that one product or quotient rounds once; false for every other
// text, which the caller reads the general way.
bool readPlainReal(const char *begin, const char *end, double *value);
// False when the text is no integer or lies outside 64 bits.
bool toInteger(const char *begin, const char *end, qint64 *value);

} // namespace AsciiNumber

#endif // ASCIINUMBER_H
