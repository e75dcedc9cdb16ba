// frmAjuste_Estoque_Simp ("Ajuste Simplificado de Estoque - Entrada e Saída de Quantidade"):
// lines of quantities added (positive) or taken out (negative) of one product in the default
// warehouse, posted together in one transaction. Shown modally by the manual adjustment's
// "Ajuste Simplificado".
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace stock {

class frmAjuste_Estoque_Simp : public ui::Form {
 public:
  frmAjuste_Estoque_Simp();

  static constexpr const char* kDefaultWarehouse = "11111111-1111-1111-1111-111111111111";

  ui::CodeDescription perProduct{this, "perProduct"};
  ui::Panel panUnidade{this, "panUnidade"};
  ui::Panel panNCM{this, "panNCM"};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::ComboBox cboEntrada{this, "cboEntrada"};
  ui::ComboBox cboSaida{this, "cboSaida"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::TextBox txtQtde{this, "txtQtde"};
  ui::TextBox txtCusto{this, "txtCusto"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::ReportControl rptEstoque{this, "rptEstoque"};
  ui::CommandButton cmdAtualizar{this, "cmdAtualizar", "Atualizar &Estoque!"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void FormatReport();
  void cmdAdicionar_Click();
  void cmdAtualizar_Click();
  const std::string& product_key() const { return product_key_; }

 protected:
  void Form_Load() override;

 private:
  void perProduct_Search(std::string& key, bool& found, int mode);
  void perProduct_Change();

  std::string product_key_;
};

}  // namespace stock
