// frmOS_Remessas, "Nota Fiscal de Remessa de Material": the remittance of the materials of one
// service order (its goods items that do not go on the invoice, with what is still to remit),
// or of the main products of several orders of one customer, handed to the manual fiscal
// document; the orders take the type and status chosen here when that document is saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/frame.h"
#include "services/screens/billing/os_selection_form.h"

namespace services::billing {

class frmOS_Remessas : public OsSelectionForm {
 public:
  frmOS_Remessas();

  // One order by its key (no list, or an empty one), or the orders of the list; in grouped
  // mode the key becomes the list's first.
  void VoqLoad_Remessa(std::string& key,
                       const std::optional<std::vector<std::string>>& list = std::nullopt);
  void cboOS_Tipo_Click();
  void Carregar_Tipos_OS();
  const std::vector<std::string>& orders() const { return orders_; }

  ui::Frame fraOS{this, "fraOS", "Alterar o Tipo e Status da OS para o que consta abaixo:"};
  ui::ComboBox cboOS_Tipo{this, "cboOS_Tipo"};
  ui::ComboBox cboOS_Status{this, "cboOS_Status"};

 protected:
  void Form_Load() override;
  void complete_request(FillRequest& request) override;

 private:
  std::vector<std::string> orders_;
  bool grouped_ = false;
};

}  // namespace services::billing
