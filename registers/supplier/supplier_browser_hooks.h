// The windows the supplier browser opens that other areas own: the supplier record window
// (new, change, details), the inbound-document browser and the CRM event window. Each owner
// installs its opener in the session; while none is installed the browser tells the user the
// function is not available.
#pragma once

#include <functional>
#include <string>

namespace registers::supplier_browser {

// How the record window is opened: a new supplier (after the insert right is checked), the
// supplier of `key` switched to editing (the window checks the edit right), or shown read-only.
// An empty key opens the window in its initial state. Shown modally.
enum class RecordMode { New, Change, Details };
using RecordOpener = std::function<void(const std::string& key, RecordMode mode)>;
// The inbound-document browser on one supplier (key and trade name) with no period limit;
// shown without waiting.
using InvoicesOpener = std::function<void(const std::string& key, const std::string& trade_name)>;
// The CRM event window: the supplier's events beside a new one, or a free event when the key
// is empty; shown modally.
using CrmEventOpener = std::function<void(const std::string& key)>;

void install_record_window(RecordOpener opener);  // null removes it
void install_invoices(InvoicesOpener opener);
void install_crm_event(CrmEventOpener opener);

const RecordOpener& record_opener();
const InvoicesOpener& invoices_opener();
const CrmEventOpener& crm_event_opener();

// "A função "<caption>" não está disponível nesta versão."
std::string unavailable_text(const std::string& caption);

}  // namespace registers::supplier_browser
