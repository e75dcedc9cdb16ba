// frmPedVenda_DataEntrega_QUENDA: the Quenda firm's confirmation of the delivery dates of the
// orders just made from a budget. The items are proposed at their stored dates or at today plus
// the lead time carried over from the budget; the user may declare the dates fixed. Confirming
// writes every item's dates and the flag and, for the orders of the notified position, tells
// purchasing of the items promised in less time than their supplier's lead time.
#pragma once

#include <string>
#include <vector>

#include "custom/quenda_forms/quenda_delivery_dates_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/option_button.h"
#include "sales/screens/order_changes/frmPedVenda_DataEntrega.h"

namespace custom {

class frmPedVenda_DataEntrega_QUENDA : public sales::frmPedVenda_DataEntrega {
 public:
  frmPedVenda_DataEntrega_QUENDA();

  // Only the orders of the site are listed (empty: every site bearing the number).
  void SetSite(const std::string& site) { site_ = site; }
  // The first call fixes the number and key; the options reload them, losing unsaved edits.
  void VoqLoad(const std::string& number, const std::string& vivi_pkey);

  ui::OptionButton optPrazo_Balizar{this, "optPrazo_Balizar", "Balizar pelo Maior Prazo"};
  ui::OptionButton optPrazo_Originais{this, "optPrazo_Originais",
                                      "Manter os Prazos Originais do Orçamento"};
  ui::CheckBox chkData_Imutavel{
      this, "chkData_Imutavel",
      "AS DATAS DE ENTREGA SÃO FIXAS E NÃO PODEM SER RENEGOCIADAS OU ADIADAS."};

  // What the last confirmation notified (empty subject: nothing).
  const quenda_delivery_dates::Notice& notice() const { return notice_; }

 protected:
  std::vector<sales::order_changes::DatedItem> load_items(const std::string& number,
                                                          const std::string& vivi_pkey) override;
  void load_header(const std::string& number, const std::string& vivi_pkey) override;
  void confirm() override;
  bool must_confirm() const override { return false; }

 private:
  quenda_delivery_dates::Orders orders() const;
  std::string number_, vivi_pkey_, site_, budget_number_;
  bool started_ = false;
  quenda_delivery_dates::Notice notice_;
};

// Shows the dialog modally on the orders of the number made with the order of the key.
void confirm_quenda_delivery_dates(const std::string& number, const std::string& vivi_pkey);

}  // namespace custom
