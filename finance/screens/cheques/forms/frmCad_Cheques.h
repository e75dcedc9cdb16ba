// frmCad_Cheques, "Cadastro de Cheques": registers or rewrites one cheque (bank, agency,
// account, number, drawer, credit date and value) with the receivable and payable titles it is
// linked to. The cheque and its links are written in one transaction through the cheque store;
// a caller presets fields or title rows, shows the form modally and reads Sucess and
// CurrentKey.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/screens/forms/unsaved_input.h"
#include "finance/cheques/cheque_register_store.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/menu.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

class frmCad_Cheques : public ui::Form {
 public:
  // Title list columns (1-based sub-items after the row text).
  static constexpr int kNota = 1, kDocumento = 2, kEmissao = 3, kLiquido = 4, kPkey = 5,
                       kNatureza = 6;

  static constexpr const char* kDuplicateMessage =
      "Já existe um cheque para o mesmo Banco, Agência, Conta Corrente e com este mesmo Número.";

  frmCad_Cheques();

  void VoqLoad(const std::string& key);
  const std::string& CurrentKey() const { return current_key_; }
  void SetHideOnSave(bool hide) { hide_on_save_ = hide; }
  void SetValorLimite(vb::Currency limit) { valor_limite_ = limit; }
  bool Sucess() const { return sucess_; }
  // The form only takes the cheque's data, checked as a save checks it, and hides: the caller
  // registers the cheque inside its own transaction.
  void SetEntryOnly(bool entry_only) { entry_only_ = entry_only; }
  // Adds a title row as the callers place them before showing the form.
  void AddTitle(const finance::cheques::TitleLink& link);

  void cmdSalvar_Click();
  // "Fechar": asks first when something was typed since the form opened, loaded or saved.
  void cmdCancelar_Click();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdClear_Click() { lvwAccount.ClearItems(); }
  void mnuCliente_Click();
  void mnuFornecedor_Click();
  void mnuPrimeiro_Click();
  // Reads the magnetic line in txtChequeCodBar.
  void Ler_Codigo();
  // Confirms the bank code (Enter): zero-filled, its name shown; false when there is none.
  bool confirm_bank();

  // The traceability page: the cheque's bank movements and its custody balance.
  static constexpr int kTraceBamo = 8, kTracePamo = 9, kTraceRemo = 10, kTraceEstorno = 11,
                       kTraceTore = 12, kTraceTopa = 13;
  void Carrega_Movimentos(const std::string& key);
  void cmdEstornar_Click();
  void cmdDetalhar_Titulo_Click();
  void cmdPrint_Click();

  ui::TextBox txtChequeCodBar{this, "txtChequeCodBar"};
  ui::TextBox txtBank_code{this, "txtBank_code"};
  ui::Panel panBank_Desc{this, "panBank_Desc"};
  ui::TextBox txtSite{this, "txtSite"};
  ui::TextBox txtCC{this, "txtCC"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::TextBox txtValor{this, "txtValor", "0,00"};
  ui::Frame fraSacado{this, "fraSacado", "Sacado/Cedente"};
  ui::OptionButton optFisica{this, "optFisica", "Pessoa Física"};
  ui::OptionButton optJuridica{this, "optJuridica", "Pessoa Jurídica"};
  ui::TextBox txtSacado{this, "txtSacado"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::Label lblDocu_01{this, "lblDocu_01", "CPF"};
  ui::MaskedEdit mskDocu_01{this, "mskDocu_01"};
  ui::Label lblDocu_02{this, "lblDocu_02", "RG"};
  ui::TextBox txtDocu_02{this, "txtDocu_02"};
  ui::TabControl tabCheque{this, "tabCheque", 2};
  ui::ListView lvwAccount{this, "lvwAccount"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::ReportControl rptMovimentos{this, "rptMovimentos"};
  ui::Panel panSaldo_Label{this, "panSaldo_Label", "Saldo Custódia"};
  ui::Panel panSaldo_Custodia{this, "panSaldo_Custodia"};
  ui::CommandButton cmdEstornar{this, "cmdEstornar", "&Estornar Operação Selecionada"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir Movimentações"};
  ui::CommandButton cmdDetalhar_Titulo{this, "cmdDetalhar_Titulo", "Detalhar Título"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};
  ui::Menu mnuSacado{this, "mnuSacado", "Sacado"};
  ui::Menu mnuCliente{this, "mnuCliente", "&Cliente", &mnuSacado};
  ui::Menu mnuFornecedor{this, "mnuFornecedor", "&Fornecedor", &mnuSacado};
  ui::Menu mnuPrimeiro{this, "mnuPrimeiro", "&O Mesmo do Primeiro Título Anexado", &mnuSacado};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  // The titles' one drawer named when none was typed.
  void name_titles_drawer();
  void set_kind(bool company);
  void fill_drawer(const finance::cheques::Drawer& d, bool upper);
  void refuse(const std::string& message);
  void clear_form();
  std::vector<finance::cheques::TitleLink> links() const;
  void build_trace_page();
  // The selected traceability row's values; empty when none is selected.
  struct TraceSelection {
    std::string bamo, pamo, remo, batch, tore, topa;
  };
  TraceSelection trace_selection();
  // The reversal of the selected operation; true when committed (every refusal told).
  bool Estorna_Transferencia(const std::string& bamo);
  bool Estorna_Pagamento(const std::string& bamo, const std::string& pamo, const std::string& remo,
                         const std::string& batch);
  // Asks the day of a reversal, not before `earliest`; none when the user gave up.
  std::optional<vb::DateTime> ask_reversal_day(const char* caption, vb::DateTime earliest);
  bool may_reverse();

  std::string current_key_;
  core::UnsavedInput unsaved_{*this};
  bool activated_ = false;
  bool hide_on_save_ = false;
  vb::Currency valor_limite_;
  bool sucess_ = false;
  bool reading_ = false;
  bool entry_only_ = false;
};
