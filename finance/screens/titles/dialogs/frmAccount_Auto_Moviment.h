// frmAccount_Auto_Moviment, "Lançamento de Título com Baixa Automática": enters a payable or a
// receivable that is already paid. One confirmation creates the title with its issue movement
// (and, for a payable, its cost-centre shares), the bank movement its settlement code asks for
// and the settlement itself, all in one transaction: either everything is written or nothing.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

class frmAccount_Auto_Moviment : public ui::Form {
 public:
  frmAccount_Auto_Moviment();

  // 1 payable, 2 receivable; other values change nothing.
  void SetNatureza(int nature);
  int Natureza() const { return natureza_; }
  bool Sucess() const { return sucess_; }
  // The title written by the last posting; empty until one succeeded.
  const std::string& Titulo_Pkey() const { return titulo_; }

  ui::Frame fraTitulo{this, "fraTitulo", "Dados do Título"};
  ui::Panel panNatureza{this, "panNatureza"};
  ui::Label panSacado_Cedente{this, "panSacado_Cedente", "Cedente"};
  ui::TextBox txtSace_Code{this, "txtSace_Code"};
  ui::Panel panSace_Desc{this, "panSace_Desc"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::TextBox txtCodFin_Cod{this, "txtCodFin_Cod"};
  ui::Panel panCodFin_Desc{this, "panCodFin_Desc"};
  ui::DatePicker dtpPrin_Date{this, "dtpPrin_Date"};
  ui::DatePicker dtpDue__Date{this, "dtpDue__Date"};
  ui::TextBox txtCafl_Code{this, "txtCafl_Code"};
  ui::Panel panCafl_Desc{this, "panCafl_Desc"};
  ui::Label panCentroCusto{this, "panCentroCusto", "Centro de C&usto"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::CommandButton cmdAccount_Browse{this, "cmdAccount_Browse", "..."};
  ui::Frame fraBaixa{this, "fraBaixa", "Dados da Baixa"};
  ui::DatePicker dtpData_Movimento{this, "dtpData_Movimento"};
  ui::TextBox txtValor{this, "txtValor"};
  ui::CommandButton cmdCalc{this, "cmdCalc", "&Calculadora"};
  ui::TextBox txtCodBaix_Code{this, "txtCodBaix_Code"};
  ui::Panel panCodBaix_Desc{this, "panCodBaix_Desc"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Lançar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdOk_Click();
  void cmdAccount_Browse_Click();
  // Enter on a code field: the code zero-filled and its description looked up.
  void lookup_code(ui::TextBox& field);
  // F3 on a code field: its search.
  void search_code(ui::TextBox& field);

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  bool checks_pass();
  bool post();
  ui::Panel* description_of(ui::TextBox& field);

  int natureza_ = 0;
  bool sucess_ = false;
  std::string titulo_;
};
