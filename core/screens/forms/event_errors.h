// The handler of errors that escape a user event: HandleError, so no error reaches the user as
// the bare text of its exception. The program's start installs it on the form layer.
#pragma once

namespace Marn_Generic {

void InstallEventErrorHandler();

}  // namespace Marn_Generic
