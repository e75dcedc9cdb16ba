// Cls_CashDesk: the cash desk of this workstation. It says whether cash control is in use,
// which bank account is the workstation's cash account and whether its cash shift is open; it
// opens a shift for the logged cashier through the opening dialog, closes the open shift,
// rebuilds a shift's summary and takes a sale's payment on the open shift. Its only state is
// the key of the shift it holds and the cashier it opened for.
#pragma once

#include <functional>
#include <string>

#include "finance/settlement_desk/Cls_Payment.h"
#include "platform/vb/currency.h"

namespace sales::cash_desk {

// What the opening dialog of a shift gives back: the shift opened, or the reason it was not.
struct CashOpening {
  bool opened = false;
  std::string cash_desk;
  std::string error;
};
// The opening dialog for the cashier, shown modally; installed by the cash desk's screens.
using CashOpeningDialog = std::function<CashOpening(const std::string& cashier)>;
CashOpeningDialog& cash_opening_dialog();

class Cls_CashDesk {
 public:
  // Rewrites the summary rows of the shift (`Cashdesk_Resume`).
  void Gerar_Resumo(const std::string& sCade_Pkey);
  const std::string& CashDesk_Pkey() const { return cashdesk_; }
  static std::string GetCash_Bank_Account_Pkey(const std::string& sComp_Name);
  // The workstation's open shift into `sCade_Pkey` (empty when none); true when there is one.
  bool IsOpen_Cash(std::string& sCade_Pkey);
  bool Has_Cashdesk_Control();
  // Holds the workstation's open shift, opening one for the logged cashier when none is open;
  // false (after its message) when the user or the workstation may not, or the opening failed.
  bool OpenCash();
  // Closes the workstation's open shifts; with the flag, posts what brings the cash account's
  // reconciled balance to zero. False, with nothing changed, when no shift was open or the
  // posting failed.
  bool Close_Cash(bool bZerar_Saldo);
  // The payment of `amount` on the held shift: all in money when closing fast, else through
  // the payment options dialog.
  bool Payment_SellOrder(vb::Currency amount, bool bClose_Fast,
                         finance::CashDeskPayments& payments);

 private:
  std::string cashdesk_;
  std::string cashier_;
};

}  // namespace sales::cash_desk
