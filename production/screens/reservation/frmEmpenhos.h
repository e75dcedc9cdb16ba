// frmEmpenhos ("Empenhos Ativos"): every stock reservation of one product, with the sales or
// production order that holds it, its balance, when and where it was made and for whom. A
// row's document opens read-only through the viewer its area installs; the list prints as
// shown. Setting Prod_Pkey loads the list; a key of no product keeps the list and says so.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace production {

// The read-only views of the documents a reservation can belong to (the sales order's from
// install_production_services, the production order's by its entry form's area).
struct ReservationDocumentViewers {
  std::function<void(const std::string& vivi_pkey)> sell_order;
  std::function<void(const std::string& pror_pkey)> production_order;
};
ReservationDocumentViewers& reservation_document_viewers();

class frmEmpenhos : public ui::Form {
 public:
  enum : int { kSaldo = 2, kProrPkey = 8, kViviPkey = 9 };

  frmEmpenhos();

  void Prod_Pkey(const std::string& key);
  void HideOnClose(bool hide) { hide_on_close_ = hide; }

  ui::Panel panProduto{this, "panProduto"};
  ui::Panel panUnidade{this, "panUnidade"};
  ui::ReportControl rptEmpenhos{this, "rptEmpenhos"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhar Documento"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir Relação"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void Carregar_Empenhos();
  void cmdDetalhes_Click();
  void cmdPrint_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  void set_columns(const std::vector<std::string>& captions);

  std::string prod_pkey_;
  bool hide_on_close_ = false;
};

}  // namespace production
