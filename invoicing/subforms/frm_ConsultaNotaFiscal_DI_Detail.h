// frm_ConsultaNotaFiscal_DI_Detail, "Detalhe - Declaração de Importação": one import declaration
// of an outgoing item with its additions. Additions are added to and removed from the grid;
// "&Salvar" runs every check at once (all findings shown together, nothing saved while one is
// pending), then writes the declaration and its additions in one transaction and closes.
#pragma once

#include <string>
#include <vector>

#include "invoicing/subforms/declaration_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace invoicing {

class frm_ConsultaNotaFiscal_DI_Detail : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_DI_Detail();

  void Fiot_Pkey(const std::string& key) { fiot_pkey_ = key; }
  void VoqLoad(const std::string& ftdi_pkey);
  bool Saved() const { return saved_; }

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
  ui::TextBox txtCNPJ_Adquirente{this, "txtCNPJ_Adquirente"};
  ui::ComboBox cboUF_Adquirente{this, "cboUF_Adquirente"};
  ui::Label lblNota1{this, "lblNota1",
                     "(*1): Adicional ao Frete para Renovação da Marinha Mercante. Deve ser "
                     "informado no caso da via de transporte marítima."};
  ui::Label lblNota2{this, "lblNota2",
                     "(*2): Obrigatória a informação no caso de importação por conta e ordem ou "
                     "por encomenda."};
  ui::Frame fraAdicoes{this, "fraAdicoes", "Adições"};
  ui::NumericEdit txtNumero_Adicao{this, "txtNumero_Adicao", 4};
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
  void cmdFechar_Click();
  void cboForma_Importacao_Click();

 protected:
  void Form_Load() override;

 private:
  void FormataGrid_Adicoes();
  void show_declaration(const subforms::Declaration& d,
                        const std::vector<subforms::Addition>& additions);
  void add_row(const subforms::Addition& a, const std::string& discount_caption);
  void invalid(const std::string& message);
  std::vector<std::string> findings() const;
  subforms::Declaration typed() const;

  std::string fiot_pkey_, ftdi_pkey_;
  std::vector<subforms::Addition> additions_;
  bool saved_ = false;
};

}  // namespace invoicing
