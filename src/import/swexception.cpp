/*
 * Holds the out-of-line definition of the exception's virtual destructor.
 */
#include "swexception.h"

SwException::~SwException() = default;
