#include "imagefile/png_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace trimlet {

void pngErrorReturn(png_structp png, png_const_charp message) {
  const int error = errno;
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  const char* text = message ? message : "unknown error";
  // The library's own writes fail with "Write Error" right after the
  // failed write; the system's reason (a full disk) follows it.
  const bool io = std::strcmp(text, "Write Error") == 0;
  if (io && error != 0)
    std::snprintf(state->message, sizeof state->message, "%s: %s", text, std::strerror(error));
  else
    std::snprintf(state->message, sizeof state->message, "%s", text);
  std::longjmp(state->jump, 1);
}

void pngWarning(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  const char* text = message ? message : "unknown warning";
  // Not printed: the caller names the file; the metadata chunks' warnings
  // are kept for it.
  // The library names the chunk first ("iCCP: ...") in chunk warnings.
  const bool metadataChunk =
      std::strncmp(text, "iCCP", 4) == 0 || std::strncmp(text, "eXIf", 4) == 0;
  if (metadataChunk && state->chunkWarningCount < kPngKeptWarnings) {
    std::snprintf(state->chunkWarnings[state->chunkWarningCount], sizeof state->chunkWarnings[0],
                  "%s", text);
    ++state->chunkWarningCount;
  }
}

}  // namespace trimlet
