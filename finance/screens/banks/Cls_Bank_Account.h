// Cls_Bank_Account: the bank movement request and the transfers between two bank accounts.
// GetMovimentParameters opens the bank movement dialog, preset with what the caller knows, and
// answers what the user confirmed, or nothing when the dialog was cancelled; the caller posts
// it. The presets Load_Bank_Pkey, Load_Account and Lock_Bank_In_Interface apply to the next
// request of the same instance. A planned transfer is stored, changed and deleted while it is
// planned; making it posts its two reconciled movements and marks it made in one transaction,
// once, whichever workstation makes it first. Each operation checks the user's right on the
// transfers and tells the user why it did nothing.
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
  // The transfers. Debit and credit accounts must differ, the value be above zero.
  bool InsertAccountTransfer(const std::string& sDebito_Cafl_Fkey,
                             const std::string& sDebito_Bacc_Fkey,
                             const std::string& sCredito_Cafl_Fkey,
                             const std::string& sCredito_Bacc_Fkey, vb::DateTime DataOperacao,
                             const std::string& sDescricaoHistorico, vb::Currency dValue,
                             std::string& sCurrentKey);
  bool UpdateAccountTransfer(const std::string& sCurrentKey, const std::string& sDebito_Cafl_Fkey,
                             const std::string& sDebito_Bacc_Fkey,
                             const std::string& sCredito_Cafl_Fkey,
                             const std::string& sCredito_Bacc_Fkey, vb::DateTime DataOperacao,
                             const std::string& sDescricaoHistorico, vb::Currency dValue);
  bool DeleteAccountTransfer(const std::string& sCurrentKey);
  bool MakeAccountTransfer(const std::string& sBatrPkey);

  std::optional<BankMovementParameters> GetMovimentParameters(
      int NaturezaTitulo, const std::string& sTitulo_Pkey, int Operation, bool bLockOperation,
      const std::string& sDocument, vb::Currency cValue, bool bLock_Value,
      const std::string& sHistorico, bool bLockCheques, vb::DateTime dData_Banco);
};

// The form whose rights govern the transfers.
inline constexpr const char* kTransferRightsForm = "frmTransfer_BankAccount_Maintenance";

// Asks for the movement of a request as the settlement screens describe it.
std::optional<BankMovementParameters> ask_bank_movement(const BankMovementRequest& request);

// Posts the parameters through the finance engine, balances recomputed, outside any
// transaction of the caller's; the new movement's key, or empty when nothing was posted.
std::string post_bank_movement(const BankMovementParameters& p);

// The main window's manual bank entry: asks for a movement and posts it.
void manual_bank_entry();

}  // namespace finance::banks
