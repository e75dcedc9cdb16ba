/*
 * Creates and edits one user on five tab pages, with current_key_ empty for a new user and filled
 * for a saved one. VoqLoad copies the record into the controls, then loads the groups, the rights
 * tree and the directives. Group changes are written at once, while the other edits wait for
 * cmdOk_Click, which checks the input, repeats the clash checks inside a transaction, writes the
 * record, password, rights and directives, and commits. Rights are written only when
 * rights_loaded_ says that Load_Tree has run. Copy_Rights can also give the rights to another
 * user.
 */
#include "security/screens/users/frmUsers.h"

#include <set>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/numbering/numbering.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/user_rights.h"
#include "security/screens/rights/user_rights_list.h"
#include "security/secrets/VoqCripto.h"
#include "security/users/group_store.h"
#include "security/users/user_password.h"
#include "security/users/user_store.h"

namespace {

constexpr const char* kSource = "frmUsers.cmdOk_Click()";

// Gives 1 or 0, so ticks can be added up as well as tested; a state other than vbChecked counts as
// 0.
int checked(const ui::CheckBox& box) { return box.Value() == ui::vbChecked ? 1 : 0; }

void tick(ui::CheckBox& box, bool on) { box.SetValue(on ? ui::vbChecked : ui::vbUnchecked); }

// A message on the main window's task dialog, as the form's information messages go.
void inform(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(nullptr, instruction, content, {}, Voq_Proc::kMessageTitle,
                           Voq_Proc::kTaskDialogFooter, ui::tdbOK, ui::tdiInformation,
                           ui::tdiInformation);
}

}  // namespace

// The tree is handed rptTree, imgList_16 and panCaminho here and keeps working with them after
// construction.
frmUsers::frmUsers() : ui::Form("frmUsers"), tree_(rptTree, imgList_16, &panCaminho) {
  SetCaption("Usuários");
  tabUsers.SetTabCaption(kDescricao, "&Descrição");
  tabUsers.SetTabCaption(kGrupos, "&Grupos");
  tabUsers.SetTabCaption(kDireitos, "Direitos de Acesso");
  tabUsers.SetTabCaption(kDiretivas, "Diretivas de Segurança");
  tabUsers.SetTabCaption(kBomDia, "Bom Dia!");
  txtName.SetMaxLength(40);
  txtLogin.SetMaxLength(30);
  txtSenha.SetPasswordChar("*");
  // The boxes stop typing at the limit VoqCripto sets, and add_input_problems tests the length
  // again before the password is hashed.
  txtSenha.SetMaxLength(VoqCripto::kMaxPasswordLength);
  txtConfirmacao_Senha.SetPasswordChar("*");
  txtConfirmacao_Senha.SetMaxLength(VoqCripto::kMaxPasswordLength);
  txtDescription.SetMultiLine(true);
  txtMensagem.SetMultiLine(true);
  txtAutor.SetMaxLength(60);
  lblGerente.SetCaption(
      "Usuários com nível de gerência podem liberar os recursos básicos que pedem senha; os "
      "recursos avançados só são liberados por gerentes autorizados nas opções \"Direitos "
      "Especiais\".");
  imgList_16.Add(-1, "PASTA", "PASTA");
  imgList_16.Add(-1, "FUNCAO", "FUNCAO");
  // The directives' boxes are the user's to tick (the tree sets its own).
  rptDireitos.SetAllowEdit(true);
  rptMembros.Columns().Add(0, "Grupo", 100, true);
  // Column 1 holds the group key, hidden from the user; cmdAdicionar_Click and cmdRemover_Click
  // read it back through Item(1).
  rptMembros.Columns().Add(1, "", 0, false).SetVisible(false);
  lay_out();

  // The empty key stands for a user not yet saved; Load_Tree and Save_Rights set the real one
  // before they use the tree.
  tree_.set_owner({security::RightsOwner::Kind::User, {}});
  tree_.wire_buttons(cmdMarcar, cmdDesmarcar, cmdExpandir);
  // Has to be in place before the tree loads, because items are marked one by one as their rows
  // are added.
  tree_.ChildRowAdded = [this](ui::ReportRecord& row, const security::MenuTreeItem& item,
                               int descendants) {
    mark_item_with_directives(row, item, descendants);
  };
  // The event can come without an item, and then there is nothing to toggle.
  rptTree.FocusChanging = [this](ui::ReportRow& row, ui::ReportColumn*, ui::ReportRecordItem* item,
                                 bool&) {
    if (item) tree_item_clicked(row, *item);
  };

  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  cmdRelatorio.Click = [this] { cmdRelatorio_Click(); };
  cboFuncionarios.Click = [this] { cboFuncionarios_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdCopiar.Click = [this] { cmdCopiar_Click(); };
  chkBomDia.Click = [this] { chkBomDia_Click(); };
  // The five summary boxes share one handler because the panel box depends on them as a set: it
  // may stay ticked only while at least one of them is.
  for (ui::CheckBox* box : {&chkResumo_Vendas, &chkResumo_Faturamento, &chkResumo_Compras,
                            &chkResumo_Producao, &chkResumo_Financeiro})
    box->Click = [this] { Verificar_Bom_Dia(); };
  optMsg_Aleatoria.Click = [this] { optMsg_Aleatoria_Click(); };
  optMsg_Custom.Click = [this] { optMsg_Custom_Click(); };
}

void frmUsers::lay_out() {
  ui::Placement(*this).wide(tabUsers).buttons({cmdRelatorio, cmdOk, cmdSair});

  ui::Placement(tabUsers, kDescricao)
      .field(lblFuncionarios, cboFuncionarios)
      .field(lblName, txtName)
      .field(lblLogin, txtLogin)
      .field(lblSenha, txtSenha)
      .field(lblConfirmacao, txtConfirmacao_Senha)
      .field(chkGerente)
      .field(lblGerente)
      .field(chkStatus)
      .field(chkAlternarFilial)
      .field(chkPodeExportar)
      .field(lblFilial, cboFilial)
      .field(lblDescription, txtDescription);

  ui::Placement(tabUsers, kGrupos)
      .field(lblGroups, cboGroups)
      .buttons({cmdAdicionar, cmdRemover})
      .wide(rptMembros);

  ui::Placement(tabUsers, kDireitos)
      .wide(rptTree)
      .buttons({cmdMarcar, cmdDesmarcar, cmdExpandir, cmdCopiar})
      .field(lblCaminho, panCaminho);

  ui::Placement(tabUsers, kDiretivas).wide(rptDireitos);

  ui::Placement(tabUsers, kBomDia)
      .field(chkBomDia)
      .field(chkResumo_Vendas)
      .field(chkResumo_Faturamento)
      .field(chkResumo_Compras)
      .field(chkResumo_Producao)
      .field(chkResumo_Financeiro)
      .field(optMsg_Aleatoria)
      .field(optMsg_Custom)
      .wide(txtMensagem)
      .field(lblAutor, txtAutor);
}

// ---------------------------------------------------------------------------------------------
// Opening and loading

void frmUsers::Form_Load() {
  // Only the record page is left for a new user, since the other pages need a saved key; VoqLoad
  // shows them again once it has one.
  for (int page = kGrupos; page <= kBomDia; ++page) tabUsers.SetTabVisible(page, false);
  mod_Shared::FillBranchCombo(cboFilial, false);
  cboFilial.SetEnabled(true);
  fill_groups_combo();
  fill_employees_combo();
  // The watermark is optional: without a main window or a logo the grids simply go without it.
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) {
      for (ui::ReportControl* grid : {&rptMembros, &rptTree, &rptDireitos})
        grid->SetWatermark(logo->Picture(), 20);
    }
  }
  // A new user starts with the good-morning panel off and the random message.
  optMsg_Aleatoria.SetValue(true);
  apply_good_morning_state();
}

void frmUsers::fill_groups_combo() {
  cboGroups.Clear();
  for (const security::KeyedName& g : security::groups_by_name())
    ui::add_keyed(cboGroups, g.name, vb::Trim(g.key));
}

void frmUsers::fill_employees_combo() {
  cboFuncionarios.Clear();
  for (const security::KeyedName& e : security::employees_by_name()) {
    // The last seven characters of the key tell employees of the same name apart: "Ana Lima" with
    // key "#000000123" is listed as "ANA LIMA (0000123)".
    const std::string key = vb::Trim(e.key);
    ui::add_keyed(cboFuncionarios, vb::UCase(e.name) + " (" + vb::Right(key, 7) + ")", key);
  }
}

// Returns empty text when nothing is chosen, which the callers take as no employee; testing
// ListIndex first means selected_key is not asked without a selection.
std::string frmUsers::chosen_employee() const {
  if (cboFuncionarios.ListIndex() < 0) return {};
  return ui::selected_key(cboFuncionarios);
}

// Follows the same rule as chosen_employee: empty text means that no group is chosen.
std::string frmUsers::chosen_group() const {
  if (cboGroups.ListIndex() < 0) return {};
  return ui::selected_key(cboGroups);
}

void frmUsers::VoqLoad(std::string_view user_key) {
  ui::BusyPointer busy;
  const std::optional<security::UserRecord> user = security::load_user(user_key);
  // An unknown key returns before current_key_ or a page is touched, so the form stays as it was.
  if (!user) return;
  current_key_ = std::string(user_key);
  for (int page = kDescricao; page <= kBomDia; ++page) tabUsers.SetTabVisible(page, true);

  const std::string& employee = user->employee;
  for (int i = 0; i < cboFuncionarios.ListCount(); ++i) {
    // A match selects the employee and locks the combo, so the link cannot be changed here.
    // Without a match the combo is left unlocked, because saving demands a chosen employee.
    if (ui::key_of(cboFuncionarios, i) == employee && !employee.empty()) {
      cboFuncionarios.SetListIndex(i);
      cboFuncionarios.SetEnabled(false);
      break;
    }
  }
  txtName.SetText(user->name);
  txtLogin.SetText(user->login);
  txtDescription.SetText(user->memo);
  // Nothing kept can be shown: the boxes stay empty and keep the password unless one is typed.
  txtSenha.SetText({});
  txtConfirmacao_Senha.SetText({});
  // Kept for add_input_problems, which accepts two empty password boxes only for a user who
  // already has a password.
  has_password_ = user->has_password;

  tick(chkStatus, user->inactive);
  tick(chkGerente, user->manager);
  tick(chkAlternarFilial, user->switch_branch);
  const std::string& branch = user->default_branch;
  for (int i = 0; i < cboFilial.ListCount(); ++i) {
    // The combo's code is trimmed before it is compared, and an empty default branch matches no
    // entry, so the selection is then left alone.
    if (!branch.empty() && vb::Trim(mod_Shared::BranchCodeOf(cboFilial, i)) == branch) {
      cboFilial.SetListIndex(i);
      break;
    }
  }
  tick(chkPodeExportar, user->grid_export);

  // The panel box is ticked first and the stored summaries are applied over it; Verificar_Bom_Dia
  // then unticks it if none of them is on. The order matters because chkBomDia_Click copies the
  // panel box's value to all five summaries and would otherwise overwrite the stored ones.
  tick(chkBomDia, true);
  tick(chkResumo_Vendas, user->sales_summary);
  tick(chkResumo_Faturamento, user->billing_summary);
  tick(chkResumo_Compras, user->purchases_summary);
  tick(chkResumo_Producao, user->production_summary);
  tick(chkResumo_Financeiro, user->finance_summary);
  Verificar_Bom_Dia();
  apply_good_morning_state();
  txtMensagem.SetText(user->good_morning_message);
  txtAutor.SetText(user->good_morning_author);

  // Both loads read current_key_, so they have to come after it is set.
  Carregar_Grupos();
  Load_Tree();
}

// ---------------------------------------------------------------------------------------------
// The record tab and the good-morning tab

void frmUsers::cboFuncionarios_Click() {
  // Name and login are proposed for a new user only. VoqLoad sets current_key_ before it selects
  // the employee, so a click raised by that selection cannot replace the stored name and login.
  if (!current_key_.empty()) return;
  const std::string key = chosen_employee();
  if (key.empty()) return;
  const std::string name = security::employee_name(key);
  txtName.SetText(name);
  txtName.SetLocked(true);
  // The login is proposed from the first two pieces of the name: "Maria Souza Lima" gives
  // "maria.souza". A name of one piece leaves the login box as it is.
  const std::vector<std::string> pieces = vb::Split(name, " ");
  if (pieces.size() >= 2)
    txtLogin.SetText(vb::LCase(vb::Trim(pieces[0])) + "." + vb::LCase(vb::Trim(pieces[1])));
}

// Changes only what is enabled, not a value, so the handlers can call it at their end without
// setting off further clicks.
void frmUsers::apply_good_morning_state() {
  const bool on = chkBomDia.Value() == ui::vbChecked;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &chkResumo_Vendas, &chkResumo_Faturamento, &chkResumo_Compras, &chkResumo_Producao,
           &chkResumo_Financeiro, &optMsg_Aleatoria, &optMsg_Custom})
    c->SetEnabled(on);
  const bool typing = optMsg_Custom.Value();
  txtMensagem.SetEnabled(typing);
  txtAutor.SetEnabled(typing);
}

void frmUsers::chkBomDia_Click() {
  // Read once, so all five summaries get the same value even if their own click handlers change
  // the panel box during the loop.
  const int value = chkBomDia.Value();
  for (ui::CheckBox* box : {&chkResumo_Vendas, &chkResumo_Faturamento, &chkResumo_Compras,
                            &chkResumo_Producao, &chkResumo_Financeiro})
    box->SetValue(value);
  // Setting the boxes above may have unticked the panel box again.
  if (chkBomDia.Value() != value) chkBomDia.SetValue(value);
  apply_good_morning_state();
}

void frmUsers::Verificar_Bom_Dia() {
  // Counts the ticked summaries: two ticked give 2 and the panel box stays as it is, none gives 0
  // and it is unticked. Ticking a summary does not tick the panel box.
  const int any = checked(chkResumo_Vendas) + checked(chkResumo_Faturamento) +
                  checked(chkResumo_Compras) + checked(chkResumo_Producao) +
                  checked(chkResumo_Financeiro);
  // This handler and chkBomDia_Click can set each other off; leaving an already clear box alone
  // ends the round.
  if (any == 0 && chkBomDia.Value() != ui::vbUnchecked) {
    chkBomDia.SetValue(ui::vbUnchecked);
  }
  apply_good_morning_state();
}

// Both texts are emptied because write_user_row saves whatever the boxes hold, so an earlier typed
// message would otherwise be stored under the random choice.
void frmUsers::optMsg_Aleatoria_Click() {
  txtMensagem.SetText({});
  txtAutor.SetText({});
  apply_good_morning_state();
}

// Choosing to type a message also starts from empty boxes, then apply_good_morning_state opens
// them for typing.
void frmUsers::optMsg_Custom_Click() {
  txtMensagem.SetText({});
  txtAutor.SetText({});
  apply_good_morning_state();
}

// ---------------------------------------------------------------------------------------------
// Groups

void frmUsers::Carregar_Grupos() {
  // The list is rebuilt from the store after each change, not edited in place, so it shows what
  // was written. The order of the AddItem calls decides the columns: name in 0, key in 1.
  rptMembros.Records().DeleteAll();
  for (const security::KeyedName& g : security::groups_of_user(current_key_)) {
    ui::ReportRecord& record = rptMembros.Records().Add();
    record.AddItem(vb::Trim(g.name));
    record.AddItem(vb::Trim(g.key));
  }
  rptMembros.Populate();
}

void frmUsers::cmdAdicionar_Click() {
  const std::string group = chosen_group();
  if (group.empty()) {
    inform("Usuários", "Selecione um grupo primeiro.");
    return;
  }
  // Keys are compared in upper case, so a group already listed is refused before anything is
  // written, whatever the case of its key.
  for (int i = 0; i < rptMembros.Records().Count(); ++i) {
    if (vb::UCase(rptMembros.Records().Record(i).Item(1).Value().text_or_empty()) ==
        vb::UCase(group)) {
      inform("Usuários", "Este grupo já foi adicionado ao grupo.");
      return;
    }
  }
  // A membership is stored under the user's key, which a new user does not have yet.
  if (current_key_.empty()) return;
  security::add_member(group, current_key_);
  Carregar_Grupos();
}

void frmUsers::cmdRemover_Click() {
  if (rptMembros.SelectedRows().Count() == 0) return;
  // Only the first selected row counts, and one without a record is ignored.
  const ui::ReportRow& row = rptMembros.SelectedRows().Row(0);
  if (!row.Record()) return;
  // Copied before the question, so the removal uses the group that was selected when the button
  // was pressed.
  const std::string group = row.Record()->Item(1).Value().text_or_empty();
  const int answer = Voq_Proc::ShowTaskDialog(
      &tskDialog, "Remover Grupo", "Confirma a retirada do usuário deste grupo?", {},
      Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, ui::tdbYes + ui::tdbNo, ui::tdiWarning,
      ui::tdiInformation);
  if (answer != ui::tdbYes) return;
  security::remove_member(group, current_key_);
  Carregar_Grupos();
}

// ---------------------------------------------------------------------------------------------
// Rights and directives

void frmUsers::Setup_Directives_Columns() { security::setup_directives_columns(rptDireitos); }

void frmUsers::Load_Tree() {
  // Filled before the tree loads, because mark_item_with_directives looks each new row up in it
  // during the load.
  bound_items_ = security::items_with_directives();
  tree_.set_owner({security::RightsOwner::Kind::User, current_key_});
  tree_.Load_Tree();
  security::load_directives(rptDireitos, current_key_);
  // Set last: if one of the loads above throws, this call does not mark the lists as ready to be
  // saved.
  rights_loaded_ = true;
}

void frmUsers::mark_item_with_directives(ui::ReportRecord& row, const security::MenuTreeItem& item,
                                         int descendants) {
  // Only a leaf below the top level shows that directives are bound to it.
  if (row.ParentRecord() == nullptr || descendants > 0) return;
  // The lookup uses the trimmed key in upper case, so bound_items_ has to hold its keys in that
  // form: " ab1 " is looked up as "AB1".
  if (!bound_items_.contains(vb::UCase(vb::Trim(item.pkey)))) return;
  // Bold is more than appearance: tree_item_clicked takes it as the sign that a click on the name
  // turns the tick.
  row.Item(security::kTreeFunction).SetBold(true);
}

void frmUsers::tree_item_clicked(ui::ReportRow& row, ui::ReportRecordItem& item) {
  // The whole bold name of a marked item is its link: a click on it turns the item's tick.
  if (!row.Record() || item.Index() != security::kTreeFunction || !item.Bold()) return;
  // Only the tick on screen changes here; it reaches the database when Save_Rights runs.
  item.SetChecked(!item.Checked());
}

// Called inside the transaction of cmdOk_Click and after write_user_row, so a failure here also
// takes back the record. The owner is set again so that the tree writes under the current key.
void frmUsers::Save_Rights() {
  tree_.set_owner({security::RightsOwner::Kind::User, current_key_});
  tree_.Save_Rights();
  security::write_directives(current_key_, security::ticked_directives(rptDireitos));
  // Only a save of the signed-in user's own rights calls for a new menu; cmdOk_Click acts on the
  // flag after the commit.
  rebuild_menu_ = current_key_ == Session().UserKey;
}

void frmUsers::cmdCopiar_Click() { Copy_Rights(); }

// Gives the rights in this form's tree to another user and, after a second question, the
// directives ticked on screen. It works apart from the save button: current_key_ stays the same
// and unsaved edits to the record are not written.
void frmUsers::Copy_Rights() {
  frmGeneric_Combo choice;
  choice.Load();
  choice.SetCaption("Usuário de Destino");
  choice.panMessage.SetCaption(
      "Selecione na lista abaixo o usuário de destino, para onde serão copiados os direitos "
      "atuais.");
  for (const security::CopyDestination& d : security::copy_destinations())
    ui::add_keyed(choice.cboGeneric, vb::UCase(d.name), d.key);
  choice.ShowModal();
  // The answer and the key are both taken out of the dialog before it is unloaded; a cancelled
  // dialog or an empty key ends the copy with nothing written.
  const bool chosen = choice.Sucess() && choice.cboGeneric.ListIndex() >= 0;
  const std::string destination = vb::Trim(ui::selected_key(choice.cboGeneric));
  choice.Unload();
  if (!chosen || destination.empty()) return;

  if (ui::MsgBox("Confirma cópia dos direitos atuais para o usuário selecionado?",
                 ui::vbYesNo + ui::vbQuestion, security::kMessageTitle) != ui::vbYes)
    return;
  ui::Screen::SetMousePointer(ui::vbHourglass);
  tree_.write_rights_for({security::RightsOwner::Kind::User, destination});
  Marn_Generic::EndWork();
  ui::Screen::SetMousePointer(ui::vbHourglass);
  // The menu rights have already been written at this point, so answering no skips only the
  // directives.
  if (ui::MsgBox("Deseja copiar as diretivas de segurança também?", ui::vbYesNo + ui::vbQuestion,
                 security::kMessageTitle) == ui::vbYes) {
    security::write_directives(destination, security::ticked_directives(rptDireitos));
  }
  Marn_Generic::EndWork();
  ui::MsgBox("Direitos copiados com sucesso.", ui::vbOKOnly + ui::vbInformation,
             security::kMessageTitle);
}

// ---------------------------------------------------------------------------------------------
// The rights report

void frmUsers::cmdRelatorio_Click() {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  // Looked up by key, so the report carries the stored login and not an unsaved one typed in the
  // box.
  const std::string login = security::login_of(current_key_);
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("User_Audit.rpt");
  // The formula is a quoted text literal, so the key #000000123 is passed as '#000000123';
  // SqlQuote prepares the value to stand between the quotes.
  report.AddFormula("f_user_pkey", "'" + mod_General_Trevandolio::SqlQuote(current_key_) + "'");
  report.AddFormula("f_user_name", "'" + mod_General_Trevandolio::SqlQuote(login) + "'");
  report.ShowReport(false, false, false);
}

// ---------------------------------------------------------------------------------------------
// Saving

void frmUsers::add_input_problems(Cls_Security& check) {
  // Problems are added up so the user sees them together, except that the password tests form one
  // chain and report at most one. The boxes are trimmed just as in write_user_row, so the password
  // checked is the password hashed.
  const std::string password = vb::Trim(txtSenha.Text());
  const std::string confirmation = vb::Trim(txtConfirmacao_Senha.Text());
  if (chosen_employee().empty())
    check.AddPendencia("É preciso informar o funcionário que origina este usuário.",
                       Especie_Nao_Permitido);
  if (vb::Trim(txtName.Text()).empty())
    check.AddPendencia("Nome do usuário não preenchido.", Especie_Nao_Permitido);
  if (vb::Trim(txtLogin.Text()).empty())
    check.AddPendencia("Login de usuário não preenchido.", Especie_Nao_Permitido);
  // A user whose password is kept may leave both boxes empty: the password stays.
  const bool keeps_password = has_password_ && password.empty() && confirmation.empty();
  // Filling only the confirmation makes keeps_password false, so it is reported as a missing
  // password even for a user who has one.
  if (password.empty() && !keeps_password) {
    check.AddPendencia("Senha não preenchida.", Especie_Nao_Permitido);
  } else if (confirmation != password) {
    check.AddPendencia("A Senha e a Confirmação de Senha divergem.", Especie_Nao_Permitido);
  } else if (VoqCripto::too_long(password)) {
    // A longer password would be kept by its first characters and never match as typed.
    check.AddPendencia(security::kPasswordTooLongText, Especie_Nao_Permitido);
  } else if (!keeps_password) {
    // An empty refusal means that the password is accepted; the check is skipped when the old
    // password is kept.
    const std::string refusal = security::short_password_refusal(Session().Connection(), password);
    if (!refusal.empty()) check.AddPendencia(refusal, Especie_Nao_Permitido);
  }
  // The session user stays active, and so does at least one administrator.
  if (chkStatus.Value() == ui::vbChecked && !current_key_.empty()) {
    // The user's own inactivation is tested first, so a session user who is also the last
    // administrator gets that message alone. A new user has no key and skips these tests.
    if (vb::UCase(current_key_) == vb::UCase(vb::Trim(Session().UserKey)))
      check.AddPendencia(security::kOwnInactivationText, Especie_Nao_Permitido);
    else if (security::is_last_active_administrator(current_key_))
      check.AddPendencia(security::kLastAdministratorInactivationText, Especie_Nao_Permitido);
  } else if (chkGerente.Value() != ui::vbChecked && !current_key_.empty() &&
             security::is_last_active_administrator(current_key_)) {
    // Reached when the user is to stay active but the manager box is clear.
    check.AddPendencia(security::kLastAdministratorDemotionText, Especie_Nao_Permitido);
  }
  // This first look at the clashes runs outside the transaction and gives an early answer;
  // cmdOk_Click repeats it where the result can be relied on until the commit.
  add_clashes(check);
}

void frmUsers::add_clashes(Cls_Security& check) {
  const std::string name = vb::Trim(txtName.Text());
  const std::string login = vb::Trim(txtLogin.Text());
  // Empty values are skipped because add_input_problems already reports them. The user's own key
  // goes along with the value, so that keeping his name or login is not taken for a clash.
  if (!name.empty() && security::user_value_taken(security::UserColumn::Name, name, current_key_))
    check.AddPendencia("Já existe um usuário com este Nome.", Especie_Nao_Permitido);
  if (!login.empty() &&
      security::user_value_taken(security::UserColumn::Login, login, current_key_))
    check.AddPendencia("Já existe um usuário com este Login.", Especie_Nao_Permitido);
  const std::string employee = chosen_employee();
  // The employee is tested for a new user only, with an empty key because there is no row of his
  // own yet.
  if (current_key_.empty() && !employee.empty() &&
      security::user_value_taken(security::UserColumn::Employee, employee, {}))
    check.AddPendencia("Já existe um usuário atrelado a este colaborador.", Especie_Nao_Permitido);
}

bool frmUsers::show_problems(Cls_Security& check) {
  // Returns true when the save has to stop; with no problems nothing is shown.
  if (check.CountPendencias() == 0) return false;
  std::string seev;
  check.VerifyPendencias({}, {}, {}, seev);
  return true;
}

// current_key_ has to be filled already, for a new user too, because the row and the password are
// both written under it. The row is written first so that the password has a user to belong to.
void frmUsers::write_user_row(bool is_new) {
  security::UserRecord u;
  u.key = current_key_;
  u.employee = chosen_employee();
  u.name = vb::Trim(txtName.Text());
  u.login = vb::Trim(txtLogin.Text());
  u.memo = vb::Trim(txtDescription.Text());
  u.manager = chkGerente.Value() == ui::vbChecked;
  u.inactive = checked(chkStatus) != 0;
  u.switch_branch = checked(chkAlternarFilial) != 0;
  u.grid_export = checked(chkPodeExportar) != 0;
  // No branch chosen is stored as empty text, which VoqLoad treats as nothing to select.
  u.default_branch =
      cboFilial.ListIndex() >= 0 ? mod_Shared::BranchCodeOf(cboFilial) : std::string();
  u.sales_summary = checked(chkResumo_Vendas) != 0;
  u.billing_summary = checked(chkResumo_Faturamento) != 0;
  u.purchases_summary = checked(chkResumo_Compras) != 0;
  u.production_summary = checked(chkResumo_Producao) != 0;
  u.finance_summary = checked(chkResumo_Financeiro) != 0;
  u.good_morning_message = vb::Trim(txtMensagem.Text());
  u.good_morning_author = vb::Trim(txtAutor.Text());
  security::write_user(u, is_new);

  // The password travels only as a parameter of the hashing; both columns get a fresh hash.
  const std::string password = vb::Trim(txtSenha.Text());
  // An empty box means that the password was not changed, so the stored one is left alone.
  if (!password.empty())
    security::set_user_password(Session().Connection(), current_key_, password);
}

void frmUsers::cmdOk_Click() {
  {
    // The input is checked before the transaction opens, so a refusal here has nothing to undo and
    // holds up no other workstation.
    Cls_Security check;
    add_input_problems(check);
    if (show_problems(check)) return;
  }
  // Decided before a key is assigned; afterwards current_key_ is filled for new and existing users
  // alike.
  const bool is_new = current_key_.empty();
  ui::Screen::SetMousePointer(ui::vbHourglass);
  // Cleared on each attempt; Save_Rights may set it again.
  rebuild_menu_ = false;
  try {
    // Rolled back unless committed, before any message below is shown.
    Marn_Generic::TransactionScope tx(kSource);
    // Serialises the saving of users: the key, and the checks of name, login and employee
    // below, cannot be taken by another workstation until this one commits.
    const std::int64_t number =
        core::next_number(Session().Connection(), {.table = "VOQ_User",
                                                   .column = "cuse_pkey",
                                                   .kind = core::NumberColumn::DigitText,
                                                   .key_prefix = "#"});
    Cls_Security clashes;
    // Someone else may have taken the name, login or employee since the first check, so the
    // question is asked again now that next_number keeps other savers waiting.
    add_clashes(clashes);
    if (clashes.CountPendencias() > 0) {
      // Rolled back before the message is shown, so other workstations do not wait while the
      // dialog is open.
      tx.rollback();
      ui::Screen::SetMousePointer(ui::vbDefault);
      show_problems(clashes);
      return;
    }
    // The key is "#" and the number filled with zeros to nine digits: 123 gives "#000000123". For
    // an existing user the number serves only to serialise the save and is not used.
    if (is_new) current_key_ = "#" + Voq_Proc::ZeroFill(std::to_string(number), 9);
    write_user_row(is_new);
    // Without a loaded tree the lists on screen do not stand for this user's rights, and writing
    // them would replace the stored ones.
    if (rights_loaded_) Save_Rights();
    tx.commit();
    // The database switch logs in again with the session password: it follows a new one.
    const std::string password = vb::Trim(txtSenha.Text());
    // Placed after the commit, so the session does not take on a password that was rolled back. It
    // applies only when the signed-in user changed his own.
    if (!password.empty() && current_key_ == Session().UserKey)
      Session().UserPassword = VoqCripto::comparable(password);
  } catch (const std::exception& e) {
    // With the key empty again, the next click on the save button treats the user as new and
    // builds a key from a fresh number.
    if (is_new) current_key_.clear();
    // Save_Rights may have set the flag before the failure, and the rights it stood for are gone.
    rebuild_menu_ = false;
    const std::string reason = e.what();
    // Logged and rolled back: the user stays as he was, and the form as typed.
    Marn_Generic::HandleError(false, false, kSource);
    ui::Screen::SetMousePointer(ui::vbDefault);
    ui::MsgBox("Não foi possível salvar o usuário; nenhuma alteração foi gravada.\r\n\r\n" + reason,
               ui::vbExclamation, security::kMessageTitle);
    return;
  }

  if (rebuild_menu_) {
    // The session user's own rights changed: the form closes and the menu follows them.
    Unload();
    // Rebuilt after the commit, so the menu is made from the rights as saved.
    if (core::MainWindowServices* main = core::main_window()) main->Make_Menu();
  }
  if (is_new) {
    inform("Novo Usuário", "Novo usuário criado com sucesso.");
  } else {
    inform("Alteração de Usuário", "Usuário alterado com sucesso.");
  }
  ui::Screen::SetMousePointer(ui::vbDefault);
  // The menu branch above may have closed the form already, so it is unloaded only if still
  // loaded.
  if (loaded()) Unload();
}

void frmUsers::cmdSair_Click() { Unload(); }
