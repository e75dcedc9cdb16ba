// The windows the customer browser opens that later areas own (invoice console, voucher
// browse, sales flow screen, CRM event forms): each area installs its opener in the session;
// while none is installed the browser tells the user the function is not available.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace registers::customer_browser {

// The document consoles, opened for one customer (key and trade name), listing its documents
// without a date limit.
enum class Console { Invoices, Vouchers, Budgets, Orders };
using ConsoleOpener = std::function<void(const std::string& key, const std::string& trade_name)>;
// The CRM event form: an event of the customer (key) beside its list of events, or a free
// event when the key is empty; shown modally.
using CrmEventOpener = std::function<void(const std::string& key)>;
// The recurring CRM event form for the customers given (a key listed twice stays twice);
// shown modally.
using RecurringEventOpener = std::function<void(const std::vector<std::string>& keys)>;

void install_console(Console console, ConsoleOpener opener);  // null removes it
void install_crm_event(CrmEventOpener opener);
void install_recurring_event(RecurringEventOpener opener);

const ConsoleOpener& console_opener(Console console);
const CrmEventOpener& crm_event_opener();
const RecurringEventOpener& recurring_event_opener();

// "A função "<caption>" não está disponível nesta versão."
std::string unavailable_text(const std::string& caption);

}  // namespace registers::customer_browser
