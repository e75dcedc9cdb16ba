// Cls_Bank_Account: the bank movement request. GetMovimentParameters opens the bank movement
// dialog, preset with what the caller knows, and answers what the user confirmed, or nothing
// when the dialog was cancelled; the caller posts it. The presets Load_Bank_Pkey,
// Load_Account and Lock_Bank_In_Interface apply to the next request of the same instance.
#pragma once

#include <optional>
#include <string>

#include "finance/engine/bank_movement_parameters.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::banks {

class Cls_Bank_Account {
 public:
  std::string Load_Bank_Pkey;
  std::string Load_Account;
  bool Lock_Bank_In_Interface = false;

  // Operation 1 credit, 2 debit; any other raises -1 "Operação bancária não reconhecida"
  // before the dialog is shown. dData_Banco 1900-01-01 (or earlier) keeps the dialog's date.
  std::optional<BankMovementParameters> GetMovimentParameters(
      int NaturezaTitulo, const std::string& sTitulo_Pkey, int Operation, bool bLockOperation,
      const std::string& sDocument, vb::Currency cValue, bool bLock_Value,
      const std::string& sHistorico, bool bLockCheques, vb::DateTime dData_Banco);
};

// Asks for the movement of a request as the settlement screens describe it.
std::optional<BankMovementParameters> ask_bank_movement(const BankMovementRequest& request);

// Posts the parameters through the finance engine, balances recomputed, outside any
// transaction of the caller's; the new movement's key, or empty when nothing was posted.
std::string post_bank_movement(const BankMovementParameters& p);

// The main window's manual bank entry: asks for a movement and posts it.
void manual_bank_entry();

}  // namespace finance::banks
