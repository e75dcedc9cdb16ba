/*
 * Runs a list of user and group rows beside a panel of commands. LoadList queries the rows through
 * the chosen filter, writes them to the grid and refreshes the commands; selected() later reads
 * kind, key and inactive state back out of the grid, so the grid itself is the only record of what
 * is selected. Panel clicks and double clicks meet in tskPainel_ItemClick, which checks the
 * selection, then opens a modal form or hands over to set_inactive or delete_row. Those two refuse
 * first, confirm next, write last and then reload the list. The task panel has to be built before
 * UpdateCommands can have any effect.
 */
#include "security/screens/users/frmUsuarios_e_Grupos.h"

#include <exception>

#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/user_rights.h"
#include "security/screens/users/frmGroups.h"
#include "security/screens/users/frmUsers.h"
#include "security/screens/users/frm_ChangePass.h"
#include "security/users/group_store.h"
#include "security/users/user_store.h"

namespace {

// These texts are both shown in the list and read back as the row's kind. Selection::is_user and
// is_group compare with the same literals, so changing one here alone would leave rows that count
// as neither user nor group.
constexpr const char* kUserKind = "Usuário";
constexpr const char* kGroupKind = "Grupo";

// Rows and columns count from 0 and the spans default to a single cell. For example, cell(2, 0, 1,
// 2) is the third row, stretched over both columns.
ui::LayoutHint cell(int row, int column, int row_span = 1, int column_span = 1) {
  ui::LayoutHint hint;
  hint.row = row;
  hint.column = column;
  hint.row_span = row_span;
  hint.column_span = column_span;
  return hint;
}

// Returns the button that was pressed. The refusals ignore it, as they offer only OK; confirm
// compares it with Yes.
int task_dialog(ui::TaskDialog& dialog, const std::string& instruction, const std::string& text,
                const std::string& details, int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&dialog, instruction, text, details, Voq_Proc::kMessageTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon, ui::tdiInformation);
}

}  // namespace

frmUsuarios_e_Grupos::frmUsuarios_e_Grupos() : ui::Form("frmUsuarios_e_Grupos") {
  SetCaption(std::string("VoqMarn® 5.0") + " - Usuários e Grupos");
  // The order matters: LoadList picks row icons by number, 0 to 3, following the first four keys
  // here, while the panel looks its icons up by key. New images belong at the end.
  for (const char* key : {"USUARIOS", "GRUPOS", "USUARIOS_DISABLE", "GRUPOS_DISABLE",
                          "TROCAR_SENHA", "INATIVAR", "ATIVAR", "ATUALIZAR", "EXCLUIR"})
    imgList_16.Add(-1, key, key);
  // Set while no Click handler is attached yet, so choosing the starting filter cannot trigger a
  // load during construction.
  optTodos.SetValue(true);
  ui::Placement(fraFiltro).row().field(optTodos).field(optAtivos).field(optInativos);
  // The task panel and the list stand side by side, which rows cannot say.
  fraFiltro.set_layout(cell(0, 0, 1, 2));
  tskPainel.set_layout(cell(1, 0));
  rptUser_Groups.set_layout(cell(1, 1));
  stbStatus.set_layout(cell(2, 0, 1, 2));
  stbStatus.AddPanel();

  // The column numbers are also the item positions in each record, so LoadList must add its items
  // in this same order. Inativo and Pkey are hidden but needed: selected() reads the row's state
  // and key from them.
  ui::ReportColumns& c = rptUser_Groups.Columns();
  c.Add(kColLogin, "Login", 40, true).SetAlignment(ui::vbLeftJustify);
  c.Add(kColNome, "Nome", 40, true).SetAlignment(ui::vbLeftJustify);
  c.Add(kColInativo, "Inativo", 0, false).SetVisible(false);
  c.Add(kColTipo, "Tipo", 20, true);
  c.Add(kColPkey, "Pkey", 0, false).SetVisible(false);
  rptUser_Groups.SetIcons(&imgList_16);

  for (ui::OptionButton* o : {&optTodos, &optAtivos, &optInativos})
    o->Click = [this] { LoadList(); };
  tskPainel.ItemClick = [this](ui::TaskPanelItem& item) { tskPainel_ItemClick(item); };
  rptUser_Groups.SelectionChanged = [this] { UpdateCommands(); };
  rptUser_Groups.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { OpenSelected(); };
  // The tick only switches the timer off again, so it does not keep firing after a resize.
  tmrResize.Tick = [this] { tmrResize.SetEnabled(false); };
}

void frmUsuarios_e_Grupos::Form_Load() {
  SetWindowState(ui::vbNormal);
  const ui::Color bar = ui::RGB(191, 219, 255);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&stbStatus, &fraFiltro, &optTodos,
                                                            &optAtivos, &optInativos})
    c->SetBackColor(bar);
  // Without a main window, or without its logo, the list simply has no watermark.
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptUser_Groups.SetWatermark(logo->Picture(), 20);
  }
  // LoadList already calls UpdateCommands, but at that point the panel has no items and
  // set_command finds nothing to change. The call after BuildTaskPanel is the one that gives the
  // new items their first state.
  LoadList();
  BuildTaskPanel();
  UpdateCommands();
}

// The layout follows the window; the panel and the list are placed by the renderer once the
// resizing settles.
void frmUsuarios_e_Grupos::Form_Resize() { tmrResize.SetEnabled(true); }

int frmUsuarios_e_Grupos::ImageIndex(const std::string& key) const {
  return imgList_16.IndexOf(key);
}

void frmUsuarios_e_Grupos::LoadList() {
  // Anything other than Ativos or Inativos being chosen counts as all.
  const security::PanelFilter filter = optAtivos.Value()     ? security::PanelFilter::Active
                                       : optInativos.Value() ? security::PanelFilter::Inactive
                                                             : security::PanelFilter::All;
  const std::vector<security::PanelRow> rows = security::users_and_groups(filter);

  // The selected row stays selected when it is still listed.
  const Selection before = selected();
  rptUser_Groups.Records().DeleteAll();
  for (const security::PanelRow& row : rows) {
    ui::ReportRecord& record = rptUser_Groups.Records().Add();
    ui::ReportRecordItem& login = record.AddItem(row.login);
    record.AddItem(row.name);
    const bool inactive = row.inactive;
    record.AddItem(inactive ? 1 : 0);
    const std::string tipo = row.is_group ? kGroupKind : kUserKind;
    record.AddItem(tipo);
    record.AddItem(row.key);
    // An inactive row's icon is its active one plus 2: a user goes from 0 to 2, a group from 1 to
    // 3.
    if (tipo == kUserKind) login.SetIcon(inactive ? 2 : 0);
    if (tipo == kGroupKind) login.SetIcon(inactive ? 3 : 1);
  }
  rptUser_Groups.Populate();
  ui::ReportRow* focus = nullptr;
  for (ui::ReportRow* row : rptUser_Groups.Rows()) {
    const ui::ReportRecord* r = row->Record();
    // Key and kind must both match, so a user and a group that had equal keys would not be taken
    // for each other.
    if (r && before.any && r->Item(kColPkey).Value().text_or_empty() == before.pkey &&
        r->Item(kColTipo).Value().text_or_empty() == before.tipo)
      focus = row;
  }
  // When the earlier row is gone, for instance made inactive while only active rows are listed,
  // the focus falls to the first row. An empty list gets no focus.
  if (!focus && rptUser_Groups.Rows().Count() > 0) focus = &rptUser_Groups.Rows().Row(0);
  if (focus) rptUser_Groups.SetFocusedRow(focus);
  // Called directly so that the commands also follow a list that came out empty.
  UpdateCommands();
}

void frmUsuarios_e_Grupos::BuildTaskPanel() {
  // Clearing first lets the panel be rebuilt without doubling its groups.
  tskPainel.Clear();
  tskPainel.SetIcons(&imgList_16);
  // The commands are always offered, so an empty list still lets a first user or group be
  // created; the row commands stay off until a row is selected.
  ui::TaskPanelGroup& commands = tskPainel.AddGroup(kCommandGroup, "Usuários e Grupos");
  // The ids tie three places together: this table, the lookup in set_command and the switch in
  // tskPainel_ItemClick. An entry added here without a case there would be shown but do nothing
  // when clicked.
  const struct {
    int id;
    const char* caption;
    const char* icon;
  } items[] = {
      {kNewUser, "Criar Novo Usuário", "USUARIOS"},
      {kNewGroup, "Criar Novo Grupo", "GRUPOS"},
      {kUserDetails, "Detalhes do Usuário", ""},
      {kGroupDetails, "Detalhes do Grupo", ""},
      {kDeleteUser, "Excluir Usuário", "EXCLUIR"},
      {kDeleteGroup, "Excluir do Grupo", "EXCLUIR"},
      {kChangePassword, "Trocar Minha Senha", "TROCAR_SENHA"},
      {kMakeInactive, "Tornar Inativo", "INATIVAR"},
      {kMakeActive, "Tornar Ativo", "ATIVAR"},
      {kRefresh, "Atualizar", "ATUALIZAR"},
  };
  for (const auto& item : items)
    commands.AddItem(item.id, item.caption, ui::xtpTaskItemTypeLink, ImageIndex(item.icon));

  // The session values are copied into the captions now; a later change in the session shows only
  // after the panel is built again.
  const SessionContext& s = Session();
  ui::TaskPanelGroup& info = tskPainel.AddGroup(kInfoGroup, "Informações Gerais");
  info.AddItem(0, "Usuário: " + s.UserLogin, ui::xtpTaskItemTypeText);
  info.AddItem(0, "Estação: " + s.Computer, ui::xtpTaskItemTypeText);
  info.AddItem(0, "Conectado a: " + s.Server, ui::xtpTaskItemTypeText);
  info.AddItem(0, "Banco de dados: " + s.Database, ui::xtpTaskItemTypeText);
}

int frmUsuarios_e_Grupos::GroupIndex(int id) {
  for (int i = 0; i < tskPainel.GroupCount(); ++i)
    if (tskPainel.Group(i).Id() == id) return i;
  return -1;
}

// Accepts the -1 that GroupIndex gives for an absent group and passes it on, so callers need to
// test only the final result. The search stays inside one group because ids may repeat across
// levels: kCommandGroup and kNewUser are both 10.
int frmUsuarios_e_Grupos::CommandItemIndex(int group_index, int id) {
  if (group_index < 0) return -1;
  ui::TaskPanelGroup& group = tskPainel.Group(group_index);
  for (int i = 0; i < group.ItemCount(); ++i)
    if (group.Item(i).Id() == id) return i;
  return -1;
}

// Does nothing when the panel or the item does not exist yet, which happens during the first
// LoadList.
void frmUsuarios_e_Grupos::set_command(int id, bool enabled) {
  const int group = GroupIndex(kCommandGroup);
  const int item = CommandItemIndex(group, id);
  if (item < 0) return;
  tskPainel.Group(group).Item(item).SetEnabled(enabled);
}

// A selected row wins over the focused one, and with several selected the first counts. A row
// without a record gives the empty Selection, whose `any` is false; callers must test that before
// using the key.
frmUsuarios_e_Grupos::Selection frmUsuarios_e_Grupos::selected() const {
  Selection s;
  ui::ReportRow* row = rptUser_Groups.FocusedRow();
  auto& selection = const_cast<ui::ReportControl&>(rptUser_Groups).SelectedRows();
  if (selection.Count() > 0) row = &selection.Row(0);
  if (!row || !row->Record()) return s;
  const ui::ReportRecord& r = *row->Record();
  s.any = true;
  s.tipo = r.Item(kColTipo).Value().text_or_empty();
  s.pkey = r.Item(kColPkey).Value().text_or_empty();
  s.inactive = r.Item(kColInativo).Value().to_long() != 0;
  return s;
}

// New user, new group and refresh are never touched here, so they stay available without a
// selection. For an active user, "Tornar Inativo", user details and user deletion are on, while
// "Tornar Ativo" and both group commands are off.
void frmUsuarios_e_Grupos::UpdateCommands() {
  const Selection s = selected();
  if (!s.any) {
    for (int id : {kUserDetails, kGroupDetails, kChangePassword, kMakeInactive, kMakeActive,
                   kDeleteUser, kDeleteGroup})
      set_command(id, false);
    return;
  }
  set_command(kMakeInactive, !s.inactive);
  set_command(kMakeActive, s.inactive);
  if (s.is_user() || s.is_group()) {
    set_command(kUserDetails, s.is_user());
    set_command(kDeleteUser, s.is_user());
    set_command(kGroupDetails, s.is_group());
    set_command(kDeleteGroup, s.is_group());
  }
  set_command(kChangePassword, true);
}

// Goes through the same handler as a click on the panel, so a double click meets the same checks,
// including the refusal of the internal user. The 0 stands for a row of neither kind and matches
// no command.
void frmUsuarios_e_Grupos::OpenSelected() {
  const Selection s = selected();
  if (!s.any) return;
  const int id = s.is_user() ? kUserDetails : s.is_group() ? kGroupDetails : 0;
  if (id == 0) return;
  if (ui::TaskPanelGroup* group = tskPainel.FindGroup(kCommandGroup)) {
    if (ui::TaskPanelItem* item = group->Find(id)) tskPainel_ItemClick(*item);
  }
}

// True means the refusal has been shown and the caller must stop without changing anything.
bool frmUsuarios_e_Grupos::refuse_internal(const Selection& s) {
  if (s.pkey != security::kInternalUserKey) return false;
  task_dialog(tskDialog, "Acesso Negado",
              "Este usuário é utilizado internamente pelo sistema e não pode ser editado.", {},
              ui::tdbOK, ui::tdiWarning);
  return true;
}

bool frmUsuarios_e_Grupos::refuse_keeping_managers(const Selection& s, const char* own_text,
                                                   const char* last_administrator_text) {
  // Keys are compared trimmed and in upper case, so padding or letter case cannot hide that the
  // row is the session user's own. The own-user text takes precedence, and the administrator
  // lookup runs only for other users.
  const bool own = vb::UCase(vb::Trim(s.pkey)) == vb::UCase(vb::Trim(Session().UserKey));
  const char* refusal = own                                              ? own_text
                        : security::is_last_active_administrator(s.pkey) ? last_administrator_text
                                                                         : nullptr;
  if (!refusal) return false;
  task_dialog(tskDialog, "Acesso Negado", refusal, {}, ui::tdbOK, ui::tdiWarning);
  return true;
}

// Only an explicit Yes confirms; any other result of the dialog counts as no.
bool frmUsuarios_e_Grupos::confirm(const std::string& instruction, const std::string& text) {
  return task_dialog(tskDialog, instruction, text, {}, ui::tdbYes + ui::tdbNo, ui::tdiWarning) ==
         ui::tdbYes;
}

// An empty key skips VoqLoad and leaves the form ready for a new user. ShowModal holds the caller
// until the form closes, so a LoadList placed after this call picks up what was saved.
void frmUsuarios_e_Grupos::open_user(const std::string& key) {
  frmUsers form;
  form.Load();
  if (!key.empty()) form.VoqLoad(key);
  form.ShowModal();
  form.Unload();
}

void frmUsuarios_e_Grupos::open_group(const std::string& key) {
  frmGroups form;
  form.Load();
  if (!key.empty()) form.VoqLoad(key);
  form.ShowModal();
  form.Unload();
}

// The refusals come before the question, so nobody is asked to confirm something that is then
// denied. Making a user active skips the own-user and last-administrator check, since it cannot
// reduce the active administrators. Groups need only the confirmation.
void frmUsuarios_e_Grupos::set_inactive(const Selection& s, bool inactive) {
  const char* instruction = inactive ? "Tornar Inativo" : "Tornar Ativo";
  if (s.is_user()) {
    if (refuse_internal(s)) return;
    if (inactive && refuse_keeping_managers(s, security::kOwnInactivationText,
                                            security::kLastAdministratorInactivationText))
      return;
    if (!confirm(instruction, inactive ? "Confirma a inativação do usuário?"
                                       : "Confirma a ativação do usuário?"))
      return;
    security::set_user_inactive(s.pkey, inactive);
  } else if (s.is_group()) {
    if (!confirm(instruction,
                 inactive ? "Confirma a inativação do grupo?" : "Confirma a ativação do grupo?"))
      return;
    security::set_group_inactive(s.pkey, inactive);
  } else {
    return;
  }
  LoadList();
  UpdateCommands();
}

void frmUsuarios_e_Grupos::delete_row(const Selection& s) {
  const bool user = s.is_user();
  if (user && refuse_internal(s)) return;
  if (user && refuse_keeping_managers(s, security::kOwnDeletionText,
                                      security::kLastAdministratorDeletionText))
    return;
  if (!confirm(user ? "Excluir Usuário" : "Excluir Grupo",
               user ? "Somente usuários sem nenhum tipo de histórico no sistema podem ser "
                      "excluídos. Confirma a tentativa de exclusão?"
                    : "Somente grupos sem nenhum tipo de histórico no sistema podem ser "
                      "excluídos. Confirma a tentativa de exclusão?"))
    return;
  // A failed deletion arrives as an exception. Whatever its cause, the dialog gives history as the
  // probable reason and puts the actual error in the details; the list is left as it was.
  try {
    if (user)
      security::delete_user(s.pkey);
    else
      security::delete_group(s.pkey);
  } catch (const std::exception& e) {
    task_dialog(tskDialog, "Exclusão Negada!",
                user ? "Não foi possível excluir o usuário. Provavelmente o mesmo possui algum "
                       "histórico no sistema."
                     : "Não foi possível excluir o grupo. Provavelmente o mesmo possui algum "
                       "histórico no sistema.",
                e.what(), ui::tdbOK, ui::tdiError);
    return;
  }
  LoadList();
  UpdateCommands();
}

void frmUsuarios_e_Grupos::tskPainel_ItemClick(ui::TaskPanelItem& Item) {
  const Selection s = selected();
  // Taken from the item's id alone, so OpenSelected can pass an item it looked up itself.
  const int id = Item.Id();
  // Commands on a row act only on a selected row of their kind.
  const bool needs_row = id != kNewUser && id != kNewGroup && id != kRefresh;
  if (needs_row && !s.any) return;
  switch (id) {
    case kNewUser:
      open_user({});
      LoadList();
      break;
    case kNewGroup:
      open_group({});
      LoadList();
      break;
    case kUserDetails:
      if (!s.is_user() || refuse_internal(s)) return;
      open_user(s.pkey);
      LoadList();
      break;
    case kGroupDetails:
      if (!s.is_group()) return;
      open_group(s.pkey);
      break;
    // The password form gets the session user's key, whichever row is selected.
    case kChangePassword: {
      if (refuse_internal(s)) return;
      // The user is set before loading, so the caption names his login.
      security::ShowChangePassword(Session().UserKey);
      break;
    }
    // No kind check is needed here: set_inactive tells users from groups itself and ignores
    // anything else.
    case kMakeInactive:
      set_inactive(s, true);
      break;
    case kMakeActive:
      set_inactive(s, false);
      break;
    case kRefresh:
      LoadList();
      break;
    case kDeleteUser:
      // delete_row treats whatever is not a user as a group, so the kind has to be settled before
      // calling it.
      if (s.is_user()) delete_row(s);
      break;
    case kDeleteGroup:
      if (s.is_group()) delete_row(s);
      break;
    default:
      break;
  }
}
