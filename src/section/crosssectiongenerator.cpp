#include "crosssectiongenerator.h"

CrossSectionGenerator::~CrossSectionGenerator() = default;
