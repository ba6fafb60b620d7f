/*
 * Fills the table of OpenGL functions from the shared list, stopping at the first name the loader
 * cannot find; later entries keep their former value.
 */
#include "platform/render/backend/GlFunctions.h"

namespace tarn {

bool GlFunctions::Load(void* (*getProc)(const char*), std::string& error) {
#define TARN_GL_LOAD(type, name)                          \
  name = reinterpret_cast<type>(getProc("gl" #name));     \
  if (name == nullptr) {                                  \
    error = "the OpenGL function gl" #name " is missing"; \
    return false;                                         \
  }
  TARN_GL_FUNCTIONS(TARN_GL_LOAD)
#undef TARN_GL_LOAD
  return true;
}

}  // namespace tarn
