/*
 * Routes exceptions that escape a user event to the shared error handling.
 */
#include "core/screens/forms/event_errors.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "platform/ui/dispatch.h"

namespace Marn_Generic {

void InstallEventErrorHandler() {
  ui::set_error_handler([](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const ui::EndProgram&) {
      // Passed on untouched, since ending the program is not an error to report.
      throw;
    } catch (...) {
      HandleError(true, false, ActiveWindowName() + " (evento)");
    }
  });
}

}  // namespace Marn_Generic
