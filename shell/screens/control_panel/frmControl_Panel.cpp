#include "shell/screens/control_panel/frmControl_Panel.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "security/screens/users/frmGroups.h"
#include "security/screens/users/frmUsers.h"
#include "security/screens/users/frmUsuarios_e_Grupos.h"
#include "shell/commands/command_catalog.h"
#include "shell/control_panel/control_panel_store.h"
#include "shell/screens/cash_stations/frmEstacoes_Caixa.h"
#include "shell/screens/labels/frmControl_Panel_Etiquetas.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/screens/sites/frmSite.h"

namespace {

constexpr const char* kSecurityTip =
    "Fornece atalho às principais atividades de segurança no sistema";
// The stock maintenance a double click on the status bar leads to.
constexpr const char* kLostLocksTitle = "Auditoria de Empenhos";
// The key under which the stock area gives the status bar its maintenance window.
constexpr const char* kLostLocksKey = "AUDITORIA_EMPENHOS";

// What a double click on an entry does.
enum class EntryKind {
  Nothing,       // shown, with no function behind it
  Retired,       // the function moved to the next version: its message
  Opens,         // opens its form
  NotAvailable,  // its form is not part of this version: says so, until an area gives it an action
};

struct Entry {
  const char* caption;
  const char* icon;  // key in imgList_32
  const char* key;   // the list item's key
  EntryKind kind;
  void (*open)();    // Opens only
  int retired_icon;  // Retired only
};

// A fresh instance each time, shown modally; gone once it closes.
template <class F>
void open_modal() {
  F form;
  form.ShowModal();
  if (form.loaded()) form.Unload();
}

void open_users_and_groups() { Forms().get<frmUsuarios_e_Grupos>().Show(); }

constexpr Entry kEntries[] = {
    {"Aprovadores de Compra", "PC_APP", "PC_APP", EntryKind::Retired, nullptr, ui::vbInformation},
    {"Classificações Fiscais", "BRASIL", "NCM", EntryKind::Retired, nullptr, ui::vbExclamation},
    {"Cópia de Segurança do Banco de Dados", "BACKUP", "BACKUP", EntryKind::NotAvailable, nullptr,
     0},
    {"Estações de Caixa", "CAIXA", "ESTACOES_CAIXA", EntryKind::Opens,
     &open_modal<frmEstacoes_Caixa>, 0},
    {"Exportar", "EXPORTAR", "EXPORTAR", EntryKind::NotAvailable, nullptr, 0},
    {"Fórmulas (CR/PV)", "FORMULAS", "FORMULAS_CR_PV", EntryKind::NotAvailable, nullptr, 0},
    {"Integração Suvinil SelfColor", "SelfColor", "SELFCOLOR", EntryKind::Nothing, nullptr, 0},
    {"Meus Dados", "SITE", "SITE", EntryKind::Opens, &open_modal<frmSite>, 0},
    {"Modelos de Etiqueta", "ETIQUETAS", "ETIQUETAS", EntryKind::Opens,
     &open_modal<frmControl_Panel_Etiquetas>, 0},
    {"Municípios", "BRASIL", "MUNICIPIOS", EntryKind::NotAvailable, nullptr, 0},
    {"Nota Fiscal Eletrônica", "NFE", "NFE", EntryKind::NotAvailable, nullptr, 0},
    {"Parâmetros do Sistema", "SETTINGS", "SETTINGS", EntryKind::Opens,
     &open_modal<frmControl_Panel_Settings>, 0},
    {"Séries Fiscais", "SERIES_FISCAIS", "SERIES_FISCAIS", EntryKind::NotAvailable, nullptr, 0},
    {"Usuários e Grupos", "GRUPOS", "USUARIOS", EntryKind::Opens, &open_users_and_groups, 0},
};

// The desktop's standard icon drawn for each picture of the panel.
constexpr std::pair<const char*, const char*> kIconNames[] = {
    {"PC_APP", "emblem-default"},
    {"BRASIL", "network-workgroup"},
    {"BACKUP", "drive-harddisk"},
    {"CAIXA", "computer"},
    {"EXPORTAR", "document-save-as"},
    {"FORMULAS", "accessories-calculator"},
    {"SelfColor", "applications-graphics"},
    {"SITE", "go-home"},
    {"ETIQUETAS", "document-print"},
    {"NFE", "document-properties"},
    {"SETTINGS", "preferences-system"},
    {"SERIES_FISCAIS", "view-list"},
    {"GRUPOS", "system-users"},
    {"USUARIOS", "system-users"},
    {"SEGURANCA", "security-high"},
};

std::string icon_name(std::string_view picture) {
  for (const auto& [key, name] : kIconNames)
    if (picture == key) return name;
  return std::string(picture);
}

const Entry* entry_of(const std::string& key) {
  for (const Entry& e : kEntries)
    if (vb::UCase(key) == vb::UCase(e.key)) return &e;
  return nullptr;
}

void show_not_available(const std::string& title) {
  ui::MsgBox(shell::not_available_text(title), ui::vbInformation, core::kAppTitle);
}

// The list is enabled again however the function ends.
class DisabledWhileRunning {
 public:
  explicit DisabledWhileRunning(ui::Control& control) : control_(control) {
    control_.SetEnabled(false);
  }
  ~DisabledWhileRunning() {
    try {
      control_.SetEnabled(true);
    } catch (...) {
    }
  }
  DisabledWhileRunning(const DisabledWhileRunning&) = delete;
  DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

 private:
  ui::Control& control_;
};

}  // namespace

frmControl_Panel::frmControl_Panel() : ui::Form("frmControl_Panel") {
  SetCaption(std::string("VoqMarn® 5.0") + " - Painel de Controle");
  for (const char* key : {"USUARIOS", "GRUPOS", "SEGURANCA"})
    imgList_16.Add(-1, key, icon_name(key));
  imgList_32.SetImageSize(32, 32);
  for (const Entry& e : kEntries)
    if (imgList_32.IndexOf(e.icon) == 0) imgList_32.Add(-1, e.icon, icon_name(e.icon));
  // The task panel and the list stand side by side, which rows cannot say.
  tskPainel.set_layout(ui::cell(0, 0));
  lvwPainel.set_layout(ui::cell(0, 1));
  stdBar.set_layout(ui::cell(1, 0, 2));
  stdBar.AddPanel().SetAutoSize(ui::sbrSpring);
  lvwPainel.SetView(ui::lvwIcon);
  lvwPainel.SetIcons(&imgList_32);

  lvwPainel.DblClick = [this] { lvwPainel_DblClick(); };
  tskPainel.ItemClick = [this](ui::TaskPanelItem& item) { tskPainel_ItemClick(item); };
  stdBar.PanelDblClick = [this](ui::StatusPanel&) { stdBar_PanelDblClick(); };
  tmrResize.Tick = [this] { tmrResize_Timer(); };
}

int frmControl_Panel::GetImageIndex(const ui::ImageList& list, std::string_view key) {
  const int at = list.IndexOf(key);
  return at > 0 ? at : -1;
}

void frmControl_Panel::Form_Load() {
  stdBar.SetBackColor(ui::RGB(191, 219, 255));
  build_task_panel();
  build_list();
}

void frmControl_Panel::build_task_panel() {
  tskPainel.Clear();
  tskPainel.SetIcons(&imgList_16);
  ui::TaskPanelGroup& security = tskPainel.AddGroup(kSecurityGroup, "Segurança");
  security.SetToolTipText(kSecurityTip);
  const struct {
    int id;
    const char* caption;
    const char* icon;
  } links[] = {
      {kNewUser, "Criar Novo Usuário", "USUARIOS"},
      {kNewGroup, "Criar Novo Grupo", "GRUPOS"},
      {0, "Direitos de Acesso", "SEGURANCA"},
  };
  for (const auto& link : links)
    security.AddItem(link.id, link.caption, ui::xtpTaskItemTypeLink,
                     std::max(0, GetImageIndex(imgList_16, link.icon)));

  // What the session is connected to, as it stood when the panel opened.
  ui::TaskPanelGroup& info = tskPainel.AddGroup(kInformationGroup, "Informações Gerais");
  db::Connection& conn = Session().Connection();
  for (const std::string& text : {
           "Usuário: " + Session().UserLogin,
           "Estação: " + Session().Computer,
           "Conectado a: " + Session().Server,
           "Banco de dados: " + Session().Database,
           "Processo no servidor: " + std::to_string(conn.server_process_id()),
           "Transações abertas: " + std::to_string(conn.transaction_depth()),
       })
    info.AddItem(0, text, ui::xtpTaskItemTypeText);
}

void frmControl_Panel::build_list() {
  lvwPainel.ClearItems();
  for (const Entry& e : kEntries) {
    ui::ListItem& item = lvwPainel.AddItem(-1, e.key, e.caption);
    item.SetIcon(e.icon);
  }
}

bool frmControl_Panel::may_open(const std::string& function) {
  // The rights are read again: they may have changed since the panel opened.
  if (shell::user_may_use_control_panel(Session().Connection(), Session().UserKey)) return true;
  ui::MsgBox("Você não tem permissão para acessar a função \"" + function + "\".",
             ui::vbExclamation, core::kAppTitle);
  return false;
}

void frmControl_Panel::lvwPainel_DblClick() {
  ui::ListItem* item = lvwPainel.SelectedItem();
  if (item == nullptr) return;
  DisabledWhileRunning disabled(lvwPainel);
  open_entry(item->Key());
}

void frmControl_Panel::open_entry(const std::string& key) {
  const Entry* e = entry_of(key);
  if (e == nullptr) return;
  switch (e->kind) {
    case EntryKind::Nothing:
      // An area above the shell may have given the item an action.
      if (const shell::ControlPanelAction* action = shell::control_panel_action(e->key)) {
        if (may_open(e->caption)) (*action)();
      }
      return;
    case EntryKind::Retired:
      ui::MsgBox(shell::kR1, ui::vbOKOnly + e->retired_icon, core::kAppTitle);
      return;
    case EntryKind::NotAvailable:
      // Until the area that builds the item's form gives it an action.
      if (!may_open(e->caption)) return;
      if (const shell::ControlPanelAction* action = shell::control_panel_action(e->key)) {
        (*action)();
      } else {
        show_not_available(e->caption);
      }
      return;
    case EntryKind::Opens:
      if (may_open(e->caption)) e->open();
      return;
  }
}

void frmControl_Panel::tskPainel_ItemClick(ui::TaskPanelItem& Item) {
  switch (Item.Id()) {
    case kNewUser:
      if (may_open(Item.Caption())) open_modal<frmUsers>();
      break;
    case kNewGroup:
      if (may_open(Item.Caption())) open_modal<frmGroups>();
      break;
    default:
      break;
  }
}

void frmControl_Panel::stdBar_PanelDblClick() {
  if (!may_open(kLostLocksTitle)) return;
  if (const shell::ControlPanelAction* action = shell::control_panel_action(kLostLocksKey)) {
    (*action)();
  } else {
    show_not_available(kLostLocksTitle);
  }
}

// The renderer lays the panel and the list out; the tick only ends the deferred resize.
void frmControl_Panel::Form_Resize() { tmrResize.SetEnabled(true); }

void frmControl_Panel::tmrResize_Timer() { tmrResize.SetEnabled(false); }
