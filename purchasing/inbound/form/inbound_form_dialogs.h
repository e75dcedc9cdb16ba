// The dialogs the inbound document form opens that are built apart from it: the CT-e
// reference dialog.
// Each is installed in the session by its owner; while one is not installed the command that
// opens it tells the user the function is not available in this version.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace purchasing::inbound {

class frm_Fiscal_Document_In;

// The CT-e reference dialog: the inbound (first) or outbound (second) key of the chosen
// document, nullopt when it was closed without a choice.
using CteReferenceDialog = std::function<std::optional<std::pair<std::string, std::string>>()>;

struct InboundFormDialogs {
  CteReferenceDialog cte_reference;
};

// The session's dialogs (none installed in a fresh session).
InboundFormDialogs& inbound_form_dialogs();

// "A função "<caption>" não está disponível nesta versão."
std::string unavailable_text(const std::string& caption);

}  // namespace purchasing::inbound
