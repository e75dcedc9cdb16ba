// The cheque register's dialogs that screens below it open: the registration of a new cheque
// and the post-dated cheques of an instalment, installed by the cheque forms at the program's start
// (empty until then).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::cheques {

// Registers a new cheque through the registration form; its key, none when the user closed
// the form without saving.
using NewChequeDialog = std::function<std::optional<std::string>()>;
NewChequeDialog& new_cheque_dialog();

// The post-dated cheques that pay one instalment of `value` due on `due`, registered when the
// user confirms them; their keys, none when the entry was not confirmed (nothing registered).
using PreDatedChequesDialog =
    std::function<std::optional<std::vector<std::string>>(vb::DateTime due, vb::Currency value)>;
PreDatedChequesDialog& predated_cheques_dialog();

}  // namespace finance::cheques
