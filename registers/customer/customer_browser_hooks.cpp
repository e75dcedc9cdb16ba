#include "registers/customer/customer_browser_hooks.h"

#include <array>

#include "core/session/session_context.h"

namespace registers::customer_browser {

namespace {

struct Hooks {
  std::array<ConsoleOpener, 4> consoles;
  CrmEventOpener crm_event;
  RecurringEventOpener recurring_event;
};

Hooks& hooks() { return Session().State<Hooks>(); }

}  // namespace

void install_console(Console console, ConsoleOpener opener) {
  hooks().consoles[static_cast<std::size_t>(console)] = std::move(opener);
}
void install_crm_event(CrmEventOpener opener) { hooks().crm_event = std::move(opener); }
void install_recurring_event(RecurringEventOpener opener) {
  hooks().recurring_event = std::move(opener);
}

const ConsoleOpener& console_opener(Console console) {
  return hooks().consoles[static_cast<std::size_t>(console)];
}
const CrmEventOpener& crm_event_opener() { return hooks().crm_event; }
const RecurringEventOpener& recurring_event_opener() { return hooks().recurring_event; }

std::string unavailable_text(const std::string& caption) {
  return "A função \"" + caption + "\" não está disponível nesta versão.";
}

}  // namespace registers::customer_browser
