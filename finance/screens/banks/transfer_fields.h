// TransferFields: the six code-and-description fields of a transfer's two sides, as the
// transfer form and the transfer browser share them: bank, bank account and cash-flow account
// of the debited side and of the credited side. A bank found enables its side's account field,
// whose codes are then looked up within that bank; the debited side offers disbursement
// cash-flow accounts, the credited side inflow ones.
#pragma once

#include <array>
#include <string>

#include "finance/banks/bank_transfer_store.h"
#include "platform/ui/lookup_field.h"

namespace finance::banks {

class TransferFields {
 public:
  TransferFields(ui::CodeDescription& deb_bank, ui::CodeDescription& deb_account,
                 ui::CodeDescription& deb_cash_flow, ui::CodeDescription& cred_bank,
                 ui::CodeDescription& cred_account, ui::CodeDescription& cred_cash_flow);

  // Fills one side's fields from a transfer.
  void show(const TransferSide& debit, const TransferSide& credit);
  // Whether a field holds a record found by its code, chosen in its search or shown.
  static bool loaded(const ui::CodeDescription& field);

 private:
  struct Side {
    ui::CodeDescription& bank;
    ui::CodeDescription& account;
    ui::CodeDescription& cash_flow;
    const char* nature;
  };
  void wire(Side& side);
  void bank_lookup(Side& side, std::string& key, bool& found, int mode);
  void account_lookup(Side& side, std::string& key, bool& found, int mode);
  void cash_flow_lookup(Side& side, std::string& key, bool& found, int mode);
  static void show_side(Side& side, const TransferSide& s);

  Side debit_, credit_;
  BankTransferStore store_;
};

}  // namespace finance::banks
