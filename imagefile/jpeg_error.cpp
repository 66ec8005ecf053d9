/*
 * Routes libjpeg's fatal errors, warnings and messages through a JpegErrorManager whose first
 * member is the library's own manager. installJpegErrorManager clears the texts and flags, keeps
 * the standard emit_message and puts in these handlers; it must run before the codec structure is
 * created. A fatal error, or failJpeg, stores a message and longjmps to the jump point the caller
 * armed.
 */
#include "imagefile/jpeg_error.h"

#include <jerror.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace trimlet {

namespace {

JpegErrorManager* managerOf(j_common_ptr cinfo) {
  return reinterpret_cast<JpegErrorManager*>(cinfo->err);
}

[[noreturn]] void jumpBack(j_common_ptr cinfo) {
  // Read first, before formatting can change errno.
  const int error = errno;
  JpegErrorManager* manager = managerOf(cinfo);
  const int code = cinfo->err->msg_code;
  if (code == JERR_FILE_WRITE && error != 0) {
    // Raised right after the failed write: the system's reason (a full
    // disk), not the library's guess.
    std::snprintf(manager->message, sizeof manager->message, "Output file write error: %s",
                  std::strerror(error));
  } else {
    (*cinfo->err->format_message)(cinfo, manager->message);
  }
  std::longjmp(manager->jump, 1);
}

// Warnings are kept for the caller, who knows the file's name, instead of
// going to standard error.
void keepWarning(j_common_ptr cinfo) {
  JpegErrorManager* manager = managerOf(cinfo);
  // Only the first warning is kept; later ones leave it unchanged.
  if (manager->warning[0] == '\0') (*cinfo->err->format_message)(cinfo, manager->warning);
}

void emitMessage(j_common_ptr cinfo, int level) {
  JpegErrorManager* manager = managerOf(cinfo);
  // A negative level is a warning.
  if (level < 0 && manager->prematureEndIsFatal) {
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) manager->fileEnded = true;
    if (cinfo->err->msg_code == JWRN_HIT_MARKER) {
      // Once the source has ended, the cut is reported as the end of the file.
      if (manager->fileEnded) cinfo->err->msg_code = JWRN_JPEG_EOF;
      jumpBack(cinfo);
    }
  }
  // The standard emitter may pass the warning on to output_message, here keepWarning.
  manager->standardEmit(cinfo, level);
}

}  // namespace

void failJpeg(j_common_ptr cinfo, const char* message) {
  JpegErrorManager* manager = managerOf(cinfo);
  std::snprintf(manager->message, sizeof manager->message, "%s", message);
  std::longjmp(manager->jump, 1);
}

jpeg_error_mgr* installJpegErrorManager(JpegErrorManager* manager) {
  std::memset(manager->message, 0, sizeof manager->message);
  std::memset(manager->warning, 0, sizeof manager->warning);
  manager->prematureEndIsFatal = false;
  manager->fileEnded = false;
  jpeg_error_mgr* standard = jpeg_std_error(&manager->pub);
  manager->standardEmit = standard->emit_message;
  standard->error_exit = jumpBack;
  standard->emit_message = emitMessage;
  standard->output_message = keepWarning;
  return standard;
}

}  // namespace trimlet
