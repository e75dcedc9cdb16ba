// frmFiscal_Document_Out_Seri_Report, "Relatório de Notas Fiscais": the reports over the
// outgoing fiscal documents. The user picks one of nine templates, narrows it by branch,
// operation natures, movement types, first or second sellers, customers, emission period,
// series, status and document numbers to leave out, and previews it. The two pending-return
// reports rebuild their work tables first; the demonstrations report may be narrowed to one
// warehouse, which then replaces the branch condition. The form saves nothing.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"

namespace analytics::invoicing_reports {

class frmFiscal_Document_Out_Seri_Report : public ui::Form {
 public:
  frmFiscal_Document_Out_Seri_Report();

  // The record selection formula of the filters, ending in one blank; "" without any. With
  // `ignore_branch` the branch is left out; a `warehouse` narrows the demonstrations report
  // to its rows and those of items without a stock movement.
  std::string Montar_Formula(bool ignore_branch, const std::string& warehouse = {});
  // The template of the chosen entry (no extension); "" for none.
  std::string chosen_report() const;

  void cboType_Click();
  void dtpBegin_Change();
  void cmdAdd_Doc_Click();
  void txtExcluir_Doc_KeyPress(int& KeyAscii);
  void cmdClear_Doc_Click();
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::Frame fraTipo{this, "fraTipo", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza da Operação"};
  ui::PersistCombo perNatureza{this, "perNatureza"};
  ui::Frame fraMovimento{this, "fraMovimento", "Tipo de Movimento"};
  ui::PersistCombo perMovimento{this, "perMovimento"};
  ui::Frame fraVendedor{this, "fraVendedor", "Vendedor"};
  ui::OptionButton optVendedor_1{this, "optVendedor_1", "Vendedor 1"};
  ui::OptionButton optVendedor_2{this, "optVendedor_2", "Vendedor 2"};
  ui::PersistCombo perVendedor{this, "perVendedor"};
  ui::Frame fraCliente{this, "fraCliente", "Cliente"};
  ui::PersistCombo perCliente{this, "perCliente"};
  ui::Frame fraOutros{this, "fraOutros", "Outros"};
  ui::DatePicker dtpBegin{this, "dtpBegin"};
  ui::DatePicker dtpEnd{this, "dtpEnd"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::ComboBox cboStatus{this, "cboStatus"};
  ui::TextBox txtExcluir_Doc{this, "txtExcluir_Doc"};
  ui::CommandButton cmdAdd_Doc{this, "cmdAdd_Doc", "Adicionar"};
  ui::ComboBox cboExcluir_Doc{this, "cboExcluir_Doc"};
  ui::CommandButton cmdClear_Doc{this, "cmdClear_Doc", "Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  // Rebuilds the demonstrations table and asks for a warehouse; "" for every warehouse.
  std::string Preparar_Demonstracoes();
  void layout();
};

}  // namespace analytics::invoicing_reports
