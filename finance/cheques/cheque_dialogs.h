// The cheque register's dialogs that screens below it open: the registration of a new cheque,
// installed by the cheque forms at the program's start (empty until then).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace finance::cheques {

// Registers a new cheque through the registration form; its key, none when the user closed
// the form without saving.
using NewChequeDialog = std::function<std::optional<std::string>()>;
NewChequeDialog& new_cheque_dialog();

}  // namespace finance::cheques
