// frmDI_Detail, "Detalhe - Declaração de Importação": enters or changes one import declaration
// with its additions, in memory. Additions are added to and removed from the grid one at a
// time; "&Salvar" runs every check at once (all findings listed together, nothing built while
// one is pending), then builds the declaration and hides; "&Fechar" hides with nothing built.
// A form that keeps the declaration elsewhere (the stored declarations of an outgoing item)
// is built on it and replaces what the save does with the declaration built.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "purchasing/inbound/audit/Cls_DI.h"

namespace purchasing::import {

class frmDI_Detail : public ui::Form {
 public:
  explicit frmDI_Detail(std::string name = "frmDI_Detail");

  // Shows the declaration's fields and additions.
  void VoqLoad(const Cls_DI_Detail& d);
  // The declaration built by the last successful save; null otherwise.
  const std::shared_ptr<Cls_DI_Detail>& DI_Detail() const { return built_; }
  bool Success() const { return success_; }

  ui::TextBox txtNumero_DI{this, "txtNumero_DI"};
  ui::DatePicker dtpData_Registro{this, "dtpData_Registro"};
  ui::TextBox txtCodigo_Exportador{this, "txtCodigo_Exportador"};
  ui::Frame fraDesembaraco{this, "fraDesembaraco", "Desembaraço Aduaneiro"};
  ui::DatePicker dtpData_Desembaraco{this, "dtpData_Desembaraco"};
  ui::ComboBox cboUF{this, "cboUF"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::CommandButton cmdSearch_City{this, "cmdSearch_City", "..."};
  ui::ComboBox cboVia_Transporte{this, "cboVia_Transporte"};
  ui::NumericEdit txtValor_AFRMM{this, "txtValor_AFRMM", 4};
  ui::ComboBox cboForma_Importacao{this, "cboForma_Importacao"};
  ui::MaskedEdit txtCNPJ_Adquirente{this, "txtCNPJ_Adquirente", "##.###.###/####-##"};
  ui::ComboBox cboUF_Adquirente{this, "cboUF_Adquirente"};
  ui::Label lblNota1{this, "lblNota1",
                     "(*1): Adicional ao Frete para Renovação da Marinha Mercante. Deve ser "
                     "informado no caso da via de transporte marítima."};
  ui::Label lblNota2{this, "lblNota2",
                     "(*2): Obrigatória a informação no caso de importação por conta e ordem ou "
                     "por encomenda."};
  ui::Frame fraAdicoes{this, "fraAdicoes", "Adições"};
  ui::NumericEdit txtNumero_Adicao{this, "txtNumero_Adicao", 2};
  ui::TextBox txtCodigo_Fabricante{this, "txtCodigo_Fabricante"};
  ui::NumericEdit txtDesconto{this, "txtDesconto", 4};
  ui::TextBox txtNumero_Drawback{this, "txtNumero_Drawback"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::ReportControl rptAdicao{this, "rptAdicao"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdSearch_City_Click();
  void cmdSalvar_Click();
  virtual void cmdFechar_Click();
  void cboForma_Importacao_Click();

 protected:
  void Form_Load() override;
  // What the save does with the declaration it built once every check passed: here it is kept
  // for the caller and the dialog hides.
  virtual void keep(std::shared_ptr<Cls_DI_Detail> built);

 private:
  void FormataGrid_Adicoes();
  void add_row(const Cls_DI_Detail_Adicoes& a, const std::string& discount_caption);

  std::vector<Cls_DI_Detail_Adicoes> additions_;  // one per grid record, in record order
  std::shared_ptr<Cls_DI_Detail> built_;
  bool success_ = false;
};

}  // namespace purchasing::import
