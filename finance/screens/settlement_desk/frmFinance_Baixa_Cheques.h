// frmFinance_Baixa_Cheques, "Adição de Cheques": the cheques of one payment line of the
// settlement desk, typed, read from their CMC-7 magnetic line or found among the registered
// cheques. A cheque already listed (same bank, agency, account and number) is not listed
// twice. Typed cheques stay unregistered here: the desk's posting registers them inside its
// transaction.
#pragma once

#include <string>

#include "finance/settlement_desk/desk_cheque.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

class frmFinance_Baixa_Cheques : public ui::Form {
 public:
  static constexpr const char* kNoIssuer = "<NÃO IDENTIFICADO>";
  // Grid columns.
  static constexpr int kBank = 0, kAgency = 1, kAccount = 2, kNumber = 3, kIssuer = 4, kCredit = 5,
                       kValue = 6;

  frmFinance_Baixa_Cheques();

  vb::Currency Get_Total_Cheques() const;
  void SetNatureza(int natureza) { natureza_ = natureza; }
  void Load_Cheques(const finance::settlement::DeskCheques& cheques);
  bool Success() const { return success_; }
  // Every listed cheque, registered or typed.
  finance::settlement::DeskCheques Get_Cheques() const { return rows_; }

  void cmdAdicionar_Cheque_Click();
  void cmdRemover_Cheque_Click();
  void cmdBuscar_Click();
  void cmdSalvar_Click();
  void cmdFechar_Click();
  // Processes the magnetic line in txtChequeCodBar.
  void Ler_Codigo();

  ui::FlexGrid rptCheque{this, "rptCheque", 1, 7};
  ui::CodeDescription perBanco{this, "perBanco"};
  ui::TextBox txtCheque_Agencia{this, "txtCheque_Agencia"};
  ui::TextBox txtCheque_CC{this, "txtCheque_CC"};
  ui::TextBox txtCheque_Numero{this, "txtCheque_Numero"};
  ui::TextBox txtCheque_Emitente{this, "txtCheque_Emitente", kNoIssuer};
  ui::DatePicker dtpCheque_Data{this, "dtpCheque_Data"};
  ui::TextBox txtCheque_Valor{this, "txtCheque_Valor"};
  ui::TextBox txtChequeCodBar{this, "txtChequeCodBar"};
  ui::CommandButton cmdAdicionar_Cheque{this, "cmdAdicionar_Cheque", "&Adicionar"};
  ui::CommandButton cmdRemover_Cheque{this, "cmdRemover_Cheque", "&Remover"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "&Buscar Cheque já Cadastrado"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskMensagem{this, "tskMensagem"};

 protected:
  void Form_Load() override;

 private:
  void perBanco_Search(std::string& key, bool& found, int mode);
  bool Cheque_Ja_Relacionado(const std::string& bank, const std::string& agency,
                             const std::string& account, const std::string& number) const;
  void append(const finance::settlement::DeskCheque& c);
  void invalid(const std::string& message, ui::Control& focus);
  void reset_fields();

  finance::settlement::DeskCheques rows_;
  int natureza_ = 0;
  bool success_ = false;
  bool reading_ = false;
};
