// frm_Fiscal_Document_In_CTE_Ref: "Referenciar Nota Fiscal à CT-e", the picker of a goods
// document a freight document carried: one of the company's own invoices, by series and number,
// or an inbound document, by its supplier or customer, series and number. It writes nothing;
// the caller reads the key chosen after the dialog is hidden.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace purchasing::inbound {

class frm_Fiscal_Document_In_CTE_Ref : public ui::Form {
 public:
  frm_Fiscal_Document_In_CTE_Ref();

  static constexpr const char* kCaption = "Referenciar Nota Fiscal à CT-e";
  static constexpr const char* kNotFound =
      "A nota fiscal não foi encontrada. Confirme se os dados foram digitados corretamente.";
  enum Page : int { kTerceiros = 0, kPropria = 1 };

  const std::string& Fiin_Pkey() const { return fiin_pkey_; }
  const std::string& Fiou_Pkey() const { return fiou_pkey_; }
  bool Success() const { return success_; }

  void cmdBuscar_Nossa_Click();
  void cmdBuscar_Terceiros_Click();
  void perDist_Search(std::string& key, bool& found, int mode);
  void cmdSalvar_Click();
  void cmdFechar_Click();

  ui::TabControl TabControl1{this, "TabControl1", 2};
  // "Nota Fiscal de Terceiros"
  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  ui::CodeDescription perDist{this, "perDist"};
  ui::TextBox txtType{this, "txtType"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::CommandButton cmdBuscar_Terceiros{this, "cmdBuscar_Terceiros", "&Localizar Documento"};
  // "Nota Fiscal Própria"
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtSaida_Docu_Numb{this, "txtSaida_Docu_Numb"};
  ui::CommandButton cmdBuscar_Nossa{this, "cmdBuscar_Nossa", "&Localizar Documento"};
  // The document found.
  ui::Frame GroupBox1{this, "GroupBox1", "Documento Localizado"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panTotal{this, "panTotal"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void clear_choice();
  void show_found(const std::string& name, const std::optional<vb::DateTime>& date,
                  vb::Currency total);
  int message(const std::string& text);

  std::string fiin_pkey_, fiou_pkey_;
  bool success_ = false;
};

}  // namespace purchasing::inbound
