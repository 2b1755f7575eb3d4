#include "translate/MODTranslate.h"

namespace vantorix {

void Translate(Engine&, Form&, const std::string&) {}

}  // namespace vantorix
