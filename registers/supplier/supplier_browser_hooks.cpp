#include "registers/supplier/supplier_browser_hooks.h"

#include "core/session/session_context.h"

namespace registers::supplier_browser {

namespace {

struct Hooks {
  RecordOpener record;
  InvoicesOpener invoices;
  CrmEventOpener crm_event;
};

Hooks& hooks() { return Session().State<Hooks>(); }

}  // namespace

void install_record_window(RecordOpener opener) { hooks().record = std::move(opener); }
void install_invoices(InvoicesOpener opener) { hooks().invoices = std::move(opener); }
void install_crm_event(CrmEventOpener opener) { hooks().crm_event = std::move(opener); }

const RecordOpener& record_opener() { return hooks().record; }
const InvoicesOpener& invoices_opener() { return hooks().invoices; }
const CrmEventOpener& crm_event_opener() { return hooks().crm_event; }

std::string unavailable_text(const std::string& caption) {
  return "A função \"" + caption + "\" não está disponível nesta versão.";
}

}  // namespace registers::supplier_browser
