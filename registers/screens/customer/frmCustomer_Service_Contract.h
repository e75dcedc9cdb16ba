// frmCustomer_Service_Contract: a customer's service contract based on hours ("Contrato de
// Serviços baseado em Carga Horária"): validity, monthly allowance, travel and minimum times,
// the surcharge outside a shift's working hours, and the products and services put on a service
// order. The customer card opens it on a fresh instance, with Cust_Pkey for a new contract or
// VoqLoad for a stored one, and reads Sucess afterwards. Saving needs the edit right on the
// customer card and writes the contract and its lines in one transaction.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace registers {

class frmCustomer_Service_Contract : public ui::Form {
 public:
  frmCustomer_Service_Contract();

  static constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";

  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::DatePicker dtpVigencia_Inicio{this, "dtpVigencia_Inicio"};
  ui::DatePicker dtpVigencia_Termino{this, "dtpVigencia_Termino"};
  ui::NumericEdit txtFranquia_Mensal{this, "txtFranquia_Mensal"};
  ui::NumericEdit txtCusto_Hora_Excedente{this, "txtCusto_Hora_Excedente"};
  ui::NumericEdit txtTempoDeslocamento{this, "txtTempoDeslocamento"};
  ui::TextBox txtTempoDeslocamento_Memo{this, "txtTempoDeslocamento_Memo"};
  ui::NumericEdit txtTempoMinimo{this, "txtTempoMinimo"};
  ui::TextBox txtTempoMinimo_Memo{this, "txtTempoMinimo_Memo"};
  ui::ComboBox cboTurno{this, "cboTurno"};
  ui::NumericEdit txtAdicional_Perc{this, "txtAdicional_Perc"};
  ui::TextBox txtAdicional_Memo{this, "txtAdicional_Memo"};
  ui::NumericEdit txtAdicional_Tolerancia{this, "txtAdicional_Tolerancia"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::NumericEdit txtQtde{this, "txtQtde"};
  ui::NumericEdit txtUnitario{this, "txtUnitario"};
  ui::CommandButton cmdContrato_Adicionar{this, "cmdContrato_Adicionar", "&Adicionar"};
  ui::CommandButton cmdContrato_Remover{this, "cmdContrato_Remover", "&Remover"};
  ui::ReportControl rptProdutos{this, "rptProdutos"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  void VoqLoad(const std::string& key);
  void Cust_Pkey(std::string key) { cust_pkey_ = std::move(key); }
  bool Sucess() const { return sucess_; }
  const std::string& ContractKey() const { return contract_key_; }

  void cmdContrato_Adicionar_Click();
  void cmdContrato_Remover_Click();
  void cmdSave_Click();
  void cmdClose_Click();
  void perProduto_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;

 private:
  void set_up_grid();
  void add_line(const std::string& description, const vb::Currency& quantity,
                const vb::Currency& price, const std::string& product_key);

  std::string contract_key_;
  std::string cust_pkey_;
  bool sucess_ = false;
};

}  // namespace registers
