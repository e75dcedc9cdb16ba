// frmCRM_Follow_UP: the CRM event form, "Evento - CRM e Follow-UP". It edits one event bound
// to at most one document or party. An opener sets Event_Mode first (which loads the form; a
// mode below 1 refuses the load), then binds a document or party through a key property or
// loads a saved event with VoqLoad, sets CRM_Layout 20 for the history of the bound document
// or party, shows the form modally and reads Success.
//
// What the form promises beyond its fields:
//   - a save writes the event, its participants and its reminders in one transaction, after
//     every check passed; an archived event, or another owner's private event, is read-only
//     and refused by the save and the delete too, whatever the buttons show;
//   - a bound key that matches no document is refused at the save, like a missing one;
//   - the purchase-order collection writes one event per order and says how many were made;
//   - reply and copy open a new form prefilled from the event on screen, which stays as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "crm/events/event_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

class frmCRM_Follow_UP : public ui::Form {
 public:
  frmCRM_Follow_UP();

  ui::Frame grpLabel1{this, "grpLabel1", "Evento"};
  ui::Label lblEntidade{this, "lblEntidade", "Relaciona-se com:"};
  ui::ComboBox cboEntidade{this, "cboEntidade"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::CommandButton cmdDocumento_Detalhes{this, "cmdDocumento_Detalhes", "Detalhes"};
  ui::TextBox txtAssunto{this, "txtAssunto"};
  ui::TextBox txtLocal{this, "txtLocal"};
  ui::NumericEdit txtValor{this, "txtValor", 2};
  ui::Frame grpLabel2{this, "grpLabel2", "Período"};
  ui::DatePicker dtpInicio_Data{this, "dtpInicio_Data"};
  ui::DatePicker dtpInicio_Hora{this, "dtpInicio_Hora"};
  ui::DatePicker dtpTermino_Data{this, "dtpTermino_Data"};
  ui::DatePicker dtpTermino_Hora{this, "dtpTermino_Hora"};
  ui::CheckBox chkSemPeriodo{this, "chkSemPeriodo",
                             "Evento de dia inteiro (sem horário de início e término)"};
  ui::Frame grpLabel3{this, "grpLabel3", "Classificação"};
  ui::ComboBox cboCategoria{this, "cboCategoria"};
  ui::Panel panCategoria_Color{this, "panCategoria_Color"};
  ui::ComboBox cboLembrete{this, "cboLembrete"};
  ui::CheckBox chkPrioridade_Alta{this, "chkPrioridade_Alta", "Prioridade Alta"};
  ui::CheckBox chkPrioridade_Baixa{this, "chkPrioridade_Baixa", "Prioridade Baixa"};
  ui::CheckBox chkParticular{this, "chkParticular", "Particular"};
  ui::CheckBox chkPessoal{this, "chkPessoal", "Pessoal"};
  ui::CheckBox chkConcluido{this, "chkConcluido", "Concluído"};
  ui::Frame grpLabel4{this, "grpLabel4", "Pessoas"};
  ui::CodeDescription perEmpl_Responsavel{this, "perEmpl_Responsavel"};
  ui::CheckBox chkGera_Ocupacao{this, "chkGera_Ocupacao", "Gera Ocupação"};
  ui::Panel panOwner{this, "panOwner"};
  ui::Panel panUpda_User{this, "panUpda_User"};
  ui::Panel panUpda_Date{this, "panUpda_Date"};
  ui::Panel panLabel_Bloqueio{this, "panLabel_Bloqueio"};
  ui::TabControl tbrAnotacoes{this, "tbrAnotacoes", 2};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::ReportControl rptParticipantes{this, "rptParticipantes"};
  ui::CommandButton cmdAdd_Employee{this, "cmdAdd_Employee", "Adicionar Funcionário"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "Remover"};
  ui::ReportControl rptEventos{this, "rptEventos"};
  ui::CommandButton cmdNovo{this, "cmdNovo", " Novo Evento para Este Documento"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "E&xcluir Evento"};
  ui::CommandButton cmdCopiar{this, "cmdCopiar", " Copiar Evento"};
  ui::CommandButton cmdResponder{this, "cmdResponder", " Responder Evento"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "&Imprimir Evento"};
  ui::CommandButton cmdImprimir_Sint{this, "cmdImprimir_Sint", "Imprimir Eventos"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  // The opening contract.
  void Event_Mode(int mode);
  int event_mode() const { return mode_; }
  void CRM_Layout(int layout);
  int crm_layout() const { return layout_; }
  void Recorrente(bool recurring);
  void Oser_Pkey(const std::string& key) { bind_key(crm::EntityKind::ServiceOrder, key); }
  void Vivi_Pkey(const std::string& key) { bind_key(crm::EntityKind::SellOrder, key); }
  void Sebu_Pkey(const std::string& key) { bind_key(crm::EntityKind::Budget, key); }
  void Fiou_Pkey(const std::string& key) { bind_key(crm::EntityKind::Invoice, key); }
  void Buyo_Pkey(const std::string& key) { bind_key(crm::EntityKind::BuyOrder, key); }
  void Cust_Pkey(const std::string& key) { bind_key(crm::EntityKind::Customer, key); }
  void Dist_Pkey(const std::string& key) { bind_key(crm::EntityKind::Supplier, key); }
  void Pror_Pkey(const std::string& key) { bind_key(crm::EntityKind::ProductionOrder, key); }
  void Topa_Pkey(const std::string& key) { bind_key(crm::EntityKind::Payable, key); }
  void Tore_Pkey(const std::string& key) { bind_key(crm::EntityKind::Receivable, key); }
  // Several purchase orders at once; nullopt removes them.
  void Col_Buyo_Pkey(std::optional<std::vector<std::string>> keys);
  void Preenche_Entidades();
  void Adjust_Like_Mode();
  void Load_Entity();
  // Loads the event; false (nothing changed) when it is not there. `owner` gets its owner.
  bool VoqLoad(const std::string& event_key, std::string* owner = nullptr);
  void VoqResponder(const std::string& event_key);
  void VoqCopiar(const std::string& event_key);
  const std::string& CurrentKey() const { return current_key_; }
  bool Success() const { return success_; }
  const crm::BoundKeys& bound() const { return keys_; }

  // Handlers.
  void cmdSalvar_Click();
  void cmdFechar_Click();
  void cmdNovo_Click();
  void cmdExcluir_Click();
  void cmdAdd_Employee_Click();
  void cmdRemover_Click();
  void cmdCopiar_Click();
  void cmdResponder_Click();
  void cmdDocumento_Detalhes_Click();
  void cmdImprimir_Click();
  void cmdImprimir_Sint_Click();
  void cboEntidade_Click();
  void cboCategoria_Click();
  void chkSemPeriodo_Click();
  void rptEventos_SelectionChanged();
  void perEmpl_Responsavel_Search(std::string& key, bool& found, int mode);

  // The reminder list's entry of these minutes ("X" none, -1 the wall), -1 when none matches.
  int reminder_index(const std::string& figure) const;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void lay_out();
  void bind_key(crm::EntityKind kind, const std::string& key);
  crm::EntityKind shown_kind() const;
  void set_kind(crm::EntityKind kind);
  void Clear_Entity();
  void New_Event();
  bool Validate_Event();
  bool Save_Event();
  void Setup_Participants_Grid();
  void add_participant_row(const crm::Participant& p);
  std::vector<crm::Participant> participant_rows() const;
  void Load_History();
  void Lock_Event_Fields(bool locked);
  void Adjust_Notes_Height() {}
  vb::DateTime start_time() const;
  vb::DateTime end_time() const;
  void set_dates(vb::DateTime start, vb::DateTime end);
  std::string responsible_key() const;
  bool reminder_reaches_nobody(bool responsible) const;
  void set_responsible(const std::string& employee_key);
  void announce_registered();
  bool open_child(bool reply);
  void preview(const std::string& file, const std::string& field, const std::string& key);

  int mode_ = 0;
  int layout_ = 0;
  bool recurring_ = false;
  bool success_ = false;
  bool read_only_ = false;
  bool filling_ = false;  // the form writes a field itself: not the user's edit
  std::string current_key_;
  std::string event_id_;
  crm::BoundKeys keys_;
  std::optional<std::vector<std::string>> buy_orders_;
  crm::EventStore store_;
};
