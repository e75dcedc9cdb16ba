// frmAccount_Class_Paym, "Recebimento Classificado": splits an amount being received among
// payment types, with an optional discount under a discount financial code, and takes the
// cheque of every share paid by cheque through the cheque form. It writes nothing: the caller
// posts the receipt and registers the cheques in its own transaction, so a receipt given up
// leaves no cheque behind.
#pragma once

#include <string>
#include <vector>

#include "finance/cheques/cheque_dialogs.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

class frmAccount_Class_Paym : public ui::Form {
 public:
  static constexpr int kTipo = 0, kValor = 1, kKey = 2, kDias = 3, kCheque = 4;

  frmAccount_Class_Paym();

  void SetTotal(vb::Currency total);
  void SetSeto_Pkey(const std::string& key);
  bool Sucess() const { return sucess_; }
  // The confirmed split: the shares in grid order, the discount and its code.
  const finance::cheques::ClassifiedReceipt& Receipt() const { return receipt_; }

  ui::Panel panTitulo{this, "panTitulo", "Recebimento Classificado"};
  ui::ReportControl rptPaym{this, "rptPaym"};
  ui::Frame fraDesconto{this, "fraDesconto", "Descontos e Abatimentos"};
  ui::TextBox txtDesconto{this, "txtDesconto", "0,00"};
  ui::ComboBox cboMoty_Desc{this, "cboMoty_Desc", ui::vbComboDropdownList};
  ui::Panel panLiquido{this, "panLiquido"};
  ui::Panel panDesconto{this, "panDesconto"};
  ui::Panel panLancado{this, "panLancado"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::CommandButton cmdRenegociar{this, "cmdRenegociar", "&Receber"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdRenegociar_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void Carregar_Tipos_Pagamento();
  void Atualizar_Totais();
  void add_row(const std::string& key, const std::string& name);
  void value_changing(ui::ReportRecordItem& item, ui::ReportColumn& column, vb::Variant& value,
                      bool& cancel);
  void invalid(const std::string& instruction, const std::string& content);
  vb::Currency discount() const;

  vb::Currency total_;
  std::vector<std::string> discount_keys_;
  finance::cheques::ClassifiedReceipt receipt_;
  bool sucess_ = false;
};
