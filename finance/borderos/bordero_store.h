// The store of payment borderôs (`QIX_Bordero`) and their titles (`QIX_Bordero_Titulos`):
// numbered under the numbering lock in the transaction that writes them, their amounts set in
// one transaction, a borderô deleted only while nobody validated it (checked under its lock).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::borderos {

struct NewBordero {
  long id = 0;
  std::string number;  // ten digits, or more, never cut
};
// Writes a borderô holding the payables, in order (a key named twice stands twice).
NewBordero create_bordero(const std::vector<std::string>& payables);

enum class DeleteOutcome { Deleted, Validated, Missing };
// Deletes the borderô with its titles unless it was validated meanwhile.
DeleteOutcome delete_bordero(long id);

struct NewTitle {
  long brti_id = 0;
  std::string document;
  std::optional<vb::DateTime> due;
  std::string supplier;
  vb::Currency net;
};
std::vector<NewTitle> new_titles(long id);

struct Amount {
  long brti_id = 0;
  vb::Currency value;  // above 0: authorised; otherwise the title leaves the borderô
};
enum class AmountsOutcome { Saved, AboveNet };
// Writes every amount in one transaction, each checked against its payable's net value as it
// stands; nothing is written when one is above it.
AmountsOutcome save_amounts(const std::vector<Amount>& amounts);

enum class Situation { Waiting, Validated, All };
struct BorderoRow {
  long id = 0;
  std::string number;
  vb::DateTime issued;
  std::optional<vb::DateTime> validated;
  std::string validator;  // "<AGUARDANDO>" when none
  std::string memo;
};
// The borderôs with a pending title, generated in the period when it is given.
std::vector<BorderoRow> borderos(std::optional<vb::DateTime> from, vb::DateTime to,
                                 Situation situation);

struct BorderoTitle {
  long brti_id = 0;
  std::string payable;
  std::optional<vb::DateTime> due;
  std::string document;
  std::string cash_flow;
  vb::Currency authorised;
  std::string approval;  // "APROVADO", "<AGUARDANDO>", "NÃO APROVADO"
  std::string memo;
};
std::vector<BorderoTitle> bordero_titles(long id);

enum class RemoveOutcome { Removed, NotWaiting, Missing };
// Takes a title awaiting approval out of its borderô, which must not be validated meanwhile.
RemoveOutcome remove_title(long brti_id);

struct SettlementTitle {
  std::string payable;
  vb::Currency nominal;     // cut to two decimals
  vb::Currency authorised;  // cut to two decimals
};
std::optional<SettlementTitle> settlement_title(long brti_id);

}  // namespace finance::borderos
