#include "translate/MODTranslate.h"

namespace vantorix {

void Translate(Quellar&, Form&, const std::string&) {}

}  // namespace vantorix
