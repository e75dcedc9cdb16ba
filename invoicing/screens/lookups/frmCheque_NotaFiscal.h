// frmCheque_NotaFiscal, "Associação de Cheque com Título": finds the titles a cheque is to be
// associated with: every receivable of an outgoing invoice, every payable of an inbound
// invoice, or titles picked one by one in the title search; the cheque register reads them
// from CurrentKeys when Sucess is true.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "finance/engine/Cls_FinanceMoviment_TOPA.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

namespace invoicing {

// One loaded title: a receivable (Natureza 2) or a payable (1).
class ChequeTitle {
 public:
  // The pointer must not be null: a null receivable would make every accessor take the payable
  // branch and dereference an empty topa_.
  explicit ChequeTitle(std::shared_ptr<finance::Cls_FinanceMoviment_TORE> r)
      : tore_(std::move(r)) {}
  explicit ChequeTitle(std::shared_ptr<finance::Cls_FinanceMoviment_TOPA> p)
      : topa_(std::move(p)) {}
  int Natureza() const { return tore_ ? 2 : 1; }
  const std::string& Pkey() const { return tore_ ? tore_->Pkey() : topa_->Pkey(); }
  std::string Documento() const;
  // Read from the shared title on each call and not cached, so a change made through another owner
  // of the title shows here.
  vb::Currency ValorEmissao() const { return tore_ ? tore_->ValorEmissao : topa_->ValorEmissao; }
  vb::Currency ValorLiquido() const {
    return tore_ ? tore_->ValorLiquido() : topa_->ValorLiquido();
  }
  // The outgoing invoice of a receivable; empty for a payable.
  std::string Nota_Fkey() const { return tore_ ? tore_->Nota_Fkey : std::string(); }

 private:
  // The constructors set exactly one of these, and tore_ decides which branch the accessors take.
  // Copies of a ChequeTitle share the same loaded title.
  std::shared_ptr<finance::Cls_FinanceMoviment_TORE> tore_;
  std::shared_ptr<finance::Cls_FinanceMoviment_TOPA> topa_;
};

class frmCheque_NotaFiscal : public ui::Form {
 public:
  frmCheque_NotaFiscal();

  // The values are the page indexes of tabCheque and must stay in step with its count of three.
  enum Tab { kSaida = 0, kEntrada = 1, kTitulo = 2 };

  // A reference into the form: the next search or a cancel changes it, and it ends with the form.
  // Copy the vector to keep the titles longer.
  const std::vector<ChequeTitle>& CurrentKeys() const { return keys_; }
  // True after a search that found its document, even if no title came with it, so read it
  // together with CurrentKeys. Cancelling or editing a search field sets it back to false.
  bool Sucess() const { return sucess_; }

  ui::Label lblAjuda{this, "lblAjuda"};
  ui::TabControl tabCheque{this, "tabCheque", 3};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtSaida_Docu_Numb{this, "txtSaida_Docu_Numb"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "&Buscar"};
  ui::Panel panCust_Code{this, "panCust_Code"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panTotal{this, "panTotal"};
  ui::ListView lvwTitulosSaida{this, "lvwTitulosSaida"};
  ui::TextBox txtDist_Code{this, "txtDist_Code"};
  // Doubles as the check of the supplier code: while it is blank, the inbound search refuses to
  // run.
  ui::Panel panDist_Desc{this, "panDist_Desc"};
  ui::TextBox txtSerie{this, "txtSerie"};
  ui::TextBox txtEntrada_Docu_Numb{this, "txtEntrada_Docu_Numb"};
  ui::CommandButton cmdBuscar_Entrada{this, "cmdBuscar_Entrada", "&Buscar"};
  ui::Panel panEntrada_Emissao{this, "panEntrada_Emissao"};
  ui::Panel panEntrada_Total{this, "panEntrada_Total"};
  ui::ListView lvwTitulosEntrada{this, "lvwTitulosEntrada"};
  ui::OptionButton optReceber{this, "optReceber", "À Receber"};
  ui::OptionButton optPagar{this, "optPagar", "À Pagar"};
  ui::CommandButton cmdBuscar_Titulo{this, "cmdBuscar_Titulo", "&Buscar"};
  // Starts as Cedente to agree with optPagar, which Form_Load selects.
  ui::Label panSacadoCedente{this, "panSacadoCedente", "Cedente"};
  // This panel and the next three describe the last title picked, not all those held in keys_.
  ui::Panel panAcco_Code{this, "panAcco_Code"};
  ui::Panel panAcco_Desc{this, "panAcco_Desc"};
  ui::Panel panValorEmissao{this, "panValorEmissao"};
  ui::Panel panValorLiquido{this, "panValorLiquido"};
  ui::CommandButton cmdSelect{this, "cmdSelect", "&Selecionar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  void cmdBuscar_Click();
  void cmdBuscar_Entrada_Click();
  void cmdBuscar_Titulo_Click();
  void cmdSelect_Click();
  void cmdFechar_Click();
  // Empties what a search produced but keeps what the user typed.
  void clear_results();

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void lay_out();
  // Pads an invoice number to ten characters, the form in which the lookups receive it.
  void zero_fill(ui::TextBox& box);
  void enter_supplier();
  void search_supplier();

  // Follows the order of the rows found, without the titles that failed to load, so its indexes
  // need not match the list rows.
  std::vector<ChequeTitle> keys_;
  bool sucess_ = false;
};

}  // namespace invoicing
