// frmPayment_Cheque_Pre, "Lançamento de Cheque Pré-Datado": the post-dated cheques that pay one
// instalment, typed one at a time with the instalment's due date as credit date. The cheques
// are held in the list until the user confirms that they make up the instalment; only then are
// they registered, all in one transaction, so a cancelled entry leaves no cheque behind.
#pragma once

#include <string>
#include <vector>

#include "finance/cheques/Cls_Checks.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

class frmPayment_Cheque_Pre : public ui::Form {
 public:
  static constexpr int kSacado = 1, kValor = 2, kPkey = 3;  // list sub-items

  frmPayment_Cheque_Pre();

  void SetVencimento(vb::DateTime due);
  vb::Currency ValorParcela() const { return valor_parcela_; }
  void SetValorParcela(vb::Currency value);
  bool Sucess() const { return sucess_; }
  // The keys of the registered cheques, in list order (after a confirmed entry).
  std::vector<std::string> Cheques() const;

  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdSalvar_Click();
  void cmdCancelar_Click();
  void cmdBrowse_Click();
  bool confirm_bank();

  ui::Label lblParcela{this, "lblParcela", "Parcela"};
  ui::Panel panVencimento{this, "panVencimento"};
  ui::Panel panValor{this, "panValor"};
  ui::TextBox txtBank_code{this, "txtBank_code"};
  ui::Panel panBank_Desc{this, "panBank_Desc"};
  ui::TextBox txtSite{this, "txtSite"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::Frame fraSacado{this, "fraSacado", "Sacado"};
  ui::TextBox txtSacado{this, "txtSacado"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::OptionButton optFisica{this, "optFisica", "Pessoa Física"};
  ui::OptionButton optJuridica{this, "optJuridica", "Pessoa Jurídica"};
  ui::Panel panDocu_01{this, "panDocu_01"};
  ui::MaskedEdit mskDocu_01{this, "mskDocu_01"};
  ui::Panel panDocu_02{this, "panDocu_02"};
  ui::MaskedEdit mskDocu_02{this, "mskDocu_02"};
  ui::TextBox txtValor{this, "txtValor", "0,00"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::ListView lvwChecks{this, "lvwChecks"};
  ui::Panel panTotal{this, "panTotal"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;

 private:
  void set_kind(bool company);
  vb::Currency total() const;
  void update_total();
  void clear_entry();
  void warn(const std::string& message);

  vb::DateTime vencimento_;
  vb::Currency valor_parcela_;
  bool sucess_ = false;
  std::vector<finance::Cls_Checks> cheques_;  // the listed cheques, in list order
};
