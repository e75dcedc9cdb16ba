// frmBank_Account_Moviment_Batch: the bank side of a batch settlement ("Movimentação Bancária em
// Lote"). The batch hands over one line per title; the user chooses the account, the date, the
// reconciled mark, cash or cheques and the history, and "&Lançar!" answers one movement per line
// (each line's own value, document and history; each chosen cheque on the line of the title it
// is linked to). It posts nothing and holds no transaction: the batch posts the answer with its
// title movements in one transaction of its own, after this dialog has closed.
#pragma once

#include <string>
#include <vector>

#include "finance/banks/bank_movement_store.h"
#include "finance/engine/bank_movement_parameters.h"
#include "finance/screens/banks/bank_choice.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace finance::banks {

class frmBank_Account_Moviment_Batch : public ui::Form {
 public:
  frmBank_Account_Moviment_Batch();

  ui::TextBox txtBank_Cod{this, "txtBank_Cod"};
  ui::Panel panBank_Desc{this, "panBank_Desc"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::Panel panNatureza{this, "panNatureza"};
  ui::TextBox txtHistorico_Cod{this, "txtHistorico_Cod"};
  ui::ComboBox cboHistorico{this, "cboHistorico"};
  ui::Frame fraHistorico{this, "fraHistorico", ""};
  ui::OptionButton optHist_Local{this, "optHist_Local", "Usar Histórico Abaixo"};
  ui::OptionButton optHistorico_Descricoes{this, "optHistorico_Descricoes",
                                           "Histórico baseado nas Descrições dos Títulos"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::TextBox txtCheques{this, "txtCheques"};
  ui::Frame fraCheque{this, "fraCheque", ""};
  ui::Frame fraEspecie{this, "fraEspecie", "Natureza:"};
  ui::OptionButton optDinheiro{this, "optDinheiro", "Em Espécie"};
  ui::OptionButton optCheque{this, "optCheque", "Cheque(s)"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::Label lblCheques{this, "lblCheques", ""};
  ui::CheckBox chkConciliado{this, "chkConciliado",
                             "Movimento já foi compensado ? (Conciliação OK)"};
  ui::DatePicker dtpDate{this, "dtpDate"};
  ui::Panel lblSite_Name{this, "lblSite_Name"};
  ui::Frame fraBanco{this, "fraBanco", " Banco "};
  ui::Label lblBank_Code{this, "lblBank_Code", ""};
  ui::Frame fraAgencia{this, "fraAgencia", "Agência"};
  ui::Label lblBank_Site{this, "lblBank_Site", ""};
  ui::Frame fraConta{this, "fraConta", "Número da Conta"};
  ui::Label lblAccount_Number{this, "lblAccount_Number", ""};
  ui::Frame fraDocumento{this, "fraDocumento", " Nº do Documento "};
  ui::Label lblDocumento{this, "lblDocumento", "Mov. Múltiplos"};
  ui::Frame fraValor{this, "fraValor", "R$"};
  ui::Label lblValor{this, "lblValor", ""};
  ui::Label lblBank_Desc{this, "lblBank_Desc", ""};
  ui::Label lblExtenso{this, "lblExtenso", ""};
  ui::CommandButton cmdLancar{this, "cmdLancar", "&Lançar!"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::Panel panStatus{this, "panStatus"};
  ui::Timer tmrStatus{this, "tmrStatus", 600, false};

  bool Estorno = false;
  void NaturezaBanco(int natureza);
  void NaturezaTitulos(int natureza) { natureza_titulos_ = natureza; }
  void AddMoviment(vb::Currency cValor, const std::string& sDocu_Numb, const std::string& sCode,
                   const std::string& sTitulo_Pkey);
  bool Sucess() const { return sucess_; }
  // The movements of the lines, in their order, after a successful launch.
  const BatchBankAnswer& Answer() const { return answer_; }

  void cmdLancar_Click();
  void cmdBrowse_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  struct Line {
    vb::Currency value;
    std::string document;
    std::string code;
    std::string title;
  };
  void optCheque_Click();
  void optDinheiro_Click();
  void history_source_changed();
  void cboHistorico_Click();
  bool refuse(const char* message);
  std::string line_history(const Line& line);

  BankMovementStore store_;
  BankChoice choice_;
  std::vector<Line> lines_;
  vb::Currency total_;
  std::vector<Cls_Finance_Check_Collection> cheques_;
  bool has_cheques_ = false;
  int natureza_banco_ = 1;
  int natureza_titulos_ = 0;
  bool title_cheques_ = false;
  bool sucess_ = false;
  BatchBankAnswer answer_;
};

// Asks for the movements of a batch settlement; nothing when the user cancelled.
std::optional<BatchBankAnswer> ask_batch_movements(const BatchBankRequest& request);

}  // namespace finance::banks
