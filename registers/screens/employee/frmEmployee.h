// frmEmployee: the employee card ("Funcionários e Colaboradores"), a record form on the
// command-bar machinery. It shows and edits one `Employee` row with its photo, its cost centre
// and its five personnel histories (salaries, beneficiaries, leaves, union contributions,
// holidays), whose grids are the working copy until the card is saved. EmployeeStore writes
// the row, the photo and the histories in one transaction. A new record starts with empty
// histories and no photo; a photo chosen is read when chosen and stored with the next save of
// the employee it was chosen for.
#pragma once

#include <optional>
#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "registers/employee/employee_store.h"

namespace registers {

// The controls are public members that register with the form by name, and they are constructed
// before the constructor's body runs, so the body can set them up directly. The base class reaches
// the card through the overrides; the private helpers keep the grids, the photo and the fields in
// step with the state at the end of the class.
class frmEmployee : public forms::MasterForm {
 public:
  frmEmployee();
  ~frmEmployee() override;

  // Stored in imgFoto's Tag, which otherwise holds the chosen file's path or nothing.
  static constexpr const char* kRemovePhoto = "EXCLUIR";  // the photo mark of a removal

  // Contract members.
  bool VoqLoad() override;
  bool VoqLoadField() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  // The action names arrive as text such as "bSave"; the card compares them in upper case, so
  // their case does not matter.
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  // The key a new record gets from the code typed by the user, in the same form that Search and
  // Exist use.
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  // Tells whether the typed code already has a row. It is the card's own method, not an override,
  // and needs no loaded record.
  bool Exist();
  // Only asks for the unload; Form_Unload may still cancel it, and cleans up the photo file when
  // it does not.
  void cmdClose_Click() override { Unload(); }

  // Screen handlers.
  void perBank_Search(std::string& Key, bool& Found, int Mode);
  void perDepto_Search(std::string& Key, bool& Found, int Mode);
  void cmdBrowse_Click();
  void cmdLimpar_Click();
  void cmdFoto_Abrir_Click();
  void cmdFoto_Novo_Click();
  // Shared by the four time boxes, hence the box as a parameter.
  void time_changed(ui::TextBox& field);
  void txtBase_Sala_LostFocus();

  // The histories.
  void cmdSalario_Adicionar_Click();
  void cmdFerias_Adicionar_Click();
  void cmdSind_Adicionar_Click();
  void cmdAfast_Adicionar_Click();
  void cmdBenef_Adicionar_Click();
  // Removes the first selected row of the grid; nothing without a selection.
  void remove_selected(ui::ReportControl& grid);
  // Read-only access to the working copy, which can differ from the stored rows until the card is
  // saved.
  const EmployeeHistories& histories() const { return histories_; }
  // The bytes of the photo chosen and not yet stored; none when no photo waits.
  const std::optional<vb::Bytes>& pending_photo() const { return pending_photo_; }
  // The action name as it was received; compare it without regard to case, as Form_KeyDown does.
  const std::string& last_action() const { return last_action_; }

  ui::CommandBars cmbToolbar{this, "cmbToolbar"};

  // Header.
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtMatricula{this, "txtMatricula"};
  // Chosen when the form loads and again after a deletion, so an empty card starts as active.
  ui::OptionButton optAtivo{this, "optAtivo", "Ativo"};
  ui::OptionButton optInativo{this, "optInativo", "Inativo"};
  ui::TextBox txtDesc{this, "txtDesc"};
  // Filled with the first word of the name when Enter is pressed in txtDesc and this box is still
  // empty.
  ui::TextBox txtAlia{this, "txtAlia"};
  // Shows the last three characters of the department key; the company and site in front come from
  // the session.
  ui::CodeDescription perDepto{this, "perDepto"};
  ui::ComboBox cboPosition{this, "cboPosition"};
  // The one date a new record starts with: today. The other optional dates begin unticked.
  ui::DatePicker dtpAdmi_Date{this, "dtpAdmi_Date"};
  ui::DatePicker dtpDesligamento{this, "dtpDesligamento"};
  ui::TextBox txtExte{this, "txtExte"};
  ui::TextBox txtRamal_1{this, "txtRamal_1"};
  ui::TextBox txtRamal_2{this, "txtRamal_2"};
  ui::TextBox txtEmail_Comercial{this, "txtEmail_Comercial"};
  ui::Frame SSPanel1{this, "SSPanel1", "Foto"};
  // The Tag carries the user's decision about the photo: empty for none taken, a path for a newly
  // chosen file, kRemovePhoto for a removal. The picture alone does not tell these apart, since a
  // stored photo is shown with the Tag unchanged.
  ui::Image imgFoto{this, "imgFoto"};
  ui::CommandButton cmdFoto_Abrir{this, "cmdFoto_Abrir", "Abrir"};
  // Captioned "Limpar" despite its name: it clears the photo and marks it for removal.
  ui::CommandButton cmdFoto_Novo{this, "cmdFoto_Novo", "Limpar"};
  ui::CommonDialog cmDialog{this, "cmDialog"};

  // The page count must match the captions the constructor sets and the page numbers the layout
  // uses.
  ui::TabControl tabEmpl{this, "tabEmpl", 9};

  // "Geral".
  ui::Frame fraInfo{this, "fraInfo", "Informações Adicionais"};
  // This list and the next two, like cboPosition, are filled from lookup tables with a key behind
  // each text.
  ui::ComboBox cboNationality{this, "cboNationality"};
  ui::ComboBox cboInstruction{this, "cboInstruction"};
  ui::ComboBox cboMarital{this, "cboMarital"};
  ui::DatePicker dtpBirt_Date{this, "dtpBirt_Date"};
  ui::TextBox txtNaturalidade{this, "txtNaturalidade"};
  ui::TextBox txtMoth_Name{this, "txtMoth_Name"};
  ui::TextBox txtFath_Name{this, "txtFath_Name"};
  ui::OptionButton optSex0{this, "optSex0", "Masculino"};
  ui::OptionButton optSex1{this, "optSex1", "Feminino"};
  ui::Frame fraContato{this, "fraContato", "Contato"};
  ui::TextBox txtPhon{this, "txtPhon"};
  ui::TextBox txtFax{this, "txtFax"};
  ui::TextBox txtMobi{this, "txtMobi"};
  ui::TextBox txtInet_Mail{this, "txtInet_Mail"};
  ui::TextBox txtInet_Addr{this, "txtInet_Addr"};
  ui::Frame fraEndereco{this, "fraEndereco", "Endereço Atual"};
  ui::TextBox txtZip{this, "txtZip"};
  // Filled from the fixed list of state codes rather than from the database; index -1 means none
  // chosen.
  ui::ComboBox cboStat{this, "cboStat"};
  ui::TextBox txtCity{this, "txtCity"};
  ui::TextBox txtNeib{this, "txtNeib"};
  ui::TextBox txtAdrr{this, "txtAdrr"};
  ui::TextBox txtNumb{this, "txtNumb"};
  ui::TextBox txtComp{this, "txtComp"};
  ui::TextBox txtCoun{this, "txtCoun"};

  // "Observações".
  ui::Frame fraFisicas{this, "fraFisicas",
                       "Características Físicas (Cor/Cabelos/Olhos/Altura/Peso/Sinais)"};
  ui::TextBox txtCaracteristicas{this, "txtCaracteristicas"};
  // Its first entry is blank and stands for an unknown type, so index 0 is the neutral choice
  // here, not -1.
  ui::ComboBox cboTipoSangue{this, "cboTipoSangue"};
  ui::Frame fraMemo{this, "fraMemo", "Observações Diversas"};
  ui::TextBox txtMemo{this, "txtMemo"};

  // "Documentos".
  ui::Frame fraDocumentos{this, "fraDocumentos", "Documentos Diversos"};
  // The numbered document boxes are told apart by their labels: this one is the CPF, 02 the RG, 03
  // the CTPS and 04 the CBO occupation code.
  ui::TextBox txtDocu_01{this, "txtDocu_01"};
  ui::TextBox txtDocu_02{this, "txtDocu_02"};
  ui::TextBox txtRG_Emissor{this, "txtRG_Emissor"};
  ui::TextBox txtDocu_03{this, "txtDocu_03"};
  ui::TextBox txtRservista{this, "txtRservista"};
  ui::TextBox txtTituloEleitor{this, "txtTituloEleitor"};
  ui::TextBox txtTituloEleitor_Zona{this, "txtTituloEleitor_Zona"};
  ui::TextBox txtTituloEleitor_Secao{this, "txtTituloEleitor_Secao"};
  ui::TextBox txtDocu_04{this, "txtDocu_04"};
  ui::Frame fraCNH{this, "fraCNH", "CNH - Carteira Nacional de Habilitação"};
  ui::TextBox txtCNH{this, "txtCNH"};
  ui::TextBox txtCNH_Categorias{this, "txtCNH_Categorias"};
  ui::Frame fraPIS{this, "fraPIS", "PIS - Programa de Integração Social"};
  ui::TextBox txtPIS{this, "txtPIS"};
  // Optional like the two FGTS dates below: without its tick it holds no value.
  ui::DatePicker dtpPIS{this, "dtpPIS"};
  ui::Frame fraFGTS{this, "fraFGTS", "FGTS - Fundo de Garantia por Tempo de Serviço"};
  ui::DatePicker dtpFGTS_Opcao{this, "dtpFGTS_Opcao"};
  ui::DatePicker dtpFGTS_Retratacao{this, "dtpFGTS_Retratacao"};
  ui::Frame fraBanco{this, "fraBanco", "Informações Bancárias"};
  // Shows a three-digit code padded with zeros; the full key puts the session's company code in
  // front of it.
  ui::CodeDescription perBank{this, "perBank"};
  ui::TextBox txtAgen{this, "txtAgen"};
  ui::TextBox txtAcco{this, "txtAcco"};

  // "Jornada".
  ui::Frame fraJornada{this, "fraJornada"};
  // The four times are plain text of up to eight characters, painted red while they do not read as
  // a time. Enter in the exit box also compares it with this one.
  ui::TextBox txtIn_Time{this, "txtIn_Time"};
  ui::TextBox txtLunc_Out_Time{this, "txtLunc_Out_Time"};
  ui::TextBox txtLunc_In_Time{this, "txtLunc_In_Time"};
  ui::TextBox txtOut_Time{this, "txtOut_Time"};
  ui::TextBox txtJornada_Extenso{this, "txtJornada_Extenso"};
  ui::Frame fraContrato{this, "fraContrato", "Contrato:"};
  // The three contract types exclude one another; the third goes with the project named in
  // cboEmpreitada.
  ui::OptionButton optType0{this, "optType0", "&Horista"};
  ui::OptionButton optType1{this, "optType1", "Mensa&lista"};
  ui::OptionButton optType2{this, "optType2", "Por Empreitada/Projeto.  Nome da Empreitada:"};
  // A drop-down with an edit part, so a project that is not in the list can be typed.
  ui::ComboBox cboEmpreitada{this, "cboEmpreitada", ui::vbComboDropdown};
  ui::TextBox txtPericulosidade{this, "txtPericulosidade"};

  // "Remuneração".
  ui::TextBox txtBase_Sala{this, "txtBase_Sala"};
  // The caption is for the user and the Tag holds the cost centre's key; set or clear the two
  // together.
  ui::Panel panCentroCusto{this, "panCentroCusto"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "Procurar"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "Limpar"};
  ui::Frame fraSalarios{this, "fraSalarios", "Registro de Alterações Salariais"};
  // Input for the next history row, as are the value and period beside it; it is not a field of
  // the employee record. The other history pages are built the same way.
  ui::DatePicker dtpSalario_Data{this, "dtpSalario_Data"};
  ui::NumericEdit txtSalario_Valor{this, "txtSalario_Valor", 4};
  ui::TextBox txtSalario_Periodo{this, "txtSalario_Periodo"};
  ui::CommandButton cmdSalario_Adicionar{this, "cmdSalario_Adicionar", "&Adicionar"};
  ui::CommandButton cmdSalario_Remover{this, "cmdSalario_Remover", "&Remover"};
  // Draws the salary rows of histories_; a change made to the grid alone would be lost at the next
  // redraw.
  ui::ReportControl rptSalarios{this, "rptSalarios"};

  // "Beneficiários".
  ui::TextBox txtDepe_Qty{this, "txtDepe_Qty"};
  ui::Frame fraBenef{this, "fraBenef", "Relação de Beneficiários"};
  ui::TextBox txtBenef_Nome{this, "txtBenef_Nome"};
  ui::DatePicker dtpBenef_Nascimento{this, "dtpBenef_Nascimento"};
  ui::TextBox txtBenef_Parentesco{this, "txtBenef_Parentesco"};
  ui::CommandButton cmdBenef_Adicionar{this, "cmdBenef_Adicionar", "&Adicionar"};
  ui::CommandButton cmdBenef_Remover{this, "cmdBenef_Remover", "&Remover"};
  ui::ReportControl rptBenef{this, "rptBenef"};

  // "Afastamentos".
  ui::Frame fraAfast{this, "fraAfast", "Registro de Afastamentos Legais"};
  ui::DatePicker dtpAfast_Saida{this, "dtpAfast_Saida"};
  ui::DatePicker dtpAfast_Retorno{this, "dtpAfast_Retorno"};
  ui::TextBox txtAfast_Motivo{this, "txtAfast_Motivo"};
  ui::CommandButton cmdAfast_Adicionar{this, "cmdAfast_Adicionar", "&Adicionar"};
  ui::CommandButton cmdAfast_Remover{this, "cmdAfast_Remover", "&Remover"};
  ui::ReportControl rptAfast{this, "rptAfast"};

  // "Contribuições Sindicais".
  ui::Frame fraSind{this, "fraSind", "Registro de Contribuições Sindicais"};
  ui::TextBox txtSind_Guia{this, "txtSind_Guia"};
  ui::DatePicker dtpSind{this, "dtpSind"};
  ui::NumericEdit txtSind_Valor{this, "txtSind_Valor", 4};
  ui::TextBox txtSind_Nome{this, "txtSind_Nome"};
  ui::CommandButton cmdSind_Adicionar{this, "cmdSind_Adicionar", "&Adicionar"};
  ui::CommandButton cmdSind_Remover{this, "cmdSind_Remover", "&Remover"};
  ui::ReportControl rptSind{this, "rptSind"};

  // "Férias".
  ui::Frame fraFerias{this, "fraFerias", "Férias Concedidas"};
  ui::DatePicker dtpFerias_Inicio{this, "dtpFerias_Inicio"};
  ui::DatePicker dtpFerias_Fim{this, "dtpFerias_Fim"};
  ui::DatePicker dtpFerias_Ref_Inicio{this, "dtpFerias_Ref_Inicio"};
  ui::DatePicker dtpFerias_Ref_Fim{this, "dtpFerias_Ref_Fim"};
  ui::CommandButton cmdFerias_Adicionar{this, "cmdFerias_Adicionar", "&Adicionar"};
  ui::CommandButton cmdFerias_Remover{this, "cmdFerias_Remover", "&Remover"};
  ui::ReportControl rptFerias{this, "rptFerias"};

  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  // Runs after the constructor and needs the database for the lookup lists.
  void Form_Load() override;
  // KeyCode is passed by reference so that the card can swallow a key by setting it to 0.
  void Form_KeyDown(int& KeyCode, int Shift) override;
  // Cancel is set by the base form when the card must stay open.
  void Form_Unload(int& Cancel) override;

 private:
  void lay_out();
  void lay_out_pages();
  void lay_out_history_pages();
  // Called once, from the constructor, before the form is loaded.
  void wire_events();
  void fill_lists();
  void set_up_grids();
  // The grids drawn again from the working copy of the histories.
  void show_histories();
  // Called on loading and for each new record, so that half-typed history rows do not carry over.
  void reset_history_inputs();
  void new_record_defaults();
  void show_record(const EmployeeRecord& r);
  // Const, so gathering the record for a save leaves the card's own state as it is.
  EmployeeRecord record_from_card() const;
  // Shows the stored photo's bytes, or no picture.
  void show_photo(const std::optional<vb::Bytes>& bytes);
  // Deletes the temporary file, never a picture chosen from the user's disk; with no file recorded
  // it does nothing.
  void clear_photo_file();
  // Also used when an action leaves the card without an employee, not just for new records.
  void forget_new_record_state();
  // True lets the Enter key through: either the exit text sorts after the entry text or the user
  // answered Yes.
  bool exit_time_confirmed();

  EmployeeStore store_;
  // After changing it, call show_histories, or the grids go on showing the old rows.
  EmployeeHistories histories_;
  // Set when a file is chosen and dropped on removal or when the card is emptied. It keeps the
  // bytes themselves, so a file changed or deleted afterwards does not alter the photo.
  std::optional<vb::Bytes> pending_photo_;
  std::string photo_file_;  // the file the picture shown was written to; removed when replaced
  std::string last_action_;
};

}  // namespace registers
