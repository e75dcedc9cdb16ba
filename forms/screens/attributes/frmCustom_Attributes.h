// frmCustom_Attributes: defines one field that the users add to the system themselves (name,
// description, data type, default value of that type, number mask, required flag, the moment
// of the appointment at which its value is collected) and stores it as a new attribute of the
// record kind given in Table. Every check runs before anything is written; a failed one leaves
// every entry as typed. Success tells the opener whether an attribute was stored.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"

class frmCustom_Attributes : public ui::Form {
 public:
  frmCustom_Attributes();

  // Record kinds of Table.
  enum RecordKind : long { kCustomers = 0, kProducts = 1, kOperations = 2 };

  ui::Label lblNome{this, "lblNome", "Nome do Campo:"};
  ui::TextBox txtNome{this, "txtNome"};
  ui::Label lblMemo{this, "lblMemo", "Descrição de Uso:"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::Label lblTipo{this, "lblTipo", "Tipo de Dados:"};
  ui::OptionButton optType_String{this, "optType_String", "Texto"};
  ui::OptionButton optType_Numeric{this, "optType_Numeric", "Número"};
  ui::OptionButton optType_Datetime{this, "optType_Datetime", "Data e Hora"};
  ui::OptionButton optType_Boolean{this, "optType_Boolean", "Verdadeiro ou Falso"};
  ui::Label lblValor_Padrao{this, "lblValor_Padrao", "Valor Padrão:"};
  ui::TextBox txtValor_Padrao{this, "txtValor_Padrao"};
  ui::Label lblNumber_Mask{this, "lblNumber_Mask", "Máscara Numérica:"};
  ui::TextBox txtNumber_Mask{this, "txtNumber_Mask"};
  ui::CheckBox chkRequired{this, "chkRequired", "O preenchimento deste campo é OBRIGATÓRIO"};
  ui::CheckBox chkApontamento_Inicio{this, "chkApontamento_Inicio",
                                     "Coletar informação no INÍCIO do apontamento"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void Oper_Pkey(std::string key) { oper_pkey_ = std::move(key); }
  void Table(long kind) { table_ = kind; }
  bool Success() const { return success_; }

  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  void type_chosen(bool numeric);
  // The first failed check's message, or "" when the entries may be stored.
  std::string check_entries() const;
  void insert_attribute();

  std::string oper_pkey_;
  long table_ = kCustomers;
  bool success_ = false;
};
