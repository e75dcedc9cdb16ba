// frmOS_Faturamento, "Nota Fiscal de Faturamento": the invoice of one service order, or of
// several orders of one customer, prepared from the orders' billing definition: movement type,
// series, recipient and payment terms proposed, the items of goods, services or both listed
// with what is still to bill, marked and changed by the user, and handed to the manual fiscal
// document, where the user reviews and saves the invoice. The form writes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "services/screens/billing/os_selection_form.h"

namespace services::billing {

class frmOS_Faturamento : public OsSelectionForm {
 public:
  frmOS_Faturamento();

  // One order by its key, or with an empty key the orders of the list (stored by the first
  // call that passes one).
  void VoqLoad_Faturamento(const std::string& key,
                           const std::optional<std::vector<std::string>>& list = std::nullopt);
  void perInstallmenting_Search(std::string& key, bool& found, int mode);
  Selection selection() const;

  ui::CodeDescription perInstallmenting{this, "perInstallmenting"};
  ui::Frame fraSelecionar{this, "fraSelecionar", "Selecionar:"};
  ui::OptionButton optSel_Produto{this, "optSel_Produto", "Produtos"};
  ui::OptionButton optSel_Servico{this, "optSel_Servico", "Serviços"};
  ui::OptionButton optSel_Conjugado{this, "optSel_Conjugado", "Ambos (Nota Conjugada)"};

 protected:
  void Form_Load() override;
  void complete_request(FillRequest& request) override;

 private:
  std::string key_;
  std::optional<std::vector<std::string>> list_;
};

}  // namespace services::billing
