// The one error handler. A routine that traps errors calls HandleError from its catch block;
// the handler reads the exception in flight (a run-time error, a database error, or any other
// std::exception), rolls back an open transaction, writes the row of `voq_ErrorLOG` (outside
// the rolled-back work, so it stays), shows the message of the error's class when asked and
// answers what the routine is to do. An error that struck while a transaction was open ends
// the program when `critical` is set: the desktop is told and vb::EndProgram is thrown, so no
// code of the caller runs after it; except when another workstation or the network caused it
// (a deadlock, a lock held past the lock timeout, a lost connection): the transaction is
// undone whole, the user is told why and the program goes on. The busy state ends first, so
// no hourglass or wait window stays over the message. A retry is offered only for an error
// that may succeed when repeated: never for bad data, a broken constraint or a syntax error.
#pragma once

#include <source_location>
#include <string>

namespace Marn_Generic {

// Answers of HandleError.
enum HandleErrorAnswer : int {
  kErrorEnd = 0,    // end (the program, or the routine when nothing is to be shown)
  kErrorRetry = 1,  // run the failed statement again
  kErrorNext = 2,   // go on with the next statement
  kErrorLeave = 3,  // leave the routine with failure
};

// Must be called while an exception is being handled (inside a catch block). `source` names
// the form or class and routine ("frmCustomer.VoqSave()"), written into the error log; when
// empty, the calling function's name is written. `where` gives the log its line number.
// In silent mode (Session().Silent) nothing is shown and nothing is asked.
int HandleError(bool show_message = true, bool critical = true, const std::string& source = {},
                std::source_location where = std::source_location::current());

// For a unit of work that was undone whole and is not to be offered again (DoTransaction gave
// up on it): the error in flight is logged as HandleError logs it and the user is told what
// happened and that nothing was saved; nothing is asked, and in silent mode nothing is shown.
// Must be called inside a catch block.
void ReportFailedWork(const std::string& source,
                      std::source_location where = std::source_location::current());

// The name of the window the user works in, for the error log: "INDETERMINADO" when none.
std::string ActiveWindowName();

}  // namespace Marn_Generic
