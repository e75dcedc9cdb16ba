// What a settlement asks of the bank movement dialog of the bank-account area: the account,
// date, document, amount, history and cheques of the bank movement that carries its money. The
// bank area installs the dialog in the session; the settlement dialogs ask it before they open
// their transaction and post what it answered.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance {

struct BankMovementRequest {
  int title_nature = 2;  // 1 payable, 2 receivable
  std::string title;
  int direction = 1;  // 1 credit, 2 debit
  bool direction_locked = true;
  std::string document;
  vb::Currency amount;
  bool amount_locked = true;
  std::string history;
  bool cheques_allowed = true;
  vb::DateTime bank_date;
};

// Cls_Bank_Moviment_Parameters as the settlements read it.
struct BankMovementParameters {
  bool Conciliado = false;
  vb::DateTime DataMovimento;
  std::string Bacc_Fkey;
  std::string Documento;
  vb::Currency Valor;
  int Natureza = 1;
  std::string Historico;
  std::vector<Cls_Finance_Check_Collection> Cheques;
  std::string MemoCheques;
  std::string Hifn_Pkey;
};

// The parameters the user gave, or nothing when the dialog was cancelled.
using BankParametersSource =
    std::function<std::optional<BankMovementParameters>(const BankMovementRequest&)>;

// The session's source (empty until the bank area installs its dialog).
BankParametersSource& bank_parameters_source();

// A batch settlement asks once for the bank movements of all its titles: one line per title,
// each answered with the parameters of its bank movement (in the order of the lines).
struct BatchBankLine {
  vb::Currency amount;
  std::string document;
  std::string code_year;
  std::string title;
};
struct BatchBankRequest {
  int title_nature = 2;
  int direction = 1;  // 1 credit, 2 debit
  bool reversal = false;
  vb::DateTime date;
  std::vector<BatchBankLine> lines;
};
struct BatchBankAnswer {
  std::vector<BankMovementParameters> movements;  // one per line
  std::string MemoCheques;
};
using BatchBankSource = std::function<std::optional<BatchBankAnswer>(const BatchBankRequest&)>;
BatchBankSource& batch_bank_source();

}  // namespace finance
